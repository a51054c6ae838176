// The home screens' test world: the screens fixture with the atlas "Main" (map pictures, route
// frames, boss badges), a level table of twelve levels titled "1-1" .. "1-12" (boxes on levels 1:
// 100 gold, 2: 20 gems for an advertisement, 3: 3 tickets), the constants the home reads (the role
// tab opens at level 10, two energy purchases by advertisement a day, gem prices 10, 20, 30), and
// the home window opened on a record of a given top level.
#pragma once

#include <functional>
#include <string>

#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/UI/Home/HomeTopView.h"
#include "Hotfix/UI/Home/HomeWindow.h"
#include "Hotfix/UI/Home/Main/MainView.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "Hotfix/Utils/UIUtils.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "engine/UI/UITestDriver.h"

namespace hometest {

inline const char* kMainAtlas = R"({"name": "Main", "sprites": [
    {"name": "UI_main_map1", "size": [900, 900]}, {"name": "UI_main_map2", "size": [900, 900]},
    {"name": "UI_main_map3", "size": [900, 900]}, {"name": "UI_main_route_bg1", "size": [960, 1000]},
    {"name": "UI_main_route_bg2", "size": [960, 1000]}, {"name": "UI_main_route_bg3", "size": [960, 1000]},
    {"name": "UI_main_grade_icon1", "size": [96, 96]}, {"name": "UI_main_grade_icon2", "size": [96, 96]}]})";

class HomeFixture : public screenstest::ScreensFixture {
public:
    void SetUp() override {
        ScreensFixture::SetUp();
        LoadHomeContent(*loader);
        // The unlock pop-ups that a grant raises have their own tests; here they would cover the page.
        Hotfix::DataServices::Installed().ShowHeroUnlock = nullptr;
        Hotfix::DataServices::Installed().ShowItemUnlock = nullptr;
        Hotfix::MainView::Dialogs().Unlock = nullptr;
    }
    // The atlas, tables and number form above (the pictures use them too).
    static void LoadHomeContent(shelltest::ShellLoader& loader) {
        loader.Put("Atlas/Main.spriteAtlas", engine::AssetKind::Atlas, kMainAtlas);
        using configrows::Rows;
        ASSERT_TRUE(configrows::LoadGlobal({{"MaxChapter", "12"}, {"InitialItem", "1,500|2,50"}, {"RoleUnlockChapter", "10"},
                                            {"PowerAds", "2"}, {"PowerDiamonds", "10|20|30"}}));
        std::vector<collection::Cells> levels;
        for (int id = 1; id <= 12; ++id) {
            collection::Cells row{{"ID", std::to_string(id)}, {"Title", "1-" + std::to_string(id)},
                                  {"ChapterTitle", "Chapter " + std::to_string(id)}, {"MapBg", "UI_main_map" + std::to_string((id - 1) % 3 + 1)},
                                  {"MapColor", std::to_string((id - 1) % 3 + 1)}, {"Difficulty", id % 5 == 0 ? "2" : "0"}};
            if (id == 1) row["BoxReward"] = "0,1,100";
            if (id == 2) row["BoxReward"] = "1,2,20";
            if (id == 3) row["BoxReward"] = "0,3,3";
            levels.push_back(row);
        }
        ASSERT_TRUE(Hotfix::ChapterConfig().Deserialize(Rows<Hotfix::ChapterDef>(levels)));
        Hotfix::UIExtensions::SetNumberText(Hotfix::UIUtils::NormalizeInteger);  // as the client installs it
    }
    // The models as the log-in starts them, the shop's too (the home window holds the shop tab).
    void Start(const std::string& record = "{}") {
        ScreensFixture::Start(record);
        Hotfix::ShopModel::Instance().Init();
    }
    void TearDown() override {
        Hotfix::ShopModel::ResetForTests();
        Hotfix::UIExtensions::SetNumberText(nullptr);
        ScreensFixture::TearDown();
    }

    // A record whose top and current level are `top`.
    static std::string Record(int top) {
        return R"({"UserData": {"curLevel": )" + std::to_string(top) + R"(, "maxLevel": )" + std::to_string(top) + "}}";
    }
    // Starts the models on a record of top level `top`, opens the home window and waits until its
    // pages are there and the main page shows.
    void OpenHome(int top, const std::function<void()>& beforeOpen = {}) {
        Start(Record(top));
        if (beforeOpen) beforeOpen();
        engine::Fire(Hotfix::WindowManager::Instance().OpenWindow(Hotfix::HomeWindow::kWindowId, {}));
        ASSERT_TRUE(engine::Application::RunUntil([] { return Home() && Home()->PagesLoaded() && Main() && Main()->IsShow(); }, 3));
        Advance(0.3);  // the list's scroll to the current level and its map
    }

    static Hotfix::HomeWindow* Home() {
        return Hotfix::WindowManager::Instance().GetWindow<Hotfix::HomeWindow>(Hotfix::HomeWindow::kWindowId);
    }
    static Hotfix::MainView* Main() {
        Hotfix::HomeWindow* home = Home();
        return home ? dynamic_cast<Hotfix::MainView*>(home->Page(Hotfix::HomeWindow::ViewType::Main)) : nullptr;
    }
    static Hotfix::HomeTopView* Bar() { return Home() ? Home()->GetHomeTopView() : nullptr; }
    static std::string HomePath(const std::string& child) { return PathIn(*Home(), child); }
    static std::string MainPath(const std::string& child) { return PathIn(*Main(), child); }
    static std::string TabPath(Hotfix::HomeWindow::ViewType type) { return HomePath(Hotfix::HomeWindow::ButtonPath(type)); }
    std::string Text(const std::string& path) const { return driver.Text(path).value_or("<none>"); }
    static bool Shown(const std::string& path) {
        engine::GameObject* go = engine::UITestDriver::Find(path);
        return go && go->ActiveInHierarchy();
    }
};

}  // namespace hometest
