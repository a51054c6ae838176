/*
 * Shows one progress chest from a stored copy of its data and claims it on a tap. Drawing uses
 * that copy, while a tap looks the status up in TaskModel again by index, since the score may have
 * moved on since the chest was drawn.
 */
#include "Hotfix/UI/Home/Main/Task/TaskScoreItem.h"

#include "BaseLib/UI/UIExtensions.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"
#include "engine/Animation/Animator.h"
#include "engine/UI/Button.h"

namespace Hotfix {

const ViewBind<TaskScoreItem> TaskScoreItem::kBindings[3] = {
    {"icon", &TaskScoreItem::_icon},
    {"noReward", &TaskScoreItem::_noReward},
    {"claim", &TaskScoreItem::_claim},
};

void TaskScoreItem::ParseComponent() {
    Bind(*this, kBindings);
    _animator = engine::Ref<engine::Animator>(FindOnSelf<engine::Animator>());
}

void TaskScoreItem::ParseComponentExt() { ListenButton("icon", [this] { OnChestClick(); }); }

void TaskScoreItem::Refresh(const engine::Args& arg) {
    if (const auto* data = engine::ArgPtr<TaskModel::TaskReward>(arg, 0)) _data = *data;
    UpdateView();
}

bool TaskScoreItem::Animating() const { return _animator && _animator->Enabled(); }

void TaskScoreItem::UpdateView() {
    // The chest's picture is the icon's own image; what was put under it goes back to the pool.
    if (_icon) BaseLib::UIExtensions::RemoveAllChildren(_icon.Get(), true);
    // The three tests name different states, so at most one of the claimed mark, the closed look
    // and the animation is on.
    ShowElement(_claim, _data.status == RewardStatus::Claimed);
    ShowElement(_noReward, _data.status == RewardStatus::NoReward);
    if (_animator) _animator->SetEnabled(_data.status == RewardStatus::Reward);
}

void TaskScoreItem::OnChestClick() {
    TaskModel& tasks = TaskModel::Instance();
    // An index the model no longer lists keeps this starting value and is treated as locked.
    RewardStatus status = RewardStatus::NoReward;
    for (const TaskModel::TaskReward& reward : tasks.GetTaskRewards())
        if (reward.index == _data.index) status = reward.status;
    if (status == RewardStatus::NoReward) TipWindow::AddTips(kLockedTip);
    if (status != RewardStatus::Reward) return;
    // Copied to the stack, so the entry handed to the model stays valid while the chests are being
    // replaced.
    const TaskModel::TaskReward data = _data;
    // The claim redraws the chests: this view may be gone when it returns.
    tasks.ClaimRewards(data.index, data.entry);
    // From here on only locals and singletons are used, no members.
    SoundManager::Instance().PlaySound("ui/progress_collect", false, false);
    tasks.CheckRed();
}

}  // namespace Hotfix
