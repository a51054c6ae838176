// screen_pictures OUTDIR: a picture of every window and dialog layout of the screens, filled from
// the screens fixture's record and drawn by the desktop window back end, one PNG per entry named
// "<folder>_<name>.png". Run it under a private X server (tests/support/with_xvfb.sh); without a
// display it exits 77 (skipped). Exit 0 when every entry left a PNG that is not blank (more than
// one colour), 1 otherwise.
//
// A new screen adds its line to kEntries: the picture's name and how a player would come to see it
// (launch the dialog, open the window) over the fixture's world.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BaseLib/SpriteAtlas/SpriteAtlasMgr.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/UI/Common/AdsWaitWindow.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/Home/CardView/CardDetailDialog.h"
#include "Hotfix/UI/Home/CardView/CardView.h"
#include "Hotfix/UI/Home/Main/ComboDetailDialog.h"
#include "Hotfix/UI/Home/Main/StartPrepareDialog.h"
#include "Hotfix/UI/Home/Shop/ShopView.h"
#include "Hotfix/UI/Home/ShopScreensFixture.h"
#include "Hotfix/UI/Icon/ItemIcon.h"
#include "Hotfix/UI/Login/LoginWindow.h"
#include "Hotfix/UI/System/KickDialog.h"
#include "Hotfix/UI/System/LoseConnectDialog.h"
#include "Hotfix/UI/System/ReConnectDialog.h"
#include "Hotfix/UI/System/UpdateAppDialog.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "engine/Desktop/DesktopPlatform.h"
#include "engine/Platform/Log.h"
#include "engine/UI/Image.h"
#include "tools/contentbuild/lib/AtlasPictures.h"

namespace {

using namespace Hotfix;

std::string g_outDir;

struct Entry {
    const char* name;  // "<folder>_<name>"
    std::function<void()> open;
    std::function<void()> close = {};  // after the picture: ends what `open` made that no window owns
};

void LaunchDialog(std::shared_ptr<AlertDialogView> dialog) { AlertDialogView::Launch(std::move(dialog), {}); }
void OpenWindow(uint32_t id) { engine::Fire(WindowManager::Instance().OpenWindow(id, {})); }

// A row of item icons under a plain panel, as a reward list shows them: ordinary items of quality
// 1 to 4 and an equipment item.
std::vector<std::unique_ptr<ItemIcon>> g_icons;

engine::Task<> ItemIconRow() {
    engine::GameObject* panel = engine::GameObject::CreateUI("IconPanel", screenstest::ScreensFixture::TopRoot());
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({1000, 320});
    panel->AddComponent<engine::Image>()->SetColor(engine::Color{0.14f, 0.2f, 0.28f, 1});
    const std::pair<int32_t, int32_t> items[] = {{1, 1200}, {201, 5}, {4, 3}, {2, 40}, {11011, 1}};
    float x = -360;
    for (const auto& [id, count] : items) {
        std::unique_ptr<ItemIcon> icon = co_await ItemIcon::Create(rect);
        if (!icon) co_return;
        icon->Show(engine::MakeArgs(id, count));
        icon->SetPosition({x, 0});
        x += 180;
        g_icons.push_back(std::move(icon));
    }
}

// The card tab over a record with cards owned, placed, short of shards and ready to level up.
std::unique_ptr<CardView> g_cardView;

engine::Task<> CardTab() {
    auto* parent = static_cast<engine::RectTransform*>(screenstest::ScreensFixture::TopRoot());
    g_cardView = co_await CardView::Create(parent);
    if (g_cardView) g_cardView->Show({});
}

void CloseCardTab() {
    if (!g_cardView) return;
    engine::GameObject* go = g_cardView->DisplayObject();
    g_cardView->Hide(true);
    g_cardView.reset();
    if (go) engine::Destroy(go);
}

// The record the card pictures show: 301 placed at level 2 with enough shards, 302 owned and short,
// 303 not owned; 40 tickets, 120 gems, three open slots.
void CardRecord() {
    auto item = [](int id, int type, const char* name, const char* icon) {
        return collection::Cells{{"ID", std::to_string(id)}, {"Type", std::to_string(type)}, {"Quality", "1"},
                                 {"Name", name}, {"Icon", icon}, {"Description", name}};
    };
    (void)ItemConfig().Deserialize(configrows::Rows<ItemDef>(
        {item(1, 1, "Gold", "icon_item_1"), item(2, 1, "Gems", "icon_item_2"), item(3, 1, "Ticket", "icon_item_3"),
         item(21, 1, "Attack Door", "icon_item_21"), item(22, 1, "Double Exp", "icon_item_22"),
         item(301, 3, "Pet 301", "icon_card_301"), item(302, 3, "Pet 302", "icon_card_302"), item(303, 3, "Pet 303", "icon_card_303")}));
    ItemModel& items = ItemModel::Instance();
    items.GetItem(3).Num = 40;
    items.GetItem(2).Num = 120;
    items.GetItem(301).Num = 5;
    items.GetItem(302).Num = 1;
    CardModel::Instance().UnLockCard(301);
    CardModel::Instance().UnLockCard(302);
    LocalDataManager::Instance().CardData->cardLevels[0].lv = 2;
    LocalDataManager::Instance().CardData->cardTemplates = {301, -1, -1};
}

// The shop tab over a record with some of the day's goods bought, the gem gift and two gold gifts
// taken, a silver key in the bag, the silver box's hour running and one stage reward claimed; shown
// at the top (daily shop, boxes) or scrolled to its end (stage shop, gem shop).
std::unique_ptr<ShopView> g_shopView;
shoptest::CyclingRandom g_shopDraws;

engine::Task<> ShopTab(bool lower) {
    shoptest::LoadShopScreenTables();
    HttpManager::Instance().UpdateServerTime(shoptest::kServerUtc);
    g_shopDraws.next = 0;
    ShopModel::Instance().SetRandomSource(&g_shopDraws);
    ShopModel::Instance().Init();
    ShopModel& shop = ShopModel::Instance();
    ItemModel::Instance().GetItem(ItemID::SliverBoxKey).Num = 1;
    shop.ClaimItems(0);
    shop.ClaimDiamond();
    shop.AddGoldByAds(300);
    shop.AddGoldByAds(300);
    shop.DrawSliverBox(true, false);
    shop.ClaimStageRewards();
    // The pictures the layout names come from loaded atlases, as after the client's start-up.
    co_await BaseLib::SpriteAtlasMgr::Instance().LoadSprite("Icon", "icon_item_1");
    auto* parent = static_cast<engine::RectTransform*>(screenstest::ScreensFixture::TopRoot());
    g_shopView = co_await ShopView::Create(parent);
    if (!g_shopView) co_return;
    g_shopView->Show({});
    engine::RectTransform* content = g_shopView->Content();
    if (lower && content) content->SetAnchoredPosition({0, 2490.0f - 1540.0f});
}

void CloseShopTab() {
    if (g_shopView) {
        engine::GameObject* go = g_shopView->DisplayObject();
        g_shopView->Hide(true);
        g_shopView.reset();
        if (go) engine::Destroy(go);
    }
    ShopModel::ResetForTests();
}

const Entry kEntries[] = {
    {"System_KickDialog", [] { LaunchDialog(std::make_shared<KickDialog>()); }},
    {"System_ReConnectDialog", [] { LaunchDialog(std::make_shared<ReConnectDialog>()); }},
    {"System_LoseConnectDialog", [] { LaunchDialog(std::make_shared<LoseConnectDialog>()); }},
    {"System_UpdateAppDialog", [] { LaunchDialog(std::make_shared<UpdateAppDialog>()); }},
    {"Common_AdsWaitWindow", [] { OpenWindow(AdsWaitWindow::kWindowId); }},
    {"Common_ItemIcon", [] { engine::Fire(ItemIconRow()); }, [] { g_icons.clear(); }},
    {"Common_LoginWindow",
     [] {
         LoginWindow::SetBrowserHostQuery([] { return true; });  // the keypad of a browser host
         OpenWindow(LoginWindow::kWindowId);
     },
     [] { LoginWindow::SetBrowserHostQuery({}); }},
    {"Game_GameWindow", [] { OpenWindow(GameWindow::kWindowId); }},
    {"Main_StartPrepareDialog",
     [] {
         CardRecord();  // the booster rows
         LocalDataManager::Instance().UserData->comboTimes = 2;
         ItemModel::Instance().GetItem(21).Num = 1;
         StartPrepareDialog::Open();
     }},
    {"Main_ComboDetailDialog", [] { LaunchDialog(std::make_shared<ComboDetailDialog>()); }},
    {"Card_CardView", [] { CardRecord(); engine::Fire(CardTab()); }, [] { CloseCardTab(); }},
    {"Card_CardDetailDialog", [] { CardRecord(); CardDetailDialog::Open(302); }},
    {"Shop_ShopView", [] { engine::Fire(ShopTab(false)); }, [] { CloseShopTab(); }},
    {"Shop_ShopView_Lower", [] { engine::Fire(ShopTab(true)); }, [] { CloseShopTab(); }},
};

// More than one colour in the picture.
bool NotBlank(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    std::set<uint32_t> colours;
    for (int y = 0; y < s->h && colours.size() < 2; y += 4) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w && colours.size() < 2; x += 4) colours.insert(row[x]);
    }
    SDL_FreeSurface(s);
    return colours.size() > 1;
}

class ScreenPictures : public screenstest::ScreensFixture, public ::testing::WithParamInterface<Entry> {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        UseContentAtlases();
        Start();
        engine::DesktopPlatform::Options o;
        o.vsync = false;
        o.sound = false;
        ASSERT_TRUE(desktop.Open(o));
    }
    void TearDown() override {
        desktop.Close();
        ScreensFixture::TearDown();
    }
    // The content's own atlases "Icon" and "Role" with their pictures, as the content build packs
    // them, in place of the fixture's picture-less ones: the icons show their labelled tiles.
    void UseContentAtlases() {
        const std::filesystem::path atlas = std::filesystem::path(LB_SOURCE_DIR) / "content" / "atlas";
        for (const char* name : {"Icon", "Role", "Card", "Main", "Shop"}) {
            std::ifstream in(atlas / "sprites" / (std::string(name) + ".json"), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            contentbuild::BuildReport report;
            std::optional<std::vector<uint8_t>> packed = contentbuild::AtlasPictures::Embed(text.str(), atlas / "pictures", report);
            ASSERT_TRUE(packed) << name << ": " << (report.Errors().empty() ? "" : report.Errors().front());
            loader->Put("Atlas/" + std::string(name) + ".spriteAtlas", engine::AssetKind::Atlas,
                        std::string(packed->begin(), packed->end()));
        }
    }
    // Frames as the client runs them: the frame, then the window's draw and present.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Application::RunFrame(1.0f / 60);
            desktop.Present();
        }
    }
    engine::DesktopPlatform desktop;
};

TEST_P(ScreenPictures, Picture) {
    GetParam().open();
    Frames(60);  // the layout arrives and the pop-in ends
    const std::string path = (std::filesystem::path(g_outDir) / (std::string(GetParam().name) + ".png")).string();
    ASSERT_TRUE(desktop.SaveScreenshot(path));
    EXPECT_TRUE(NotBlank(path)) << path << " is blank";
    std::printf("screen_pictures: %s\n", path.c_str());
    if (GetParam().close) GetParam().close();
}

INSTANTIATE_TEST_SUITE_P(Every, ScreenPictures, ::testing::ValuesIn(kEntries),
                         [](const ::testing::TestParamInfo<Entry>& info) { return std::string(info.param.name); });

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screen_pictures OUTDIR\n");
        return 2;
    }
    if (!std::getenv("DISPLAY")) {
        std::printf("SKIPPED: no display; run through tests/support/with_xvfb.sh\n");
        return 77;
    }
    g_outDir = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(g_outDir, ec);
    if (!std::filesystem::is_directory(g_outDir)) {
        std::fprintf(stderr, "screen_pictures: the folder %s cannot be made\n", g_outDir.c_str());
        return 1;
    }
    engine::Log::SetMainThread();
    engine::Log::SetEchoLevel(engine::LogType::Error);
    const int failed = RUN_ALL_TESTS();
    // Every entry's picture is there and not blank.
    int missing = 0;
    for (const Entry& e : kEntries) {
        const std::string path = (std::filesystem::path(g_outDir) / (std::string(e.name) + ".png")).string();
        if (!std::filesystem::exists(path) || !NotBlank(path)) {
            std::fprintf(stderr, "screen_pictures: %s is missing or blank\n", path.c_str());
            ++missing;
        }
    }
    return failed == 0 && missing == 0 ? 0 : 1;
}
