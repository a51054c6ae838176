/*
 * Draws one day card and signs in when it is tapped. Refresh stores the day and its rewards, then
 * starts UpdateView, a coroutine that sets marks and label at once and loads the icons and the
 * frame sprite afterwards. The reward status is not stored: both the drawing and the tap ask
 * SignInModel for it.
 */
#include "Hotfix/UI/Home/Main/SignIn/SignItem.h"

#include <fmt/format.h>

#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/SignIn/Model/SignInModel.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/SpriteInto.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "engine/UI/Button.h"

namespace Hotfix {

const ViewBind<SignItem> SignItem::kBindings[6] = {
    {"glow", &SignItem::_glow},   {"glow_7", &SignItem::_glow_7}, {"frame", &SignItem::_frame},
    {"day", &SignItem::_day},     {"icon", &SignItem::_icon},     {"claimed", &SignItem::_claimed},
};

std::string SignItem::DayLabel(int32_t day, bool isToday) {
    // Today is tested first, so a seventh day that is due reads "Today"; otherwise day 7 gives
    // "Day 7" in #D08110 and day 3 gives "Day 3" in #0F77A6.
    if (isToday) return "<color=#D08110>Today</color>";
    return fmt::format("<color={0}>Day {1}</color>", day == 7 ? "#D08110" : "#0F77A6", day);
}

void SignItem::ParseComponent() { Bind(*this, kBindings); }

void SignItem::ParseComponentExt() { ListenButton(FindOnSelf<engine::Button>(), [this] { OnItemClick(); }); }

void SignItem::Refresh(const engine::Args& arg) {
    _signDay = engine::ArgAt<int32_t>(arg, 0, 0);
    // The list is copied because later taps and redraws use it; a missing argument empties it, so
    // a reused card keeps no old rewards.
    if (const auto* rewards = engine::ArgPtr<std::vector<ItemData>>(arg, 1))
        _rewards = *rewards;
    else
        _rewards.clear();
    engine::Fire(UpdateView());
}

engine::Task<> SignItem::UpdateView() {
    // Taken before the first suspension, so the loading steps can tell whether the card still
    // exists when they resume.
    const std::weak_ptr<void> alive = Alive();
    ShowElement(_claimed, false);
    ShowElement(_glow, false);
    ShowElement(_glow_7, false);
    bool isToday = false;
    const RewardStatus status = SignInModel::Instance().GetSignRewardStatus(_signDay, isToday);
    if (status == RewardStatus::Claimed) ShowElement(_claimed, true);
    if (status == RewardStatus::Reward) ShowElement(_signDay == 7 ? _glow_7 : _glow, true);
    if (_day) _day->SetText(DayLabel(_signDay, isToday));
    if (_glow) _glow->SetSizeDelta(_signDay == 7 ? engine::Vector2{805, 305} : engine::Vector2{265, 305});
    // A false result ends the coroutine before it touches the frame member again.
    if (!co_await _icons.Fill(_icon.Get(), _rewards, 180, alive)) co_return;
    co_await SpriteInto(_frame, "Activity", isToday || _signDay == 7 ? "UI_qd_card2" : "UI_qd_card1", false, alive);
}

void SignItem::OnItemClick() {
    SignInModel& signIn = SignInModel::Instance();
    bool isToday = false;
    const RewardStatus status = signIn.GetSignRewardStatus(_signDay, isToday);
    if (status == RewardStatus::NoReward) TipWindow::AddTips(kLockedTip);
    if (status != RewardStatus::Reward) return;
    // Signing in comes before the redraw, which reads the status from the model again, and before
    // the report, which reads the total.
    signIn.SignIn(_rewards);
    engine::Fire(UpdateView());
    SoundManager::Instance().PlaySound("ui/sign_in_rwd", false, false);
    TaskModel::Instance().CompleteTask(TaskModel::TaskEnum::SignIn, 1);
    Report::Build("daily_sign").AddProperties("num", signIn.GetTotalSignTimes()).Track();
}

void SignItem::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    _icons.Clear();
}

}  // namespace Hotfix
