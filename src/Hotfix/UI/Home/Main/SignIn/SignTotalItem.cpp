/*
 * Draws one cumulative reward and claims it on a tap. Refresh, the model's progress event and a
 * successful claim all lead to Draw, which takes the current status from SignInModel instead of
 * keeping a copy. The glow and threshold are set at once, while the select mark has to wait for
 * the icon to load.
 */
#include "Hotfix/UI/Home/Main/SignIn/SignTotalItem.h"

#include <string>

#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/SignIn/Event/SignInEvent.h"
#include "Hotfix/Data/SignIn/Model/SignInModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Home/Main/SignIn/SignItem.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"

namespace Hotfix {

const ViewBind<SignTotalItem> SignTotalItem::kBindings[3] = {
    {"glow", &SignTotalItem::_glow},
    {"icon", &SignTotalItem::_icon},
    {"day", &SignTotalItem::_day},
};

void SignTotalItem::ParseComponent() { Bind(*this, kBindings); }

void SignTotalItem::ParseComponentExt() { ListenButton("icon", [this] { OnItemClick(); }); }

std::vector<EventObserver> SignTotalItem::EventObservers() {
    return {{&SignInModel::Instance(), SignInEvent::ProgressChange, {this, &SignTotalItem::UpdateView}}};
}

void SignTotalItem::Refresh(const engine::Args& arg) {
    _signTimes = engine::ArgAt<int32_t>(arg, 0, 0);
    // Copied, because Draw and OnItemClick need the list after the arguments are gone; without the
    // argument the list becomes empty.
    if (const auto* rewards = engine::ArgPtr<std::vector<ItemData>>(arg, 1))
        _rewards = *rewards;
    else
        _rewards.clear();
    engine::Fire(Draw());
}

// Adapts the event signature to the coroutine; the event's content is not used.
void SignTotalItem::UpdateView(const BaseEvent&) { engine::Fire(Draw()); }

engine::Task<> SignTotalItem::Draw() {
    const std::weak_ptr<void> alive = Alive();
    if (_day) _day->SetText(std::to_string(_signTimes));
    const RewardStatus status = SignInModel::Instance().GetSignRewardsStatus(_signTimes);
    ShowElement(_glow, status == RewardStatus::Reward);
    std::vector<ItemData> shown;
    // Only the first entry gets an icon: a list of three shows one, though OnItemClick passes all
    // three to the claim. An empty list leaves nothing to show.
    if (!_rewards.empty()) shown.push_back(_rewards.front());
    if (!co_await _iconRow.Fill(_icon.Get(), shown, 0, alive)) co_return;
    // Read again: a claim may have come while the icon loaded.
    if (ItemIcon* icon = _iconRow.First())
        icon->SetSelect(SignInModel::Instance().GetSignRewardsStatus(_signTimes) == RewardStatus::Claimed);
}

void SignTotalItem::OnItemClick() {
    SignInModel& signIn = SignInModel::Instance();
    const RewardStatus status = signIn.GetSignRewardsStatus(_signTimes);
    if (status == RewardStatus::NoReward) TipWindow::AddTips(SignItem::kLockedTip);
    // A claimed reward ends here silently, since only NoReward brings up the tip.
    if (status != RewardStatus::Reward) return;
    signIn.ClaimTotalRewards(_signTimes, _rewards);
    engine::Fire(Draw());
    SoundManager::Instance().PlaySound("ui/progress_collect", false, false);
    Report::Build("daily_sign_total").AddProperties("num", signIn.GetTotalSignTimes()).Track();
}

void SignTotalItem::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    _iconRow.Clear();
}

}  // namespace Hotfix
