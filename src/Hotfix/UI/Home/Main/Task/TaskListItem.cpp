/*
 * Fills one row from its own copy of a TaskCeil. Text and progress are set at once, the reward
 * icon follows when its sprite has loaded, and only then does the row take its claimed or
 * claimable look. A tap claims through TaskModel and then has the red dots checked again.
 */
#include "Hotfix/UI/Home/Main/Task/TaskListItem.h"

#include <fmt/format.h>

#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Config/TaskConfig.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/SpriteInto.h"

namespace Hotfix {

const ViewBind<TaskListItem> TaskListItem::kBindings[10] = {
    {"bg", &TaskListItem::_bg},
    {"btnClaim", &TaskListItem::_btnClaim},
    {"btnClaim/desc", &TaskListItem::_desc},
    {"btnClaim/progress/progressBar", &TaskListItem::_progressBar},
    {"btnClaim/progress/progressTxt", &TaskListItem::_progressTxt},
    {"btnClaim/score/scoreClaim", &TaskListItem::_scoreClaim},
    {"btnClaim/reward/rewardClaim", &TaskListItem::_rewardClaim},
    {"btnClaim/reward/rewardIcon", &TaskListItem::_rewardIcon},
    {"btnClaim/reward/rewardIcon/rewardNum", &TaskListItem::_rewardNum},
    {"btnClaim/isOk", &TaskListItem::_isOk},
};

// Scans once from left to right and never rescans what it inserted: "Win {0} games" with 5 gives
// "Win 5 games". Near the end the comparison sees fewer than three characters, finds no match and
// copies them as they are.
std::string TaskListItem::Describe(const std::string& desc, int32_t num) {
    // Table text: substituted by hand, so a stray brace cannot break the row.
    const std::string value = std::to_string(num);
    std::string out;
    for (size_t i = 0; i < desc.size();) {
        if (desc.compare(i, 3, "{0}") == 0) {
            out += value;
            i += 3;
        } else {
            out += desc[i++];
        }
    }
    return out;
}

void TaskListItem::ParseComponent() {
    Bind(*this, kBindings);
    // The lit look is the Image on the claim button's own object, so it is fetched from there
    // after the button is bound.
    if (_btnClaim) _claimImg = engine::Ref<engine::Image>(_btnClaim->gameObject()->GetComponent<engine::Image>());
}

void TaskListItem::ParseComponentExt() { ListenButton(_btnClaim.Get(), [this] { OnClaimClick(); }); }

void TaskListItem::Refresh(const engine::Args& arg) {
    ListItemBase::Refresh(arg);
    // Without a TaskCeil argument the row keeps the task it had.
    if (const TaskCeil* ceil = engine::ArgPtr<TaskCeil>(arg, 0)) _taskCeil = *ceil;
    if (engine::GameObject* go = DisplayObject()) go->SetName("TaskListItem_" + std::to_string(_taskCeil.id));
    engine::Fire(UpdateView());
}

engine::Task<> TaskListItem::UpdateView() {
    // The steps after the load rely on these two locals: one tells whether the view still exists,
    // the other is the task this call started with.
    const std::weak_ptr<void> alive = Alive();
    const TaskCeil ceil = _taskCeil;
    // Rows are reused, so the look left by an earlier task is cleared first; this plain look also
    // stands while the sprite loads.
    if (_claimImg) _claimImg->SetEnabled(false);
    ShowElement(_bg, true);
    ShowElement(_scoreClaim, false);
    ShowElement(_rewardClaim, false);
    ShowElement(_isOk, false);
    const TaskDef* def = TaskConfig::Get(ceil.id);
    if (_desc) _desc->SetText(def ? Describe(def->Desc, ceil.num) : "");
    if (_progressTxt) _progressTxt->SetText(fmt::format("{0}/{1}", ceil.progress, ceil.num));
    // 3 of 4 fills 0.75; a required count of zero shows a full bar instead of dividing by zero.
    if (_progressBar) _progressBar->SetFillAmount(ceil.num > 0 ? static_cast<float>(ceil.progress) / static_cast<float>(ceil.num) : 1.0f);
    const std::vector<ItemData> rewards = TaskModel::Instance().GetTaskCeilReward(ceil.id, false);
    if (!rewards.empty()) {
        // Only the first reward is shown. If its item is unknown or the load reports failure, the
        // method ends here and the row keeps the plain look.
        const ItemDef* item = ItemConfig::Get(rewards.front().CId);
        if (!item) co_return;
        if (!co_await SpriteInto(_rewardIcon, "Icon", item->Icon, false, alive)) co_return;
        if (_rewardNum) _rewardNum->SetText(std::to_string(rewards.front().Num));
    }
    ShowElement(_rewardIcon, !ceil.claim);
    // An incomplete task stays plain, a complete and claimed one gets the mark, and a complete
    // unclaimed one swaps the background for the lit image.
    if (!ceil.IsComplete()) co_return;
    if (ceil.claim) {
        ShowElement(_isOk, true);
        co_return;
    }
    if (_claimImg) _claimImg->SetEnabled(true);
    ShowElement(_bg, false);
    ShowElement(_scoreClaim, true);
    ShowElement(_rewardClaim, true);
}

void TaskListItem::OnClaimClick() {
    if (_taskCeil.claim) return;
    TaskModel& tasks = TaskModel::Instance();
    const int32_t id = _taskCeil.id;
    // The claim redraws the list (this row object may be refilled with another task).
    tasks.ClaimCeilRewards(id);
    SoundManager::Instance().PlaySound("ui/task_bonus", false, false);
    // Comes after the claim, so that the dots are worked out from the new state.
    tasks.CheckRed();
}

}  // namespace Hotfix
