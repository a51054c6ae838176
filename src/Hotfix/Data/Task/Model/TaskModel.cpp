/*
 * Turns game actions into progress on a daily and a weekly task list and pays out finished tasks
 * and score rewards. CompleteTask maps an action to a task id and advances both lists, where a
 * cell is stored only once its task has made progress; the lists for display are completed from
 * the reward table. Claiming a task sets its claim flag, the score is counted from those flags,
 * and the score opens the progress rewards. Public calls work on the list chosen by _taskType, and
 * Refresh empties a list when its day or week has passed.
 */
#include "Hotfix/Data/Task/Model/TaskModel.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "Hotfix/Config/TaskConfig.h"
#include "Hotfix/Config/TaskRewardConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Task/Event/TaskEvent.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/Utils/DateHelper.h"

namespace Hotfix {

namespace {

using Placement = ItemModel::ItemPlacement;

constexpr int32_t kDailyRow = 1;
constexpr int32_t kWeeklyRow = 2;

// The texts must match the Type column of the task table exactly, since DoInit compares them to
// find the row of each kind.
constexpr std::array<std::pair<TaskModel::TaskEnum, const char*>, 9> kKinds = {{
    {TaskModel::TaskEnum::StartBattle, "StartBattle"},
    {TaskModel::TaskEnum::BattleVictory, "BattleVictory"},
    {TaskModel::TaskEnum::KillMonster, "KillMonster"},
    {TaskModel::TaskEnum::KillBoss, "KillBoss"},
    {TaskModel::TaskEnum::MergeTopTower, "MergeTopTower"},
    {TaskModel::TaskEnum::ShowAds, "ShowAds"},
    {TaskModel::TaskEnum::SignIn, "SignIn"},
    {TaskModel::TaskEnum::PowerBuy, "PowerBuy"},
    {TaskModel::TaskEnum::DrawBox, "DrawBox"},
}};

// Falls back to a static empty list, so the returned reference stays valid and callers can loop
// without testing for a missing row.
const std::vector<TaskRewardDef::TasksClass>& TasksOf(int32_t rowId) {
    static const std::vector<TaskRewardDef::TasksClass> none;
    const TaskRewardDef* row = TaskRewardConfig::Get(rowId);
    return row && row->Tasks ? *row->Tasks : none;
}

const std::vector<TaskRewardDef::RewardsClass>& RewardsOf(int32_t rowId) {
    static const std::vector<TaskRewardDef::RewardsClass> none;
    const TaskRewardDef* row = TaskRewardConfig::Get(rowId);
    return row && row->Rewards ? *row->Rewards : none;
}

}  // namespace

const char* TaskModel::TaskEnumName(TaskEnum kind) {
    for (const auto& [value, name] : kKinds)
        if (value == kind) return name;
    // A kind that has no entry in the table above gives an empty text, never null.
    return "";
}

void TaskModel::DoInit() {
    _userData = LocalDataManager::Instance().UserData;
    for (const TaskDef& row : TaskConfig::GetDefDic()) {
        auto it = std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& k) { return row.Type == k.second; });
        if (it == kKinds.end()) {
            DataServices::Tip("未识别的任务类型");
            continue;
        }
        // Each kind keeps one task id; if several rows share a Type, the last one read is the one
        // that gets progress.
        _taskEnum[it->first] = row.ID;
    }
    Refresh();
}

TaskModel::TaskList TaskModel::ListOf(TaskType type) {
    TaskData& data = _userData->taskData;
    if (type == TaskType::Weekly) return {data.weeklyTask, data.weeklyRewards, kWeeklyRow};
    return {data.dailyTask, data.dailyRewards, kDailyRow};
}

void TaskModel::Refresh() {
    const int32_t today = DateHelper::ServerDay();
    if (today == _serverDay) return;
    _serverDay = today;
    // The week is derived from the same day value, so both tests judge one moment. On an ordinary
    // day change the daily list is emptied and the weekly one stays; in a new week both go,
    // including their claimed rewards.
    const int32_t week = DateHelper::ServerWeekOf(today);
    TaskData& data = _userData->taskData;
    bool changed = false;
    if (data.dailyServerDay != today) {
        data.dailyServerDay = today;
        data.dailyTask.clear();
        data.dailyRewards.clear();
        changed = true;
    }
    if (data.weeklyServerWeek != week) {
        data.weeklyServerWeek = week;
        data.weeklyTask.clear();
        data.weeklyRewards.clear();
        changed = true;
    }
    if (!changed) return;
    _userData->Save();
    DispatchEvent(TaskEvent::RedChange);
}

void TaskModel::SetTaskType(TaskType type) {
    if (type == _taskType) return;
    _taskType = type;
    DispatchEvent(TaskEvent::TaskTypeChange);
}

bool TaskModel::AddProgress(TaskList list, int32_t taskId, int32_t num, bool& completed) {
    auto cell = std::find_if(list.cells.begin(), list.cells.end(), [taskId](const TaskCeil& c) { return c.id == taskId; });
    if (cell != list.cells.end()) {
        // A full cell reports no change, which spares a save and keeps `completed` from being
        // raised again for a task that was finished earlier.
        if (cell->progress >= cell->num) return false;
        // The sum is made in 64 bits so that a large num cannot overflow, then capped at the
        // target: progress 8 of 10 plus 5 becomes 10.
        cell->progress = static_cast<int32_t>(std::min<int64_t>(cell->num, int64_t{cell->progress} + num));
        // Only ever switched on, never off, because CompleteTask passes the same flag for both
        // lists and a finish in the daily one must survive the weekly call.
        completed = completed || cell->IsComplete();
        return true;
    }
    bool appended = false;
    // First progress on this task: the target is copied from the table into the new cell, which
    // keeps it until the list is emptied. A task that is not in this list's row adds nothing and
    // the result is false.
    for (const TaskRewardDef::TasksClass& task : TasksOf(list.rowId)) {
        if (task.Task != taskId) continue;
        TaskCeil added;
        added.id = taskId;
        added.num = task.Count;
        added.progress = std::min(num, task.Count);
        list.cells.push_back(added);
        completed = completed || added.IsComplete();
        appended = true;
    }
    return appended;
}

void TaskModel::CompleteTask(TaskEnum kind, int32_t num) {
    Refresh();
    auto row = _taskEnum.find(kind);
    if (row == _taskEnum.end() || num <= 0) return;
    bool completed = false;
    // Two separate statements on purpose: joined with || in one expression, progress in the daily
    // list would skip the weekly one.
    const bool daily = AddProgress(ListOf(TaskType::Daily), row->second, num, completed);
    const bool weekly = AddProgress(ListOf(TaskType::Weekly), row->second, num, completed);
    // A cell already at its target takes nothing and is not saved again.
    if (daily || weekly) _userData->Save();
    if (completed) DispatchEvent(TaskEvent::RedChange);
}

std::vector<TaskCeil> TaskModel::GetTaskCeilList() {
    Refresh();
    TaskList list = Shown();
    // A copy, so the zero-progress cells added for untouched tasks are for display and do not
    // reach the saved record.
    std::vector<TaskCeil> cells = list.cells;
    for (const TaskRewardDef::TasksClass& task : TasksOf(list.rowId)) {
        const bool stored = std::any_of(cells.begin(), cells.end(), [&](const TaskCeil& c) { return c.id == task.Task; });
        if (stored) continue;
        TaskCeil shown;
        shown.id = task.Task;
        shown.num = task.Count;
        cells.push_back(shown);
    }
    // Finished and unclaimed tasks come first, then unfinished ones, then claimed ones, each group
    // by id. With task 1 claimed, 2 unfinished and 3 finished, the order is 3, 2, 1.
    std::stable_sort(cells.begin(), cells.end(), [](const TaskCeil& a, const TaskCeil& b) {
        if (a.claim != b.claim) return !a.claim;
        if (a.IsComplete() != b.IsComplete()) return a.IsComplete();
        return a.id < b.id;
    });
    return cells;
}

int32_t TaskModel::GetMyScore() {
    Refresh();
    const TaskList list = Shown();
    // Counts claimed tasks, not finished ones: a finished task adds its kScorePerTask points only
    // after its reward was taken.
    return kScorePerTask * static_cast<int32_t>(std::count_if(list.cells.begin(), list.cells.end(),
                                                              [](const TaskCeil& c) { return c.claim; }));
}

std::vector<TaskModel::TaskReward> TaskModel::GetTaskRewards() {
    const int32_t score = GetMyScore();
    const TaskList list = Shown();
    std::vector<TaskReward> out;
    const auto& rewards = RewardsOf(list.rowId);
    for (size_t i = 0; i < rewards.size(); ++i) {
        const int32_t index = static_cast<int32_t>(i);
        TaskReward reward;
        reward.entry = rewards[i];
        reward.index = index;
        // The claimed list stores positions in the row's Rewards, not ids, so reordering the table
        // would move a stored claim to another reward until the list is emptied. The claim is
        // tested before the score, which stays high enough after claiming.
        if (std::find(list.claimed.begin(), list.claimed.end(), index) != list.claimed.end())
            reward.status = RewardStatus::Claimed;
        else
            reward.status = score < rewards[i].Score ? RewardStatus::NoReward : RewardStatus::Reward;
        out.push_back(reward);
    }
    return out;
}

std::vector<ItemData> TaskModel::GetTaskCeilReward(int32_t id, bool needConvert) {
    for (const TaskRewardDef::TasksClass& task : TasksOf(Shown().rowId)) {
        if (task.Task != id) continue;
        std::vector<ItemData> items{ItemData(task.Id, task.Num)};
        // With needConvert the items come back opened, ready to grant; without it they are the
        // entry as the table names it, such as an unopened box.
        return needConvert ? ItemModel::Instance().ConvertItems(items) : items;
    }
    return {};
}

void TaskModel::ClaimCeilRewards(int32_t id) {
    Refresh();
    TaskList list = Shown();
    auto cell = std::find_if(list.cells.begin(), list.cells.end(), [id](const TaskCeil& c) { return c.id == id; });
    // A claimed cell is not paid again (a second tap before the list is redrawn).
    if (cell != list.cells.end() && cell->IsComplete() && !cell->claim) {
        // The flag is set even when the table has no reward for this id; the task then still
        // counts towards the score, but nothing is granted or reported.
        cell->claim = true;
        const std::vector<ItemData> items = GetTaskCeilReward(id, true);
        if (!items.empty()) {
            ItemModel::Instance().AddItems(Placement::TaskCeilReward, items, true);
            DataServices::Rewards(items, RewardType::Item);
            Report::Build(_taskType == TaskType::Daily ? "daily_task" : "weekly_task").AddProperties("task_id", id).Track();
        }
        _userData->Save();
    }
    // Raised even when nothing was claimed, so a screen that showed an outdated list redraws it.
    DispatchEvent(TaskEvent::TaskTypeChange);
}

void TaskModel::ClaimRewards(int32_t index, const TaskRewardDef::RewardsClass& entry) {
    Refresh();
    const std::vector<ItemData> items = ItemModel::Instance().ConvertItems({ItemData(entry.Id, entry.Num)});
    TaskList list = Shown();
    if (std::find(list.claimed.begin(), list.claimed.end(), index) != list.claimed.end()) return;
    // Recorded and saved before the items are added, so a repeated call with this index stops at
    // the test above.
    list.claimed.push_back(index);
    Report::Build(_taskType == TaskType::Daily ? "daily_progress" : "weekly_progress")
        .AddProperties("progress", entry.Score)
        .Track();
    _userData->Save();
    ItemModel::Instance().AddItems(Placement::TaskProgressReward, items, true);
    DataServices::Rewards(items, RewardType::Item);
    DispatchEvent(TaskEvent::TaskTypeChange);
}

bool TaskModel::CheckListRed(TaskType type) {
    // GetTaskRewards and GetTaskCeilList answer for the list in _taskType, so it is switched for
    // the query and put back at the end; an early return in between would leave the wrong list
    // shown. The field is set directly because SetTaskType would raise TaskTypeChange.
    const TaskType shown = _taskType;
    _taskType = type;
    bool red = false;
    for (const TaskReward& reward : GetTaskRewards())
        if (reward.status == RewardStatus::Reward) red = true;
    if (!red)
        for (const TaskCeil& cell : GetTaskCeilList())
            if (cell.IsComplete() && !cell.claim) red = true;
    _taskType = shown;
    return red;
}

bool TaskModel::CheckDailyTaskRed() { return CheckListRed(TaskType::Daily); }

bool TaskModel::CheckWeeklyTaskRed() { return CheckListRed(TaskType::Weekly); }

bool TaskModel::CheckTaskRed() { return CheckDailyTaskRed() || CheckWeeklyTaskRed(); }

void TaskModel::CheckRed() { DispatchEvent(TaskEvent::RedChange); }

}  // namespace Hotfix
