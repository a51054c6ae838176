// The end of a run on the real battle: the ways it ends, the revive, the settlement's report and
// saved state, and the win streak by top chapter.
#include <functional>

#include <gtest/gtest.h>

#include "Hotfix/Data/Game/RunFixture.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/LocalData/Data/Levels.h"

namespace {

using namespace runtest;

// Plays runs to their end and reads the outcome from two records: the dialogs in the order they
// opened and the settlement events sent to analytics.
class GameModelEndTest : public RunFixture {
protected:
    // The three end dialogs write their names to the list instead of opening. The choice dialog
    // does nothing, so a level gained on the way leaves no trace in it.
    void SetUp() override {
        RunFixture::SetUp();
        Hotfix::GameScreens& screens = Hotfix::GameScreens::Installed();
        screens.ShowVictoryDialog = [this] { dialogs.push_back("victory"); };
        screens.ShowFailDialog = [this] { dialogs.push_back("fail"); };
        screens.ShowReviveDialog = [this] { dialogs.push_back("revive"); };
        screens.ShowRogueDialog = [](const Hotfix::RogueModel::Offers&, bool) {};
    }
    // A started run of chapter 1 (three groups of one) at the given top and selected chapters.
    GameModel& Start(int top = 1, int current = 1) {
        // Three groups of one monster make three kills enough for a victory.
        Chapter({}, Groups(3));
        LogIn(R"({"UserData":{"maxLevel":)" + std::to_string(top) + R"(,"curLevel":)" + std::to_string(current) + "}}");
        GameModel& run = SetUpRun();
        run.Resume();
        return run;
    }
    // Reports deaths straight to the run without touching the monsters in the battle. The loop
    // relies on a report raising KillMonster, and it also stops at the settlement, after which
    // further kills have no use.
    static void KillAll(GameModel& run) {
        while (run.KillMonster < run.TotalMonster && !run.IsSettle()) run.OnMonsterDeathAction(1001, engine::Vector3(), false);
    }
    // Works on a copy of the uid list, because removing heroes from the battle changes the column
    // while the loop is still walking it.
    static void DieAll(GameModel& run) {
        const std::vector<int64_t> column = run.GetHeroUidList();
        for (int64_t uid : column) Battle().RemoveHero(uid);
    }
    // Gives the result of the latest settlement event, or "none" when the run has not reported
    // one.
    std::string Result() const {
        const auto settle = analytics->Named("main_level_settle");
        return settle.empty() ? "none" : settle.back().Text("result");
    }
    // Turns seconds into whole frames of kStep, rounded down, so a wait may end a frame early;
    // callers leave a margin for that.
    static void Frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) Frame();
    }

    std::vector<std::string> dialogs;
};

TEST_F(GameModelEndTest, ARunEndsOnceByItsFirstEnd) {
    struct Case {
        const char* name;
        int top;
        std::function<void(GameModelEndTest&, GameModel&)> play;
        const char* result;
        std::vector<std::string> dialogs;
    };
    // The runs play chapter 1. With top chapter 1 a victory there is a first win; with top chapter
    // 2 the same victory is a plain win.
    const Case cases[] = {
        {"the last kill on the top chapter", 1, [](auto&, GameModel& run) { KillAll(run); }, "first_win", {"victory"}},
        {"a repeat victory on an older chapter", 2, [](auto&, GameModel& run) { KillAll(run); }, "win", {"victory"}},
        {"all dead with the queue empty", 1,
         [](auto& t, GameModel& run) {
             run.TotalMonster += 100;  // kills alone will not end it
             // Groups come at about 1, 3 and 5 s, so 8 s empties the queue.
             EXPECT_TRUE(t.StepUntil([&] { return run.GetRefreshList().empty(); }, 8));
             // This call stands for the battle reporting a clear lane. With no group left to spawn
             // it ends the run in victory, although the kill count is far below the total.
             run.ResumeMonsterRefresh();
         },
         "first_win", {"victory"}},
        {"quit with heroes standing", 1, [](auto&, GameModel& run) { run.GameFail(true, true); }, "quit", {"fail"}},
        {"the revive refused", 1,
         [](auto& t, GameModel& run) {
             DieAll(run);
             // The revive offer opens a moment after the last death. Refusing it at once could end
             // the run before the dialog is recorded.
             t.Frames(1.1f);
             run.GameFail(true, false);
         },
         "lose", {"revive", "fail"}},
        {"the last hero dies after the revive", 1,
         [](auto& t, GameModel& run) {
             DieAll(run);
             t.Frames(1.1f);
             run.Revive();
             EXPECT_TRUE(t.StepUntil([&] { return run.GetHeroNum() >= 1; }, 2)) << "the rogue hero comes back";
             t.Steps(50);  // the three unit cards of the revive arrive too
             EXPECT_GE(run.GetHeroNum(), 2);
             // A second wipe-out loses at once: the expected list holds one "revive", so the offer
             // is made once per run.
             DieAll(run);
         },
         "lose", {"revive", "fail"}},
        {"an unforced end while paused waits", 1,
         [](auto&, GameModel& run) {
             run.Pause();
             // The first argument forces the end and the second marks it as quit by the player.
             // Unforced, the call has no effect on a paused run, and neither do the kills that
             // follow.
             run.GameFail(false, false);
             KillAll(run);
             EXPECT_FALSE(run.IsSettle());
             run.GameVictory(true);  // the debug control forces it
         },
         "first_win", {"victory"}},
        {"the last hero dies after the last kill", 1,
         [](auto&, GameModel& run) {
             // The pause lets the kill count fill up without settling the run. When the heroes
             // then die, the finished kills count for more: victory follows and no revive is
             // offered.
             run.Pause();
             KillAll(run);
             run.Resume();
             DieAll(run);
             run.GameVictory(false);
         },
         "first_win", {"victory"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameModel& run = Start(c.top);
        Join(201);
        c.play(*this, run);
        // Settled alone is not enough to wait for, since a victory settles first and pauses when
        // its effect is over.
        EXPECT_TRUE(StepUntil([&] { return run.IsSettle() && run.IsPause(); }, 3));
        Frames(1.5f);  // the win effect
        EXPECT_EQ(Result(), c.result);
        EXPECT_EQ(dialogs, c.dialogs);
        EXPECT_EQ(analytics->Named("main_level_settle").size(), 1u) << "settled once";
        // Both ends are tried again, with force, because force passes the pause check and must
        // still not pass the check for an already settled run.
        run.GameVictory(true);
        run.GameFail(true, false);
        EXPECT_EQ(analytics->Named("main_level_settle").size(), 1u) << "never twice, forced or not";
        // The run goes first, then the models, then the recorders. Events or dialogs left over
        // would spoil the counts of the next case.
        run.Dispose();
        ResetModels();
        analytics->events.clear();
        dialogs.clear();
    }
}

TEST_F(GameModelEndTest, AVictorySettlesTheChapterTheKeysAndTheCounts) {
    GameModel& run = Start();
    const int64_t hero = Join(201);
    // Keys picked up during the run reach the season pass at the settlement: 2 on a pass that
    // starts at 0 give a total of 2.
    run.KeyCollectNum = 2;
    KillAll(run);
    EXPECT_TRUE(run.IsSettle());
    EXPECT_FALSE(run.IsPause()) << "the win effect plays first";
    EXPECT_NE(Battle().GetHeroByUid(hero), nullptr);
    Frames(1.5f);
    EXPECT_TRUE(run.IsPause());
    // Winning the top chapter opens the next one and selects it too, so both values move from 1 to
    // 2.
    EXPECT_EQ(Hotfix::MapModel::Instance().GetTopLevel(), 2);
    EXPECT_EQ(Hotfix::MapModel::Instance().GetLevel(), 2);
    const Hotfix::Levels& chapter = Hotfix::MapModel::Instance().GetLevelInfo(1);
    EXPECT_EQ(chapter.times, 1);
    const auto settle = analytics->Named("main_level_settle").back();
    EXPECT_EQ(settle.Int("kill_num"), 3);
    EXPECT_EQ(settle.Int("first_challenge"), 1);
    EXPECT_EQ(settle.Int("revive"), 0);
    EXPECT_EQ(settle.Int("victory_skill"), 0);
    const auto keys = analytics->Named("pass_key_get").back();
    EXPECT_EQ(keys.Int("num"), 2);
    EXPECT_EQ(keys.Int("total_num"), User().royalPass->exp);
    EXPECT_EQ(User().royalPass->exp, 2);
}

TEST_F(GameModelEndTest, AForcedStageChangeDuringTheWinEffectNeverSettles) {
    GameModel& run = Start();
    Join(201);
    KillAll(run);
    // Half a second lies inside the win effect of 1.2 s, when the run counts as settled but has
    // not yet reported, opened the next chapter or shown its dialog.
    Frames(0.5f);
    run.Dispose();  // the stage is left
    // Two more seconds pass the moment when the effect would have ended, so a wait that outlived
    // the run would show up here.
    Frames(2);
    EXPECT_EQ(Result(), "none");
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(Hotfix::MapModel::Instance().GetTopLevel(), 1);
}

TEST_F(GameModelEndTest, TheWinStreakCountsFromChapterEightAndStopsAtThree) {
    struct Case {
        int top;
        std::vector<bool> results;
        std::vector<int32_t> reported;  // "victory_times", the streak before each result
        int32_t after;
    };
    // For top chapter 9: the win reports 0 and raises the streak to 1, the loss reports 1 and
    // clears it, and the last win reports 0 and leaves 1.
    const Case cases[] = {{7, {true, true, false}, {0, 0, 0}, 0},
                          {8, {true, true, true, true}, {0, 1, 2, 3}, 3},
                          {9, {true, false, true}, {0, 1, 0}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        GameModel& run = Start(c.top);
        // GameSettle is called directly, past the check that ends a run once, so one run can give
        // a whole series of results. The run itself plays chapter 1; the streak goes by the top
        // chapter.
        for (bool victory : c.results) run.GameSettle(victory, false);
        const auto settles = analytics->Named("main_level_settle");
        ASSERT_EQ(settles.size(), c.results.size());
        for (size_t i = 0; i < settles.size(); ++i) EXPECT_EQ(settles[i].Int("victory_times"), c.reported[i]);
        EXPECT_EQ(User().comboTimes, c.after);
        run.Dispose();
        ResetModels();
        analytics->events.clear();
    }
}

TEST_F(GameModelEndTest, OnlyARealFirstVictoryIsReportedAsOne) {
    // The last chapter of the game stays the top chapter after its first victory.
    ASSERT_TRUE(configrows::LoadGlobal({{"MaxChapter", "1"}, {"RoleUnlockChapter", "99"}}));
    GameModel& first = Start();
    // With one chapter in the game, top and selected chapter are both 1 before and after this
    // victory, so comparing them cannot tell a first win from a repeat.
    first.GameSettle(true, false);
    EXPECT_EQ(Result(), "first_win");
    first.Dispose();
    // There is no new log-in here: the player's record must carry over, or the attempt would count
    // as the first again.
    SetUpRun().GameSettle(true, false);  // the same player plays it again
    EXPECT_EQ(Result(), "win");
    EXPECT_EQ(analytics->Named("main_level_settle").back().Int("challenge_num"), 2);
}

TEST_F(GameModelEndTest, TheRewardRatioIsTheKillShare) {
    GameModel& run = Start();
    run.KillMonster = 30;
    run.TotalMonster = 40;
    EXPECT_FLOAT_EQ(run.GetRewardsRatio(), 0.75f);
    // Rewards are cut to whole numbers: 0.75 of 100 gold is 75, and 0.75 of 5 gems is 3.75, paid
    // as 3.
    EXPECT_EQ(run.GetSettleRewards(true), (std::vector<Hotfix::ItemData>{{1, 75}, {2, 3}}));
    // No monsters at all would mean a division by zero; the ratio is defined as 1 instead.
    run.TotalMonster = 0;
    EXPECT_FLOAT_EQ(run.GetRewardsRatio(), 1.0f);
}

}  // namespace
