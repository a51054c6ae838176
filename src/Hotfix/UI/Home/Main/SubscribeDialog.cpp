/*
 * Offers the subscribe button or the claim button, depending on whether today's reward is taken
 * and whether the user has subscribed. Refresh, the model's reward event and a claim all go
 * through UpdateView, which decides afresh each time. The subscription state arrives through a
 * callback, so neither button shows until it answers.
 */
#include "Hotfix/UI/Home/Main/SubscribeDialog.h"

#include "Hotfix/Data/User/Event/UserEvent.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Home/Main/HostRewards.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"

namespace Hotfix {

const ViewBind<SubscribeDialog> SubscribeDialog::kBindings[3] = {
    {"SafeArea/Content/btnClose", &SubscribeDialog::_btnClose},
    {"SafeArea/Content/btnClaim", &SubscribeDialog::_btnClaim},
    {"SafeArea/Content/btnSubscribe", &SubscribeDialog::_btnSubscribe},
};

void SubscribeDialog::Open() { AlertDialogView::Launch(std::make_shared<SubscribeDialog>(), {}); }

void SubscribeDialog::ParseComponent() { Bind(*this, kBindings); }

void SubscribeDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    ListenButton(_btnClaim.Get(), [this] { OnClaimClick(); });
    ListenButton(_btnSubscribe.Get(), [] { UserModel::Instance().RegisterSubscribe(); });
}

std::vector<EventObserver> SubscribeDialog::EventObservers() {
    return {{&UserModel::Instance(), UserEvent::UpdateSubscribeReward, {this, &SubscribeDialog::UpdateView}}};
}

void SubscribeDialog::Refresh(const engine::Args&) {
    HostRewards::KeepTopBarLow();
    UpdateView(BaseEvent{});
}

void SubscribeDialog::UpdateView(const BaseEvent&) {
    ShowElement(_btnClaim, false);
    ShowElement(_btnSubscribe, false);
    // Gray is cleared on both buttons because an earlier pass may have left the claim button gray.
    if (_btnSubscribe) UIExtensions::SetGray(_btnSubscribe->gameObject(), false);
    if (_btnClaim) UIExtensions::SetGray(_btnClaim->gameObject(), false);
    if (HostRewards::SubscribeTakenToday()) {
        // The claim button stays visible but gray, and the return skips the subscription query.
        ShowElement(_btnClaim, true);
        if (_btnClaim) UIExtensions::SetGray(_btnClaim->gameObject(), true);
        return;
    }
    // The answer may come after the dialog is destroyed, so the captured token is tested before
    // anything is reached through this.
    HostRewards::CheckFeedSubscribe([alive = Alive(), this](bool isSubscribe) {
        if (alive.expired()) return;
        ShowElement(_btnSubscribe, !isSubscribe);
        ShowElement(_btnClaim, isSubscribe);
    });
}

void SubscribeDialog::OnClaimClick() {
    // Tested again at the tap, because the reward may have been taken since the buttons were
    // drawn; the user then gets a tip and the dialog closes without a claim.
    if (HostRewards::SubscribeTakenToday()) {
        TipWindow::AddTips(HostRewards::kTakenTip);
        CloseAlert();
        return;
    }
    UserModel::Instance().ClaimSubscribeReward(HostRewards::kSubscribeGems);
    UpdateView(BaseEvent{});
}

void SubscribeDialog::Hide(bool hideSubView) {
    AlertDialogView::Hide(hideSubView);
    // Repeats the call made in Refresh, this time after the base class has finished hiding.
    HostRewards::KeepTopBarLow();
}

}  // namespace Hotfix
