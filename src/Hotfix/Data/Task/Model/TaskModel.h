// The daily and the weekly tasks: counted goals (start battles, win, kill monsters and bosses,
// watch advertisements, sign in, buy energy, draw boxes) that the rest of the game reports as they
// happen. A completed task is claimed for its own reward and adds kScorePerTask points to its list's
// score; score thresholds give further progress rewards. The lists live in the task record of the
// user record; the daily list belongs to one server day, the weekly one to one server week
// (weeks begin on Monday).
//
// What callers rely on:
// - The day and week roll runs on every access (progress reports, queries, claims), so progress
//   made after the server day turned lands in the new day's list and is kept.
// - A progress report saves only when a cell changed; the saved-data manager turns the saves of a
//   fight into one upload per kMaxSaveDelayMs at most, never one per kill.
// - The list operations (cells, score, rewards, claims) work on the list chosen with SetTaskType.
// - A task cell is claimed once; a progress reward is claimed once (a second claim grants nothing).
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Hotfix/Config/Def/TaskRewardDef.h"
#include "Hotfix/Data/Common/RewardStatus.h"
#include "Hotfix/Data/Item/ItemData.h"
#include "Hotfix/LocalData/Data/TaskCeil.h"
#include "HotfixFramework/Model/ModelBase.h"

namespace Hotfix {

class UserData;

class TaskModel : public ModelBase<TaskModel> {
public:
    enum class TaskType : int32_t { Daily = 0, Weekly = 1 };
    enum class TaskEnum : int32_t {
        StartBattle = 0,
        BattleVictory = 1,
        KillMonster = 2,
        KillBoss = 3,
        MergeTopTower = 4,
        ShowAds = 5,
        SignIn = 6,
        PowerBuy = 7,
        DrawBox = 8,
    };
    static constexpr int32_t kScorePerTask = 20;

    // One progress reward of the shown list with its state and its index in the row's Rewards.
    struct TaskReward {
        RewardStatus status = RewardStatus::NoReward;
        TaskRewardDef::RewardsClass entry;
        int32_t index = 0;
    };

    // Adds `num` (above 0) of progress of that kind to both lists.
    void CompleteTask(TaskEnum kind, int32_t num);
    // The day and week roll.
    void Refresh();
    void SetTaskType(TaskType type);
    TaskType GetTaskType() const { return _taskType; }

    // The shown list's cells, with a zero cell for every task not begun yet, sorted: unclaimed
    // first, then complete first, then by id.
    std::vector<TaskCeil> GetTaskCeilList();
    int32_t GetMyScore();
    std::vector<TaskReward> GetTaskRewards();
    // Claims a complete, unclaimed task of the shown list.
    void ClaimCeilRewards(int32_t id);
    // The task's reward in the shown list's row (through the item model's box opening when asked).
    std::vector<ItemData> GetTaskCeilReward(int32_t id, bool needConvert);
    // Claims a progress reward of the shown list.
    void ClaimRewards(int32_t index, const TaskRewardDef::RewardsClass& entry);

    bool CheckDailyTaskRed();
    bool CheckWeeklyTaskRed();
    bool CheckTaskRed();
    void CheckRed();

    // The name of a kind as the task table writes it ("KillMonster" ...).
    static const char* TaskEnumName(TaskEnum kind);

protected:
    void DoInit() override;

private:
    friend ModelBase<TaskModel>;
    TaskModel() = default;

    // One of the two lists of the record.
    struct TaskList {
        std::vector<TaskCeil>& cells;
        std::vector<int32_t>& claimed;  // indexes of claimed progress rewards
        int32_t rowId;                  // its TaskReward row
    };
    TaskList ListOf(TaskType type);
    TaskList Shown() { return ListOf(_taskType); }
    // True when a cell changed; `completed` is set when a cell reached its target.
    bool AddProgress(TaskList list, int32_t taskId, int32_t num, bool& completed);
    bool CheckListRed(TaskType type);

    UserData* _userData = nullptr;
    TaskType _taskType = TaskType::Daily;
    int32_t _serverDay = 0;
    std::map<TaskEnum, int32_t> _taskEnum;
};

}  // namespace Hotfix
