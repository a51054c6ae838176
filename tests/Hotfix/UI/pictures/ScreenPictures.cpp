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
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/Home/Hero/HeroDetailDialog.h"
#include "Hotfix/UI/Home/Hero/HeroRewardsDialog.h"
#include "Hotfix/UI/Home/Hero/HeroUnlockDialog.h"
#include "Hotfix/UI/Home/Hero/HeroView.h"
#include "Hotfix/UI/Home/Main/ItemUnlockDialog.h"
#include "Hotfix/UI/Home/Main/UnlockDialog.h"
#include "Hotfix/UI/Home/Role/RoleEquipCompareDialog.h"
#include "Hotfix/UI/Home/Role/RoleEquipDialog.h"
#include "Hotfix/UI/Home/Role/RoleView.h"
#include "Hotfix/UI/Icon/ItemIcon.h"
#include "Hotfix/UI/Login/LoginWindow.h"
#include "Hotfix/UI/System/KickDialog.h"
#include "Hotfix/UI/System/LoseConnectDialog.h"
#include "Hotfix/UI/System/ReConnectDialog.h"
#include "Hotfix/UI/System/UpdateAppDialog.h"
#include "Hotfix/UI/Home/HeroScreensFixture.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "engine/Desktop/DesktopPlatform.h"
#include "engine/Platform/Log.h"
#include "engine/UI/Image.h"
#include "tools/contentbuild/lib/AtlasPictures.h"
#include "tools/contentbuild/lib/FigureLayouts.h"
#include "Hotfix/Data/Role/Model/RoleModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "engine/Animation/SkeletonData.h"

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

// The hero and role screens over a player who has come some way: top level 3, gold for the draws,
// shards to level, spare equipment in the bag.
void HeroRecord() {
    herotest::HeroScreensFixture::LoadHeroTables();
    if (UserData* user = LocalDataManager::Instance().UserData) user->maxLevel = 3;
    ItemModel::Instance().AddItem(ItemModel::ItemPlacement::Gm, 1, 1000, false);
    ItemModel::Instance().AddItem(ItemModel::ItemPlacement::Gm, 201, 2, false);
    RoleModel::Instance().AddRoleEquip(10012, 2, false);
    RoleModel::Instance().AddRoleEquip(11011, 4, false);
    RoleModel::Instance().AddRoleEquip(10011, 3, false);
}

// A home page made and shown as the home window does it, over the picture's whole screen.
std::unique_ptr<UIBaseView> g_page;

template <class V>
void ShowPage() {
    auto page = std::make_unique<V>();
    engine::GameObject* go = BaseLib::ResourceManager::ConstructUISync(V::kLayout);
    if (!go) return;
    go->transform()->SetParent(screenstest::ScreensFixture::TopRoot(), false);
    page->SetDisplayObject(go);
    page->Show({});
    g_page = std::move(page);
}

void LaunchDialog(std::shared_ptr<AlertDialogView> dialog, engine::Args args) { AlertDialogView::Launch(std::move(dialog), std::move(args)); }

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
    {"Hero_HeroView", [] { HeroRecord(); ShowPage<HeroView>(); }, [] { g_page.reset(); }},
    {"Hero_HeroDetailDialog", [] { HeroRecord(); LaunchDialog(std::make_shared<HeroDetailDialog>(), engine::MakeArgs(int32_t{201})); }},
    {"Hero_HeroRewardsDialog",
     [] { HeroRecord(); LaunchDialog(std::make_shared<HeroRewardsDialog>(), engine::MakeArgs(std::vector<ItemData>{{201, 1}, {202, 3}, {201, 1}, {202, 1}})); }},
    {"Hero_HeroUnlockDialog", [] { HeroRecord(); LaunchDialog(std::make_shared<HeroUnlockDialog>(), engine::MakeArgs(int32_t{202}, true)); }},
    {"Main_ItemUnlockDialog", [] { HeroRecord(); LaunchDialog(std::make_shared<ItemUnlockDialog>(), engine::MakeArgs(int32_t{12})); }},
    {"Main_UnlockDialog", [] { HeroRecord(); LaunchDialog(std::make_shared<UnlockDialog>(), engine::MakeArgs(UnlockType::Hero)); }},
    {"Role_RoleView", [] { HeroRecord(); ShowPage<RoleView>(); }, [] { g_page.reset(); }},
    {"Role_RoleEquipDialog", [] { HeroRecord(); LaunchDialog(std::make_shared<RoleEquipDialog>(), engine::MakeArgs(int32_t{0})); }},
    {"Role_RoleEquipCompareDialog", [] { HeroRecord(); LaunchDialog(std::make_shared<RoleEquipCompareDialog>(), engine::MakeArgs(int32_t{10012})); }},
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
        PutFigures();
        engine::DesktopPlatform::Options o;
        o.vsync = false;
        o.sound = false;
        ASSERT_TRUE(desktop.Open(o));
    }
    void TearDown() override {
        desktop.Close();
        engine::SkeletonData::SetSource({});
        ScreensFixture::TearDown();
    }
    // The content's own atlases "Icon" and "Role" with their pictures, as the content build packs
    // them, in place of the fixture's picture-less ones: the icons show their labelled tiles.
    void UseContentAtlases() {
        const std::filesystem::path atlas = std::filesystem::path(LB_SOURCE_DIR) / "content" / "atlas";
        for (const char* name : {"Icon", "Role", "Hero", "Main"}) {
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
    // The figures of the heroes, the role hero and the effects from the content's skeleton data, as
    // the content build makes their templates: labelled stand-ins of their current animation.
    void PutFigures() {
        const std::filesystem::path spine = std::filesystem::path(LB_SOURCE_DIR) / "content" / "battle" / "Spine";
        engine::SkeletonData::SetSource([spine](const std::string& name) -> std::shared_ptr<const engine::SkeletonData> {
            std::ifstream in(spine / (name + ".json"), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            return in ? engine::SkeletonData::Parse(text.str()) : nullptr;
        });
        for (const char* id : {"201", "202", "203", "204", "205", "206", "2001"})
            loader->Put(std::string("Hero/") + id + "_spine.prefab", engine::AssetKind::Layout,
                        contentbuild::FigureLayouts::LayoutText(std::string(id) + "_spine", true));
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
