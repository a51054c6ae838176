// The screens' test world: the shell's (the first scene's UI root, the shell's layouts through a
// loader whose loads arrive one frame later, the timer heap ticked every frame on the virtual clock,
// the dialog and window bookkeeping), the real game models over an in-memory saved record on the
// collection and meta fixtures' small tables, the screens installed as the client installs them,
// stages that only mark their entry, the atlases "Icon" and "Role" with the pictures the tables
// name, and a driver that taps the way a player does. Copies of other layouts inside a layout
// (a dialog's frame and buttons) are read from the same folder, as the client reads them from the
// package that holds the layout.
//
// A test starts the models with Start(record), opens windows with Open(id) or launches dialogs, taps
// with Tap(path) (a refused tap fails the test with the driver's reason) and reads what changed:
// Tips(), Stage(), the dialog bookkeeping, the time scale, the record.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Data/Common/CollectionFixture.h"
#include "Hotfix/Data/Common/MetaFixture.h"
#include "Hotfix/Net/Socket/SocketModel.h"
#include "Hotfix/Net/Socket/SocketServices.h"
#include "Hotfix/UI/Common/RewardsDialog.h"
#include "Hotfix/UI/Common/ScreensInstall.h"
#include "HotfixFramework/support/ShellFixture.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Device.h"
#include "engine/UI/LayoutContentLoader.h"
#include "engine/Tweens/Tweens.h"
#include "engine/UI/UITestDriver.h"
#include "support/LogCapture.h"
#include "support/LoggedInModels.h"
#include "support/ReadyStage.h"

namespace screenstest {

// The atlases the item tables name: item pictures and quality frames in "Icon", equipment frames
// and category pictures in "Role".
inline const char* kIconAtlas = R"({"name": "Icon", "sprites": [
    {"name": "icon_item_1", "size": [100, 90]}, {"name": "icon_item_2", "size": [96, 96]},
    {"name": "icon_hero_201", "size": [110, 110]},
    {"name": "UI_cp_card0", "size": [160, 160]}, {"name": "UI_cp_card1", "size": [160, 160]},
    {"name": "UI_cp_card2", "size": [160, 160]}, {"name": "UI_cp_card3", "size": [160, 160]},
    {"name": "UI_cp_card4", "size": [160, 160]}, {"name": "UI_cp_card5", "size": [160, 160]}]})";
inline const char* kRoleAtlas = R"({"name": "Role", "sprites": [
    {"name": "UI_zb_card0", "size": [160, 160]}, {"name": "UI_zb_card1", "size": [160, 160]},
    {"name": "UI_zb_card2", "size": [160, 160]}, {"name": "UI_zb_card3", "size": [160, 160]},
    {"name": "UI_zb_cat1", "size": [84, 70]}, {"name": "UI_zb_cat2", "size": [84, 70]}]})";

class ScreensFixture : public shelltest::ShellFixture {
public:
    static constexpr const char* kTopRoot = "UIRoot/UICanvas/TopRoot";
    static constexpr const char* kTipRoot = "UIRoot/UICanvas/TipRoot";
    static constexpr int64_t kDeviceNow = 1700000000000;

    void SetUp() override {
        ShellFixture::SetUp();
        ResetModels();
        engine::Device::ResetForTests();
        engine::Time::SetTimeScale(1.0f);
        meta::LoadMetaTables();
        LoadIconTables();
        BaseLib::TimeUtil::SetClockForTests([] { return kDeviceNow; });
        Hotfix::DateHelper::SetServerDaySource([] { return Hotfix::HttpManager::Instance().GetServerDay(); });
        collection::InstallSilentServices();
        Hotfix::DataServices::Installed().ShowTip = [](const std::string& text) { Hotfix::TipWindow::AddTips(text); };
        loader->Put("Atlas/Icon.spriteAtlas", engine::AssetKind::Atlas, kIconAtlas);
        loader->Put("Atlas/Role.spriteAtlas", engine::AssetKind::Atlas, kRoleAtlas);

        std::map<Hotfix::StageType, std::unique_ptr<Hotfix::StageBase>> stages;
        for (Hotfix::StageType t : {Hotfix::StageType::InitStage, Hotfix::StageType::LoginStage,
                                    Hotfix::StageType::HomeStage, Hotfix::StageType::GameStage})
            stages[t] = std::make_unique<testsupport::ReadyStage>(t, &entries[static_cast<int>(t)]);
        Hotfix::StageManager::Instance().InitWith(std::move(stages));

        Hotfix::SocketServices::ResetForTests();
        Hotfix::ScreensInstall::Install();
        Hotfix::UIWindowHelper::Init();
        Uncover();
    }
    void TearDown() override {
        Hotfix::AlertDialogView::CloseAll();
        Hotfix::WindowManager::ResetForTests();
        Hotfix::SocketModel::ResetForTests();
        Hotfix::SocketServices::ResetForTests();
        ResetModels();
        Hotfix::DataServices::ResetForTests();
        BaseLib::TimeUtil::SetClockForTests(nullptr);
        Hotfix::DateHelper::SetServerDaySource(nullptr);
        engine::Time::SetTimeScale(1.0f);
        engine::Device::ResetForTests();
        ShellFixture::TearDown();
    }

    // Loads the saved record and starts the models in the log-in's order.
    void Start(const std::string& record = "{}") {
        Hotfix::ServerDataManager::Instance().Init(record);
        Hotfix::MapModel::Instance().Init();
        Hotfix::ItemModel::Instance().Init();
        Hotfix::HeroModel::Instance().Init();
        Hotfix::CardModel::Instance().Init();
        Hotfix::RoleModel::Instance().Init();
        Hotfix::UserModel::Instance().Init();
        Hotfix::TaskModel::Instance().Init();
        Hotfix::GuideModel::Instance().Init();
    }

    // ---- the player's hand ----
    void Tap(const std::string& path) {
        EXPECT_TRUE(driver.TapPath(path)) << driver.LastError();
    }
    static void Advance(double seconds) { engine::Application::Advance(seconds); }
    // Closes the rewards dialog a grant shows, as a player does: waits for its close button, taps it.
    void CloseRewards() {
        auto* dialog = dynamic_cast<Hotfix::RewardsDialog*>(Hotfix::AlertDialogView::CurrentStacked());
        ASSERT_NE(dialog, nullptr) << "no rewards dialog is up";
        engine::GameObject* object = dialog->DisplayObject();
        ASSERT_NE(object, nullptr);
        engine::Transform* close = object->transform()->Find("SafeArea/btnClose");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(engine::Application::RunUntil([&] { return close->gameObject()->ActiveInHierarchy(); }, 10));
        Tap(engine::UITestDriver::PathOf(close->gameObject()));
        engine::Application::RunUntil([] { return Hotfix::AlertDialogView::CurrentStacked() == nullptr ||
                                                  !dynamic_cast<Hotfix::RewardsDialog*>(Hotfix::AlertDialogView::CurrentStacked()); }, 5);
    }

    // ---- what the screen shows ----
    // The texts of the floating tips on screen, oldest object first.
    static std::vector<std::string> Tips() {
        std::vector<std::string> out;
        auto* window = Hotfix::WindowManager::Instance().GetWindow<Hotfix::TipWindow>(Hotfix::TipWindow::kWindowId);
        if (!window || !window->DisplayObject()) return out;
        engine::Transform* items = window->DisplayObject()->transform()->Find("SafeArea/items");
        for (int i = 1; i < items->ChildCount(); ++i) {  // child 0 is the template
            engine::GameObject* tip = items->GetChild(i)->gameObject();
            if (tip->ActiveSelf())
                out.push_back(tip->transform()->Find("TitleText")->gameObject()->GetComponent<engine::TextGraphic>()->GetText());
        }
        return out;
    }
    static Hotfix::StageType Stage() { return Hotfix::StageManager::Instance().GetStage(); }
    int Entries(Hotfix::StageType t) const { return entries[static_cast<int>(t)]; }
    // The path of a dialog's element as the driver names it.
    static std::string PathIn(const Hotfix::UIBaseView& view, const std::string& child) {
        return engine::UITestDriver::PathOf(view.DisplayObject()) + "/" + child;
    }
    static size_t OpenDialogCount() {
        size_t n = Hotfix::AlertDialogView::StackDialogs().size() + Hotfix::AlertDialogView::ListDialogs().size();
        return n + (Hotfix::AlertDialogView::CurrentStacked() ? 1 : 0);
    }

    // Item rows with pictures and qualities on top of the collection tables: 1 gold (quality 1),
    // 2 gems (quality 4), 4 a quality-3 item, 201 a hero's shards (quality 2), 9 an item without a
    // picture in the fixture's atlas, 99 energy, and the
    // role equipment 10011 (quality 1, category 1) and 11011 (quality 3, category 2), 12011
    // (quality 2, no category row) and 13011 (no role-equipment row).
    static void LoadIconTables() {
        using configrows::Rows;
        using namespace Hotfix;
        auto item = [](int id, int type, int quality, const char* icon) {
            return collection::Cells{{"ID", std::to_string(id)}, {"Type", std::to_string(type)},
                                     {"Quality", std::to_string(quality)}, {"Icon", icon}};
        };
        ASSERT_TRUE(ItemConfig().Deserialize(Rows<ItemDef>({item(1, 1, 1, "icon_item_1"), item(2, 1, 4, "icon_item_2"),
                                                             item(3, 1, 1, "icon_item_3"), item(4, 1, 3, "icon_item_4"),
                                                             item(9, 1, 3, "icon_missing"),
                                                             item(99, 1, 1, ""),
                                                             item(201, 2, 2, "icon_hero_201"), item(10011, 5, 1, ""),
                                                             item(11011, 5, 3, ""), item(12011, 5, 2, ""), item(13011, 5, 1, "")})));
        auto equip = [](int id, int category, int quality) {
            return collection::Cells{{"ID", std::to_string(id)}, {"Category", std::to_string(category)},
                                     {"Quality", std::to_string(quality)}, {"MergeId", "-1"}, {"AttrKey", "Attack"},
                                     {"InitValue", "10"}, {"AddValue", "1"}};
        };
        ASSERT_TRUE(RoleEquipConfig().Deserialize(Rows<RoleEquipDef>({equip(10011, 1, 1), equip(11011, 2, 3), equip(12011, 7, 2)})));
        auto category = [](int id, const char* icon) {
            return collection::Cells{{"ID", std::to_string(id)}, {"Icon", icon}, {"SlotIdx", std::to_string(id - 1)}};
        };
        ASSERT_TRUE(RoleEquipCategoryConfig().Deserialize(Rows<RoleEquipCategoryDef>({category(1, "UI_zb_cat1"), category(2, "UI_zb_cat2")})));
    }

    engine::UITestDriver driver;
    int entries[5] = {};
    testsupport::LogCapture log;

private:
    static void ResetModels() {
        meta::ResetMetaModels();
        collection::ResetCollectionModels();
        testsupport::ResetLoggedInModels();  // every model the log-in starts, none left on a freed record
        Hotfix::ServerDataManager::ResetForTests();
        Hotfix::LocalDataManager::ResetForTests();
        Hotfix::AnalyticsModel::ResetForTests();
        Hotfix::HttpManager::ResetForTests();
        Game::SkillAttributesManager::ResetForTests();
        Game::BattleManager::ResetForTests();
    }
};

}  // namespace screenstest
