/*
 * Shows today's side-bar reward and offers either the claim button or the button that leads to the
 * host's side bar. Refresh starts UpdateView, which reads the claim state and the start route from
 * HostRewards, sets the buttons and then awaits the icon. A claim goes to UserModel and UpdateView
 * runs again, so the buttons and the grey icon follow the saved day stamp.
 */
#include "Hotfix/UI/Home/Main/EntryRewardsDialog.h"

#include "BaseLib/SDK/DeviceUtil.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Home/Main/HostRewards.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"

namespace Hotfix {

const ViewBind<EntryRewardsDialog> EntryRewardsDialog::kBindings[4] = {
    {"SafeArea/Content/btnClose", &EntryRewardsDialog::_btnClose},
    {"SafeArea/Content/reward", &EntryRewardsDialog::_reward},
    {"SafeArea/Content/btnReward", &EntryRewardsDialog::_btnReward},
    {"SafeArea/Content/btnEntry", &EntryRewardsDialog::_btnEntry},
};

void EntryRewardsDialog::Open() { AlertDialogView::Launch(std::make_shared<EntryRewardsDialog>(), {}); }

void EntryRewardsDialog::ParseComponent() { Bind(*this, kBindings); }

void EntryRewardsDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    ListenButton(_btnEntry.Get(), [this] { OnEntryClick(); });
    ListenButton(_btnReward.Get(), [this] { OnRewardClick(); });
    _userData = LocalDataManager::Instance().UserData;
}

void EntryRewardsDialog::Refresh(const engine::Args&) {
    HostRewards::KeepTopBarLow();
    engine::Fire(UpdateView());
}

// Both buttons are hidden first, so a taken reward leaves neither. Otherwise one shows: claim
// after a side-bar start, entry for any other start.
engine::Task<> EntryRewardsDialog::UpdateView() {
    const std::weak_ptr<void> alive = Alive();
    const bool taken = HostRewards::EntryTakenToday();
    ShowElement(_btnReward, false);
    ShowElement(_btnEntry, false);
    if (!taken) {
        const bool fromSideBar = HostRewards::OpenFromSideBar();
        ShowElement(_btnReward, fromSideBar);
        ShowElement(_btnEntry, !fromSideBar);
    }
    std::vector<ItemData> gems{ItemData(ItemID::Diamond, HostRewards::kEntryGems)};
    // A false answer means this showing ended or a newer UpdateView refilled the row, so the icon
    // must not be touched.
    if (!co_await _icon.Fill(_reward.Get(), std::move(gems), 0, alive)) co_return;
    if (ItemIcon* icon = _icon.First()) icon->SetGray(taken);
}

void EntryRewardsDialog::OnEntryClick() {
    BaseLib::DeviceUtil::OpenSideBar();
    // The host's return would refresh the dialog, but the close below clears that action again.
    BaseLib::DeviceUtil::SetAppShowAction([alive = Alive(), this] {
        if (!alive.expired()) engine::Fire(UpdateView());
    });
    DialogOut();
}

void EntryRewardsDialog::OnRewardClick() {
    // The buttons show the state of the last drawing, so both claim conditions are tested again at
    // the tap.
    if (HostRewards::EntryTakenToday()) {
        TipWindow::AddTips(HostRewards::kTakenTip);
        engine::Fire(UpdateView());
        return;
    }
    if (!HostRewards::OpenFromSideBar()) return;
    UserModel::Instance().ClaimEntryReward(HostRewards::kEntryGems);
    engine::Fire(UpdateView());
}

// Drops the app-show action, so a later return to the app does not call into a hidden dialog.
void EntryRewardsDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    BaseLib::DeviceUtil::SetAppShowAction(nullptr);
    _icon.Clear();
}

}  // namespace Hotfix
