// The connection and update dialogs as the socket model and the init stage open them (through the
// factories the screens install), tapped the way a player does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Hotfix/Net/Socket/SocketEvent.h"
#include "Hotfix/Net/Socket/SocketModel.h"
#include "Hotfix/Net/Socket/SocketServices.h"
#include "Hotfix/Stage/StageServices.h"
#include "Hotfix/UI/System/KickDialog.h"
#include "Hotfix/UI/System/LoseConnectDialog.h"
#include "Hotfix/UI/System/ReConnectDialog.h"
#include "Hotfix/UI/System/UpdateAppDialog.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "engine/Routines/Routines.h"

namespace {

using namespace Hotfix;

// Every test starts from the home stage, so a login stage seen later can only come from what the
// test did to a dialog.
class SystemDialogsTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        StageManager::Instance().EnterStage(StageType::HomeStage);
        Frames(2);
        // Asserted, because the later stage checks prove nothing if the home stage was never
        // entered.
        ASSERT_EQ(Stage(), StageType::HomeStage);
    }
    // Launches the dialog and lets its layout arrive and its pop-in end.
    std::shared_ptr<AlertDialogView> Open(std::shared_ptr<AlertDialogView> dialog) {
        AlertDialogView::Launch(dialog, {});
        // Half a second covers both the layout's arrival and the pop-in; a tap sent earlier could
        // miss a button that is not there yet or still moving.
        Advance(0.5);
        EXPECT_TRUE(dialog->IsShow());
        return dialog;
    }
    // The path of the dialog's parent object, which tells under which UI root the dialog was
    // placed. The dialog needs its display object by then, so call this after Open.
    static std::string RootOf(const AlertDialogView& dialog) {
        return engine::UITestDriver::PathOf(dialog.DisplayObject()->transform()->Parent()->gameObject());
    }
};

TEST_F(SystemDialogsTest, EitherButtonOfTheKickAndLoseConnectDialogsClosesItAndEntersTheLoginStageOnce) {
    struct Case {
        const char* dialog;
        std::function<std::shared_ptr<AlertDialogView>()> make;
        const char* button;
        const char* root;
    };
    SocketServices& s = SocketServices::Installed();
    // Each dialog appears twice, once per button, because both buttons must lead to the same end.
    // The expected root differs by dialog, not by button.
    const Case cases[] = {
        {"kick", s.MakeKickDialog, "SafeArea/Content/btnClose", kTipRoot},
        {"kick", s.MakeKickDialog, "SafeArea/Content/btnLogin", kTipRoot},
        {"lose connection", s.MakeLoseConnectDialog, "SafeArea/Content/CloseBtn", kTopRoot},
        {"lose connection", s.MakeLoseConnectDialog, "SafeArea/Content/btnLogin", kTopRoot},
    };
    // Running total over all cases, since the fixture's entry count is not reset between them: 1
    // is expected after the first case and 4 after the last. A second tap that entered the stage
    // again would already make the first case 2.
    int logins = 0;
    for (const Case& c : cases) {
        // Calling an empty std::function throws, so a factory that was not installed stops the
        // test here with the dialog's name.
        ASSERT_TRUE(c.make) << c.dialog;
        auto dialog = Open(c.make());
        EXPECT_EQ(RootOf(*dialog), c.root) << c.dialog;
        Tap(PathIn(*dialog, c.button));
        Tap(PathIn(*dialog, c.button));  // a second tap while it closes
        Advance(0.5);
        EXPECT_TRUE(dialog->IsClosed()) << c.dialog << " " << c.button;
        EXPECT_EQ(OpenDialogCount(), 0u);
        EXPECT_EQ(Stage(), StageType::LoginStage);
        EXPECT_EQ(Entries(StageType::LoginStage), ++logins) << c.dialog << " " << c.button;
        // Back to the home stage, so that the next case has to enter the login stage itself.
        StageManager::Instance().EnterStage(StageType::HomeStage);
        Frames(2);
    }
}

TEST_F(SystemDialogsTest, TheReconnectDialogClosesOnTheConnectEventEvenUnderAnotherDialog) {
    auto reconnect = Open(SocketServices::Installed().MakeReConnectDialog());
    EXPECT_EQ(RootOf(*reconnect), kTipRoot);
    EXPECT_TRUE(SocketModel::Instance().HasEventListener(SocketEvent::kSocketConnect));
    auto kick = Open(SocketServices::Installed().MakeKickDialog());
    // The kick dialog is now the top of the stack, so the reconnect dialog has to close from below
    // it.
    ASSERT_EQ(AlertDialogView::CurrentStacked(), kick.get());

    SocketModel::Instance().DispatchEvent(SocketEvent::kSocketConnect);
    // A single frame, far less than the half second other closings get, so a closing animation
    // would show up as a dialog not yet closed.
    Frames(1);
    EXPECT_TRUE(reconnect->IsClosed()) << "it closes at once, without an animation";
    EXPECT_FALSE(kick->IsClosed());
    EXPECT_EQ(AlertDialogView::CurrentStacked(), kick.get());
    // False only when nobody listens for the event any more, so the closed dialog has taken its
    // own listener off.
    EXPECT_FALSE(SocketModel::Instance().HasEventListener(SocketEvent::kSocketConnect));
    EXPECT_EQ(Stage(), StageType::HomeStage);
}

TEST_F(SystemDialogsTest, TheUpdateDialogGoesOnOnceOrSendsThePlayerToTheStore) {
    // Shared by the first and the third dialog: it reaches 1 on continue and must still be 1 after
    // download, which does not call it.
    int later = 0;
    auto dialog = Open(StageServices::Installed().MakeUpdateDialog([&later] { ++later; }));
    EXPECT_EQ(RootOf(*dialog), kTipRoot);
    Tap(PathIn(*dialog, "SafeArea/Content/btnContinue"));
    Tap(PathIn(*dialog, "SafeArea/Content/btnContinue"));
    Advance(0.5);
    EXPECT_TRUE(dialog->IsClosed());
    EXPECT_EQ(later, 1);
    // Checked before the download part below, which raises this same flag.
    EXPECT_FALSE(engine::Device::QuitRequested());

    // Without a later-callback continue only closes.
    auto bare = Open(std::make_shared<UpdateAppDialog>());
    Tap(PathIn(*bare, "SafeArea/Content/btnContinue"));
    Advance(0.5);
    EXPECT_TRUE(bare->IsClosed());

    // Download opens the configured store page (none in this world: said in the log) and quits.
    auto store = Open(StageServices::Installed().MakeUpdateDialog([&later] { ++later; }));
    Tap(PathIn(*store, "SafeArea/Content/btnDownload"));
    EXPECT_TRUE(engine::Device::QuitRequested());
    EXPECT_TRUE(log.Contains("UpdateAppDialog => no store page is configured"));
    EXPECT_EQ(later, 1);
}

TEST_F(SystemDialogsTest, OpeningAndClosingEveryDialogLeavesNoListenerTweenOrRoutineBehind) {
    // Lets whatever the home stage started settle before the counts are taken.
    Advance(1);
    // The counts are compared with these starting values rather than zero, so what the home stage
    // itself holds does not matter.
    const int tweens = engine::Tweens::ActiveCount();
    const size_t routines = engine::Routines::FiredCount();
    const size_t handedOut = BaseLib::ResourceManager::HandedOutCount();
    SocketServices& s = SocketServices::Installed();
    // The update factory takes a callback, so a lambda wraps it to fit the common signature; null
    // means nothing is called on continue.
    const std::function<std::shared_ptr<AlertDialogView>()> makers[] = {
        s.MakeKickDialog, s.MakeReConnectDialog, s.MakeLoseConnectDialog,
        [] { return StageServices::Installed().MakeUpdateDialog(nullptr); }};
    for (const auto& make : makers) {
        auto dialog = Open(make());
        dialog->CloseAlert();
        Advance(1);
        EXPECT_TRUE(dialog->IsClosed());
    }
    // Closed while its layout still loads: never shown.
    loader->Hold("UI/System/KickDialog.prefab");
    // The hold is set before the launch, and released only after the close, so the layout reaches
    // a dialog that is already closed.
    auto early = s.MakeKickDialog();
    AlertDialogView::Launch(early, {});
    Frames(1);
    early->DoCloseAlert();
    loader->Release("UI/System/KickDialog.prefab");
    Advance(1);
    EXPECT_FALSE(early->IsShow());

    EXPECT_EQ(OpenDialogCount(), 0u);
    EXPECT_FALSE(SocketModel::Instance().HasEventListener(SocketEvent::kSocketConnect));
    EXPECT_EQ(engine::Tweens::ActiveCount(), tweens);
    EXPECT_EQ(engine::Routines::FiredCount(), routines);
    // Also covers the layout that arrived late: it must have been given back although its dialog
    // was never shown.
    EXPECT_EQ(BaseLib::ResourceManager::HandedOutCount(), handedOut);
}

}  // namespace
