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

#include "Hotfix/UI/Common/AdsWaitWindow.h"
#include "Hotfix/Config/ConfigRows.h"
#include "Hotfix/Config/GuideConfig.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Config/TurnTableConfig.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/UI/Game/BuyItemDialog.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/Guide/GuideWindow.h"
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

// The battle as a player of top level 5 sees it: every booster in view, some in the bag, and 120 gems.
void BattleAtLevelFive() {
    configrows::LoadGlobal({{"ItemUnlockChapter", "2|3|4|6"}});
    std::vector<collection::Cells> items = {{{"ID", "1"}, {"Type", "1"}, {"Quality", "1"}, {"Icon", "icon_item_1"}},
                                            {{"ID", "2"}, {"Type", "1"}, {"Quality", "4"}, {"Icon", "icon_item_2"}}};
    const char* names[] = {"Rapid Fire", "Extra Units", "Recover", "Freeze"};
    for (int id = 11; id <= 14; ++id)
        items.push_back({{"ID", std::to_string(id)}, {"Type", "1"}, {"Quality", "2"}, {"Name", names[id - 11]},
                         {"Description", "Used at once in this battle."}});
    (void)ItemConfig().Deserialize(configrows::Rows<ItemDef>(items));
    LocalDataManager::Instance().UserData->maxLevel = 5;
    ItemModel& bag = ItemModel::Instance();
    bag.AddItem(ItemModel::ItemPlacement::BoosterBuy, 2, 120, false);
    bag.AddItem(ItemModel::ItemPlacement::BoosterBuy, 11, 3, false);
    bag.AddItem(ItemModel::ItemPlacement::BoosterBuy, 13, 1200, false);
    GameModel::Instance().GameStart();
    OpenWindow(GameWindow::kWindowId);
    engine::Application::Advance(0.2);
}

void EndBattle() {
    WindowManager::Instance().CloseWindow(GameWindow::kWindowId);
    if (GameModel* run = GameModel::Existing()) run->Dispose();
    GameModel::ResetForTests();
}

void Roulette() {
    std::vector<collection::Cells> rows;
    const char* colours[] = {"255,200,80", "80,160,255", "160,80,255", "80,255,160", "255,80,80", "255,230,0"};
    for (int id = 1; id <= 6; ++id)
        rows.push_back({{"ID", std::to_string(id)}, {"Name", "Entry " + std::to_string(id)}, {"Desc", "Heroes attack 10% faster."},
                        {"Weight", "10"}, {"Combo", "0"}, {"BgColor", colours[id - 1]}, {"Icon", "turn_" + std::to_string(id)}});
    (void)TurnTableConfig().Deserialize(configrows::Rows<TurnTableDef>(rows));
    LocalDataManager::Instance().UserData->comboTimes = 2;
    GameModel::Instance();
    OpenWindow(GameWindow::kWindowId);
    engine::Application::Advance(0.2);
    if (auto* window = WindowManager::Instance().GetWindow<GameWindow>(GameWindow::kWindowId)) window->ShowComboRandomView(true);
    engine::Application::Advance(5.0);  // the capsule, the roll, the result
}

void GuideOverTheBattle() {
    BattleAtLevelFive();
    LocalDataManager::Instance().UserData->maxLevel = 1;
    (void)GuideConfig().Deserialize(configrows::Rows<GuideDef>({{{"ID", "13"}, {"Key", "ClickBooster"}, {"Level", "1"}, {"Force", "1"},
                                                                  {"Finger", "1"}, {"WordsType", "1"}, {"NPCY", "200"}, {"AutoPlayTime", "0"},
                                                                  {"Words", "Tap a booster to use it!"}}}));
    GuideModel::ResetForTests();  // the guide model reads its rows when it starts
    GuideModel::Instance().Init();
    GuideModel::Instance().CheckGuide(GuideId::ClickBooster);
    engine::Application::Advance(1.5);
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
    {"Game_GameWindow_Boosters", BattleAtLevelFive, EndBattle},
    {"Game_BuyItemDialog",
     [] {
         BattleAtLevelFive();
         AlertDialogView::Launch(std::make_shared<BuyItemDialog>(), engine::MakeArgs(int32_t{12}));
     },
     [] {
         AlertDialogView::CloseAll();
         EndBattle();
     }},
    {"Game_ComboRandomView", Roulette, EndBattle},
    {"Common_GuideWindow", GuideOverTheBattle,
     [] {
         WindowManager::Instance().CloseWindow(GuideWindow::kWindowId);
         EndBattle();
     }},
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
        for (const char* name : {"Icon", "Role", "Game"}) {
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
