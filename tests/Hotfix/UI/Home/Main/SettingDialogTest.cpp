// The settings dialog as a player opens it from the main page, and the debug-only deletion road.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BaseLib/SDK/DeviceUtil.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/LocalData/ServerDataManager.h"
#include "Hotfix/UI/Home/Main/Setting/SettingDialog.h"
#include "Hotfix/UI/System/AccountDeletionDialog.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Device.h"
#include "engine/UI/InputField.h"
#include "engine/UI/TextGraphic.h"

namespace {

using namespace Hotfix;

// Drives the settings dialog by taps on the home stage and checks what changes: labels, the
// clipboard, the saved music setting, the cleared account and the gold count. Each test launches
// the dialog through OpenSettings and finds its nodes by path with Child and TextOf. The tests
// that need the delete button or the developer panel turn the debug switch on before they launch
// it.
class SettingDialogTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Start();
        StageManager::Instance().EnterStage(StageType::HomeStage);
        Frames(2);
    }
    void TearDown() override {
        // The switch is static and outlives the fixture, so without this reset a later test would
        // start with the debug controls on.
        BaseLib::DeviceUtil::SetIsDebug(false);
        ScreensFixture::TearDown();
    }
    // The returned pointer shares ownership, so a test can still compare or query the dialog after
    // others have covered it.
    std::shared_ptr<SettingDialog> OpenSettings() {
        auto dialog = std::make_shared<SettingDialog>();
        AlertDialogView::Launch(dialog, {});
        Advance(0.5);
        EXPECT_TRUE(dialog->IsShow());
        return dialog;
    }
    // Null when nothing lies at the path. TextOf turns that into an empty string, while the other
    // callers dereference at once and so need an existing path.
    static engine::GameObject* Child(const UIBaseView& view, const std::string& path) {
        engine::Transform* t = view.DisplayObject()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    static std::string TextOf(const UIBaseView& view, const std::string& path) {
        engine::GameObject* go = Child(view, path);
        return go ? go->GetComponent<engine::TextGraphic>()->GetText() : "";
    }
};

TEST_F(SettingDialogTest, AnOrdinaryPlayerSeesTheSwitchesVersionAndIdAndCopiesTheIdButCannotDelete) {
    auto dialog = OpenSettings();
    const std::string id = BaseLib::DeviceUtil::GetDeviceId();
    EXPECT_EQ(TextOf(*dialog, "SafeArea/Content/_/playerId"), "Uid: " + id);
    // rfind from position 0 can match only at the start, so 0 means the label begins with the
    // prefix; the version itself stays open.
    EXPECT_EQ(TextOf(*dialog, "SafeArea/Content/_/version").rfind("Version: ", 0), 0u);
    EXPECT_FALSE(Child(*dialog, "SafeArea/Content/btnDelete")->ActiveSelf());
    EXPECT_FALSE(Child(*dialog, "SafeArea/Content/gm")->ActiveSelf());
    EXPECT_FALSE(driver.TapPath(PathIn(*dialog, "SafeArea/Content/btnDelete")));  // a player cannot reach it

    Tap(PathIn(*dialog, "SafeArea/Content/_/btnCopy"));
    EXPECT_EQ(engine::Device::ClipboardText(), id);
    EXPECT_TRUE(Tips().empty());

    // The switch block is the dialog's own sub-view: a tap flips and saves the setting.
    const bool music = LocalDataManager::Instance().SettingData->OpenMusic;
    Tap(PathIn(*dialog, "SafeArea/Content/AudioMusicContent/Music/btnMusic"));
    // Compared with the value read before the tap, so the check holds whichever way the setting
    // starts.
    EXPECT_NE(LocalDataManager::Instance().SettingData->OpenMusic, music);

    Tap(PathIn(*dialog, "SafeArea/Content/btnClose"));
    Advance(0.5);
    EXPECT_EQ(OpenDialogCount(), 0u);
}

TEST_F(SettingDialogTest, WithTheDebugSwitchTheSecondQuestionDeletesTheAccountAndOnlyItCloses) {
    BaseLib::DeviceUtil::SetIsDebug(true);
    auto settings = OpenSettings();
    ASSERT_TRUE(Child(*settings, "SafeArea/Content/btnDelete")->ActiveSelf());
    Tap(PathIn(*settings, "SafeArea/Content/btnDelete"));
    Advance(0.5);
    auto* first = dynamic_cast<AccountDeletionDialog*>(AlertDialogView::CurrentStacked());
    ASSERT_NE(first, nullptr);

    // Cancel on the second question leaves the account alone.
    Tap(PathIn(*first, "SafeArea/BG/btnDelete"));
    Advance(0.5);
    auto* second = dynamic_cast<DeletionConfirmDialog*>(AlertDialogView::CurrentStacked());
    ASSERT_NE(second, nullptr);
    // The path must repeat the node's own spelling, "btnCancle".
    Tap(PathIn(*second, "SafeArea/BG/btnCancle"));
    Advance(0.5);
    EXPECT_FALSE(ServerDataManager::Instance().Cleared());
    // Fatal on failure, because the next tap goes through `first`, which has to be on top again.
    ASSERT_EQ(AlertDialogView::CurrentStacked(), first);

    Tap(PathIn(*first, "SafeArea/BG/btnDelete"));
    Advance(0.5);
    // Fetched anew: the earlier pointer belonged to the question that was cancelled.
    second = dynamic_cast<DeletionConfirmDialog*>(AlertDialogView::CurrentStacked());
    ASSERT_NE(second, nullptr);
    Tap(PathIn(*second, "SafeArea/BG/btnDelete"));
    // Checked before any time advances, so the account must be cleared by the tap itself and not
    // once the question has closed.
    EXPECT_TRUE(ServerDataManager::Instance().Cleared());
    Advance(0.5);
    EXPECT_EQ(AlertDialogView::CurrentStacked(), first);
    EXPECT_TRUE(AlertDialogView::HasInStack(settings.get()));
}

TEST_F(SettingDialogTest, TheDeveloperPanelAddsAnItemOnlyForTwoWholeNumbers) {
    BaseLib::DeviceUtil::SetIsDebug(true);
    auto dialog = OpenSettings();
    auto input = [&](const char* path, const char* text) {
        Child(*dialog, std::string("SafeArea/Content/gm/") + path)->GetComponent<engine::InputField>()->SetText(text);
    };
    const int32_t gold = ItemModel::Instance().GetItemNum(1);
    struct Case {
        const char* id;
        const char* num;
    };
    // Gold cannot show a grant of item 777, so for that pair the check that the settings dialog is
    // still on top carries the case.
    for (const Case& c : {Case{"", "5"}, Case{"1", ""}, Case{"-", "5"}, Case{"1", "-"}, Case{"777", "5"}}) {
        input("inputId", c.id);
        input("inputNum", c.num);
        Tap(PathIn(*dialog, "SafeArea/Content/gm/btnAddItem"));
        EXPECT_EQ(ItemModel::Instance().GetItemNum(1), gold) << c.id << " " << c.num;
        EXPECT_EQ(AlertDialogView::CurrentStacked(), dialog.get());
    }
    EXPECT_FALSE(Tips().empty());
    // Read once after the loop, so it pins the text of the latest tip, not one tip per pair.
    EXPECT_EQ(Tips().back(), "参数错误");

    input("inputId", "1");
    input("inputNum", "25");
    Tap(PathIn(*dialog, "SafeArea/Content/gm/btnAddItem"));
    // Exactly 25 more than at the start, which also shows that none of the refused pairs added
    // gold late.
    EXPECT_EQ(ItemModel::Instance().GetItemNum(1), gold + 25);
    Advance(0.5);
    EXPECT_NE(AlertDialogView::CurrentStacked(), dialog.get());  // the rewards dialog shows the grant
}

}  // namespace
