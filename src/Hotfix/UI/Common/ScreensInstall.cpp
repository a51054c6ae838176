/*
 * Fills the slots through which other parts open screens whose classes they need not include. Some
 * slots are factories that return a new dialog or window for the caller to show, others open or
 * launch the screen at once, and the top bar hooks forward to whichever home window exists at that
 * moment. The lambdas written here capture nothing, so they keep no screen alive and stay valid
 * after Install returns; a screen is made only when its slot is called.
 */
#include "Hotfix/UI/Common/ScreensInstall.h"

#include <memory>

#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Game/Model/GameScreens.h"
#include "Hotfix/Net/Socket/SocketServices.h"
#include "Hotfix/Stage/StageServices.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "Hotfix/UI/Common/AdsWaitWindow.h"
#include "Hotfix/UI/Common/RewardsDialog.h"
#include "Hotfix/UI/Game/FailDialog.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/Game/ReviveDialog.h"
#include "Hotfix/UI/Game/RogueDialog.h"
#include "Hotfix/UI/Game/VictoryDialog.h"
#include "Hotfix/UI/Home/Hero/HeroScreens.h"
#include "Hotfix/UI/Guide/GuideWindow.h"
#include "Hotfix/UI/Home/HomeWindow.h"
#include "Hotfix/UI/Home/Hero/HeroRewardsItem.h"
#include "Hotfix/UI/Home/HomeTopView.h"
#include "Hotfix/UI/Home/Main/AdsRewardDialog.h"
#include "Hotfix/UI/Home/Main/EntryRewardsDialog.h"
#include "Hotfix/UI/Home/Main/MainView.h"
#include "Hotfix/UI/Home/Main/RoyalPassDialog.h"
#include "Hotfix/UI/Home/Main/SignIn/SignInDialog.h"
#include "Hotfix/UI/Home/Main/SubscribeDialog.h"
#include "Hotfix/UI/Home/Main/Task/TaskDialog.h"
#include "Hotfix/UI/Home/Main/Racing/RacingOpenDialog.h"
#include "Hotfix/UI/Home/Main/Racing/RacingStartDialog.h"
#include "Hotfix/UI/Home/Main/Setting/SettingDialog.h"
#include "Hotfix/UI/Home/Main/StartPrepareDialog.h"
#include "Hotfix/UI/Home/Main/UnlockPopups.h"
#include "Hotfix/UI/Home/Main/RoyalPassDialog.h"
#include "Hotfix/UI/Login/LoginWindow.h"
#include "Hotfix/UI/System/KickDialog.h"
#include "Hotfix/UI/System/LoseConnectDialog.h"
#include "Hotfix/UI/System/ReConnectDialog.h"
#include "Hotfix/UI/System/UpdateAppDialog.h"

namespace Hotfix {

void ScreensInstall::Install() {
    StageServices::Installed().MakeUpdateDialog = [](std::function<void()> later) -> std::shared_ptr<AlertDialogView> {
        auto dialog = std::make_shared<UpdateAppDialog>();
        // The callback is attached before the dialog is returned, so the caller never holds one
        // that lacks it. It arrives by value and is moved on, not copied.
        dialog->SetLaterCallBack(std::move(later));
        return dialog;
    };
    SocketServices& socket = SocketServices::Installed();
    socket.MakeKickDialog = [] { return std::make_shared<KickDialog>(); };
    socket.MakeReConnectDialog = [] { return std::make_shared<ReConnectDialog>(); };
    socket.MakeLoseConnectDialog = [] { return std::make_shared<LoseConnectDialog>(); };
    // Only the factory is handed over here. Each run of it makes a fresh window and passes sole
    // ownership to whoever called it.
    UIWindowHelper::Provide(UIWindowHelper::kLoginWindow, [] { return std::make_unique<LoginWindow>(); });
    UIWindowHelper::Provide(UIWindowHelper::kAdsWaitWindow, [] { return std::make_unique<AdsWaitWindow>(); });
    UIWindowHelper::Provide(UIWindowHelper::kGameWindow, [] { return std::make_unique<GameWindow>(); });
    UIWindowHelper::Provide(UIWindowHelper::kGuideWindow, [] { return std::make_unique<GuideWindow>(); });
    UIWindowHelper::Provide(UIWindowHelper::kHomeWindow, [] { return std::make_unique<HomeWindow>(); });
    // The home's main page opens the preparation from its top level on and the feature pop-ups in
    // their fixed order; the dialogs over the home lift its top bar through the home window.
    MainView::DialogSlots& home = MainView::Dialogs();
    // The slots of the main page return nothing: each opens its screen itself, so the page gets no
    // handle to the dialog.
    home.StartPrepare = [] { StartPrepareDialog::Open(); };
    home.Task = [] { TaskDialog::Open(); };
    home.SignIn = [] { SignInDialog::Open(); };
    home.EntryRewards = [] { EntryRewardsDialog::Open(); };
    home.Subscribe = [] { SubscribeDialog::Open(); };
    home.RoyalPass = [] { RoyalPassDialog::Open(); };
    home.AdsReward = [] { AdsRewardDialog::Open(); };
    home.Unlock = [](UnlockType type) { UnlockPopups::Feature(type); };
    home.Setting = [] { SettingDialog::Open(); };
    home.RacingOpen = [] { RacingOpenDialog::Open(); };
    home.RacingStart = [] { RacingStartDialog::Open(); };
    // Unlike home.RacingStart above, this returns the dialog unopened, leaving the showing to the
    // code that asks for it. The first argument is the top level the factory is registered under.
    VictoryDialog::SetMilestoneDialog(MainView::kRacingTopLevel, [] { return std::make_shared<RacingStartDialog>(); });
    // The home window is looked up on every call instead of being captured, so the hook survives
    // the window being closed or made anew. Without a home window or a top bar the call does
    // nothing. The inner home is the window and hides the slot reference of the same name.
    const auto topBarLayer = [](bool high) {
        if (HomeWindow* home = HomeWindow::Instance)
            if (HomeTopView* bar = home->GetHomeTopView()) bar->SetTopLayer(high);
    };
    StartPrepareDialog::TopBarLayer() = topBarLayer;
    HeroRewardsItem::TopLayerHook() = topBarLayer;
    GameWindow::InstallRunAnswers();
    GameScreens& battle = GameScreens::Installed();
    // The run supplies the offers and the recommend flag, and the dialog's arguments carry them in
    // this order. The three launches below pass an empty argument list.
    battle.ShowRogueDialog = [](const std::vector<const RougeSkillDef*>& offers, bool recommend) {
        AlertDialogView::Launch(std::make_shared<RogueDialog>(), engine::MakeArgs(offers, recommend));
    };
    battle.ShowReviveDialog = [] { AlertDialogView::Launch(std::make_shared<ReviveDialog>(), {}); };
    battle.ShowVictoryDialog = [] { AlertDialogView::Launch(std::make_shared<VictoryDialog>(), {}); };
    battle.ShowFailDialog = [] { AlertDialogView::Launch(std::make_shared<FailDialog>(), {}); };
    // ShowRewards returns the dialog, but this slot drops it, so the models can't reach it
    // afterwards.
    DataServices::Installed().ShowRewards = [](const std::vector<ItemData>& items, RewardType type) {
        RewardsDialog::ShowRewards(items, type);
    };
    HeroScreens::Install();
    VictoryDialog::SetMilestoneDialog(VictoryDialog::kRoyalPassTopLevel, [] { return std::make_shared<RoyalPassDialog>(); });
}

}  // namespace Hotfix
