/*
 * Runs the task model on a server day the tests choose and checks the progress, claims, scores and
 * red dots that come out. Progress enters through CompleteTask, which first drops a list whose day
 * or week has passed and then adds to the stored cells in the user record. A claim pays a finished
 * task and adds to the score that opens the progress rewards. Results are read from the record and
 * from the dialogs, events, tips and analytics the fixture collects, so Record has to be called
 * before the calls whose events are counted.
 */
#include "Hotfix/Data/Task/Model/TaskModel.h"

#include <gtest/gtest.h>

#include "Hotfix/Data/Common/MetaFixture.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Task/Event/TaskEvent.h"
#include "Hotfix/LocalData/Data/UserData.h"

namespace {

using namespace Hotfix;
using Kind = TaskModel::TaskEnum;
using Type = TaskModel::TaskType;

// Starting on the last day of a week lets a single step of one day cross both the daily and the
// weekly limit.
constexpr int32_t kSunday = 19001;  // server day 19002 is a Monday

class TaskModelTest : public meta::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        // The day has to be set before StartMeta, so that the models already start on it.
        today = kSunday;
        StartMeta();
    }
    // This is a reference into the live record: a value written through it is what the model works
    // on next.
    TaskData& Data() { return UserRecord().taskData; }
    // The progress of the stored cell of `id` in a list; -1 when there is none.
    static int32_t Progress(const std::vector<TaskCeil>& cells, int32_t id) {
        for (const TaskCeil& c : cells)
            if (c.id == id) return c.progress;
        // A 0 would look like a stored cell without progress, so a missing cell gets a value of
        // its own.
        return -1;
    }
    std::vector<int32_t> ShownIds() {
        std::vector<int32_t> ids;
        for (const TaskCeil& c : Tasks().GetTaskCeilList()) ids.push_back(c.id);
        return ids;
    }
};

TEST_F(TaskModelTest, ProgressGrowsToItsTargetInEveryListThatHasTheTask) {
    Tasks().CompleteTask(Kind::KillMonster, 1);
    EXPECT_EQ(Progress(Data().dailyTask, 3), 1);
    EXPECT_EQ(Progress(Data().weeklyTask, 3), 1);
    // The reports add up to 1 + 18 + 1 + 1 = 21: the daily cell stops at its target of 20, the
    // weekly one, with a target of 100, keeps all 21.
    Tasks().CompleteTask(Kind::KillMonster, 18);
    Tasks().CompleteTask(Kind::KillMonster, 1);
    Tasks().CompleteTask(Kind::KillMonster, 1);
    EXPECT_EQ(Progress(Data().dailyTask, 3), 20);
    EXPECT_EQ(Progress(Data().weeklyTask, 3), 21);
    EXPECT_EQ(Data().dailyTask.at(0).num, 20);
    EXPECT_EQ(Data().weeklyTask.at(0).num, 100);

    Tasks().CompleteTask(Kind::BattleVictory, 1);  // a weekly task only
    EXPECT_EQ(Progress(Data().dailyTask, 2), -1);
    EXPECT_EQ(Progress(Data().weeklyTask, 2), 1);
    Tasks().CompleteTask(Kind::SignIn, 1);  // in neither list
    Tasks().CompleteTask(Kind::DrawBox, 5);  // capped at its target from the first report
    EXPECT_EQ(Progress(Data().dailyTask, 9), 1);
    EXPECT_EQ(Data().dailyTask.size(), 2u);
}

TEST_F(TaskModelTest, TheDailyListRollsEveryServerDayAndTheWeeklyOneOnMondays) {
    struct Case {
        int32_t day;
        bool dailyKept, weeklyKept;
    };
    // The order of the cases matters, as each rolls from the day the one before it stamped. Day +7
    // is the Sunday of the same week, so the weekly list stays; day +8 is the next Monday.
    const Case cases[] = {{kSunday, true, true}, {kSunday + 1, false, false}, {kSunday + 2, false, true},
                          {kSunday + 7, false, true}, {kSunday + 8, false, false}};
    Tasks().CompleteTask(Kind::KillMonster, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day - kSunday);
        today = c.day;
        Tasks().CompleteTask(Kind::KillMonster, 2);
        // A kept list goes from 2 to 4; a rolled one loses its old 2 and holds just the 2 reported
        // now.
        EXPECT_EQ(Progress(Data().dailyTask, 3), c.dailyKept ? 4 : 2);
        EXPECT_EQ(Progress(Data().weeklyTask, 3) == 2, !c.weeklyKept);
        EXPECT_EQ(Data().dailyServerDay, c.day);
        EXPECT_EQ(Data().weeklyServerWeek, DateHelper::ServerWeekOf(c.day));
        // The next case starts from a list with 2 in it.
        Data().dailyTask.at(0).progress = 2;
        for (TaskCeil& cell : Data().weeklyTask) cell.progress = 2;
    }
}

TEST_F(TaskModelTest, ProgressMadeAfterTheDayTurnedIsKeptWithoutTheDialogOpening) {
    Tasks().CompleteTask(Kind::KillMonster, 5);
    today = kSunday + 2;
    // This report itself notices the new day: the old 5 are dropped before the 3 are added. The
    // later Refresh finds the day already stamped and clears nothing.
    Tasks().CompleteTask(Kind::KillMonster, 3);
    EXPECT_EQ(Data().dailyServerDay, kSunday + 2);
    EXPECT_EQ(Progress(Data().dailyTask, 3), 3);
    Tasks().Refresh();  // the dialog opens
    EXPECT_EQ(Progress(Data().dailyTask, 3), 3);
}

TEST_F(TaskModelTest, ClaimedTasksScoreAndUnlockTheProgressRewardsOnce) {
    Record(Tasks(), {TaskEvent::TaskTypeChange});
    for (Kind kind : {Kind::DrawBox, Kind::ShowAds, Kind::StartBattle}) Tasks().CompleteTask(kind, 1);
    Tasks().ClaimCeilRewards(3);  // not complete: nothing but the event
    EXPECT_TRUE(dialogs.empty());
    for (int32_t id : {9, 6, 1, 9}) Tasks().ClaimCeilRewards(id);  // the second claim of 9 pays nothing
    // One event for each of the five claim calls, including the unfinished task 3 and the repeated
    // 9.
    EXPECT_EQ(raised.size(), 5u);
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[0].items, (std::vector<ItemData>{{ItemID::Gold, 50}}));
    EXPECT_EQ(InBag(ItemID::Gold), 500 + 50 + 10);
    EXPECT_EQ(InBag(ItemID::Diamond), 50 + 10);
    EXPECT_EQ(analytics->Named("daily_task").at(0).Int("task_id"), 9);
    EXPECT_EQ(Tasks().GetMyScore(), 60);

    std::vector<TaskModel::TaskReward> rewards = Tasks().GetTaskRewards();
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(rewards[0].status, RewardStatus::Reward);
    EXPECT_EQ(rewards[1].status, RewardStatus::Reward);
    EXPECT_EQ(rewards[2].status, RewardStatus::NoReward);
    // Both calls use the index and entry fetched before the first claim, so the model itself has
    // to know that the reward is gone: the 20 diamonds arrive once.
    Tasks().ClaimRewards(rewards[1].index, rewards[1].entry);
    Tasks().ClaimRewards(rewards[1].index, rewards[1].entry);
    EXPECT_EQ(InBag(ItemID::Diamond), 50 + 10 + 20);
    EXPECT_EQ(Tasks().GetTaskRewards()[1].status, RewardStatus::Claimed);
    EXPECT_EQ(analytics->Named("daily_progress").size(), 1u);
    EXPECT_EQ(analytics->Named("daily_progress")[0].Int("progress"), 60);

    // The weekly list scores apart.
    Tasks().SetTaskType(Type::Weekly);
    EXPECT_EQ(Tasks().GetMyScore(), 0);
}

TEST_F(TaskModelTest, TheListShowsUnclaimedThenCompleteTasksFirst) {
    Tasks().CompleteTask(Kind::KillMonster, 20);
    Tasks().ClaimCeilRewards(3);
    Tasks().CompleteTask(Kind::DrawBox, 1);
    Tasks().CompleteTask(Kind::ShowAds, 0);  // no progress: adds nothing
    // Task 9 is finished and waits for its claim, 1, 5 and 6 are unfinished, and 3 is already
    // claimed and goes last.
    EXPECT_EQ(ShownIds(), (std::vector<int32_t>{9, 1, 5, 6, 3}));
    EXPECT_EQ(Data().dailyTask.size(), 2u);  // the other cells are only shown
}

TEST_F(TaskModelTest, TheRedDotsLookAtEachListOnItsOwn) {
    Record(Tasks(), {TaskEvent::RedChange});
    EXPECT_FALSE(Tasks().CheckTaskRed());
    Tasks().CompleteTask(Kind::BattleVictory, 5);
    EXPECT_EQ(raised.size(), 1u);  // a task reached its target
    EXPECT_FALSE(Tasks().CheckDailyTaskRed());
    EXPECT_TRUE(Tasks().CheckWeeklyTaskRed());
    EXPECT_TRUE(Tasks().CheckTaskRed());
    EXPECT_EQ(Tasks().GetTaskType(), Type::Daily);  // the checks leave the shown list alone
    Tasks().SetTaskType(Type::Weekly);
    // The weekly list is shown first because task 2 has its progress there; claiming it puts out
    // the last red dot.
    Tasks().ClaimCeilRewards(2);
    EXPECT_FALSE(Tasks().CheckTaskRed());
}

TEST_F(TaskModelTest, ATaskRowOfNoKnownKindIsToldAndTakesNoProgress) {
    // The kind differs from KillMonster in one letter's case, which is enough to make it unknown.
    ASSERT_TRUE(TaskConfig().Deserialize(configrows::Rows<TaskDef>({{{"ID", "3"}, {"Type", "Killmonster"}}})));
    // SetUp has already started the model with the usual rows, so it is reset and initialised
    // again to take in the new one.
    TaskModel::ResetForTests();
    Tasks().Init();
    EXPECT_EQ(tips, (std::vector<std::string>{"未识别的任务类型"}));
    Tasks().CompleteTask(Kind::KillMonster, 1);
    EXPECT_TRUE(Data().dailyTask.empty());
}

}  // namespace
