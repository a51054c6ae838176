// Experience and battle levels, the fight's boosters and the start wheel, on the real battle.
#include <gtest/gtest.h>

#include "Hotfix/Config/BattleLevelConfig.h"
#include "Hotfix/Config/TurnTableConfig.h"
#include "Hotfix/Data/Game/RunFixture.h"
#include "Hotfix/Data/Hero/Model/HeroModel.h"

namespace {

using namespace runtest;
using configrows::Rows;

// Runs with a three-row battle level table and a counter in place of the choice dialog, so tests
// can tell a level gained from a choice offered.
class GameModelBoosterTest : public RunFixture {
protected:
    // The tables are loaded before the log-in and the set-up, and the dialog is replaced before
    // the run can raise a level. Twenty groups keep the run supplied with monsters while the
    // boosters are timed.
    void Start() {
        Chapter({}, Groups(20));
        ASSERT_TRUE(Hotfix::BattleLevelConfig().Deserialize(
            Rows<Hotfix::BattleLevelDef>({{{"ID", "1"}, {"Exp", "10"}}, {{"ID", "2"}, {"Exp", "20"}}, {{"ID", "3"}, {"Exp", "30"}}})));
        LogIn();
        Hotfix::GameScreens::Installed().ShowRogueDialog = [this](const Hotfix::RogueModel::Offers&, bool) { ++rogueDialogs; };
        SetUpRun();
        Run().Resume();
    }
    int rogueDialogs = 0;
};

TEST_F(GameModelBoosterTest, ExperienceRaisesOneLevelPerGainAndNoneBeyondTheTable) {
    Start();
    GameModel& run = Run();
    auto& levels = Watch(Hotfix::GameEvent::LevelChange);
    // 35 covers the 10 of level 1 and the 20 of level 2 together, which makes it a test of the
    // one-level limit.
    run.AddLevelExp(35);
    EXPECT_EQ(run.GetLevel(), 2) << "one level per check: 10 passed, 30 waits for the next gain";
    run.Pause();
    run.AddLevelExp(1);
    EXPECT_EQ(run.GetLevel(), 2) << "experience that lands while paused raises nothing yet";
    run.Resume();
    // A gain of 0 adds no experience but still runs the level check, which finds the 36 already
    // held and raises level 3.
    run.AddLevelExp(0);
    EXPECT_EQ(run.GetLevel(), 3);
    EXPECT_FLOAT_EQ(run.GetTotalExp(), 36);
    for (int i = 0; i < 3; ++i) run.AddLevelExp(100);
    EXPECT_EQ(run.GetLevel(), 3) << "there is no level 4 to reach";
    EXPECT_EQ(run.GetExpPercent(), 1.0f);
    EXPECT_EQ(levels.size(), 2u);
    EXPECT_EQ(rogueDialogs, 2) << "each new level opens one choice";
}

TEST_F(GameModelBoosterTest, NoChoiceOpensOnceTheRunIsSettled) {
    Start();
    GameModel& run = Run();
    Hotfix::GameScreens::Installed().ShowVictoryDialog = [] {};
    Join(201);
    run.GameVictory(false);  // the win effect runs 1.2 s before the run pauses
    // The test needs the gap between settlement and pause: in a paused run the level would not
    // rise at all, and the missing dialog would prove nothing.
    ASSERT_TRUE(run.IsSettle());
    ASSERT_FALSE(run.IsPause());
    run.AddLevelExp(100);
    EXPECT_EQ(run.GetLevel(), 2);
    EXPECT_EQ(rogueDialogs, 0);
}

TEST_F(GameModelBoosterTest, RapidFireAndTheFreezeRunOnceAtATime) {
    Start();
    GameModel& run = Run();
    Join(201);
    auto& frozen = Watch(Hotfix::GameEvent::ShowFrozen);
    EXPECT_LT(run.GetRapidFirePercent(), 0.0f + 1e-6f);
    // One tick carries the idle countdowns from 0 to below 0, so a reading below 0 means that the
    // booster is not running.
    Step();
    EXPECT_LT(run.GetRapidFirePercent(), 0) << "idle countdowns read below 0";
    EXPECT_LT(run.GetFrozenPercent(), 0);

    run.RapidFire();
    EXPECT_EQ(Battle().HeroRapidFire, 10);
    Steps(195);  // 3.9 s
    // At 3.9 s of 4 s, 0.1 s is left, a share of 0.025. Had the second use restarted the
    // countdown, it would read near 1.
    run.RapidFire();
    EXPECT_NEAR(run.GetRapidFirePercent(), 0.1f * 0.25f, 0.01f) << "a second use while it runs does nothing";
    // Six more steps of 0.02 s reach 4.02 s, just past the end, and the firing factor falls back
    // from 10 to 1.
    Steps(6);
    EXPECT_EQ(Battle().HeroRapidFire, 1);
    run.RapidFire();
    EXPECT_NEAR(run.GetRapidFirePercent(), 1.0f, 1e-4) << "after its end it starts anew";

    run.FrozenMonster();
    // The repeated call must not announce a second freeze: the two events expected below are one
    // start (true) and one end (false).
    run.FrozenMonster();
    EXPECT_TRUE(run.HasFrozenMonster());
    // 152 steps are 3.04 s, a little more than the freeze of 3 s.
    Steps(152);
    EXPECT_FALSE(run.HasFrozenMonster());
    ASSERT_EQ(frozen.size(), 2u);
    EXPECT_TRUE(*frozen[0].Payload<bool>());
    EXPECT_FALSE(*frozen[1].Payload<bool>());
}

TEST_F(GameModelBoosterTest, TheStartWheelAppliesItsBonusAtOnceAtTheFirstUnitOrAtTheEnd) {
    ASSERT_TRUE(Hotfix::TurnTableConfig().Deserialize(Rows<Hotfix::TurnTableDef>({{{"ID", "1"}, {"Attr", "AttackSpeedRate,0.2"}},
                                                                                  {{"ID", "2"}, {"Attr", "AddExtraUnit,2"}},
                                                                                  {{"ID", "3"}, {"Attr", "SettleGoldAdd,50"}}})));
    Start();
    GameModel& run = Run();
    using Game::AttributeType;
    // A bonus that can take effect now goes to the unlocked heroes directly and clears
    // TurnAttributeType, so it cannot be applied again later.
    run.InitTurn(1);
    for (int32_t id : Hotfix::HeroModel::Instance().GetUnlockHeroIdList())
        EXPECT_FLOAT_EQ(Battle().GetHeroAttribute(id, AttributeType::AttackSpeedRate), 0.2f);
    EXPECT_EQ(run.TurnAttributeType, AttributeType::Undefined) << "used up at once";

    run.InitTurn(2);
    Hotfix::RogueModel::Instance().BuildRouge(3010, false);  // a unit card: the archer
    EXPECT_TRUE(StepUntil([&] { return run.GetHeroNum() == 3; }, 2)) << "the card's archer and two more";
    // Another 0.4 s shows that the bonus adds its two units once and that no latecomers follow.
    Steps(20);
    EXPECT_EQ(run.GetHeroNum(), 3);
    EXPECT_EQ(run.TurnAttributeType, AttributeType::Undefined);

    run.InitTurn(99);  // no such row: the bonus stays as it was
    EXPECT_EQ(run.TurnAttributeType, AttributeType::Undefined);
    run.InitTurn(3);
    // The counters are set by hand to fix the kill share at 10 / 20, one half.
    run.KillMonster = 10;
    run.TotalMonster = 20;
    EXPECT_EQ(run.TurnAttributeType, AttributeType::SettleGoldAdd) << "kept for the end dialogs";
    // The wheel's 50 is added after the share is taken: 100 * 0.5 + 50 is 100 gold. Half of 5 gems
    // is 2.5, cut to 2.
    EXPECT_EQ(run.GetSettleRewards(true), (std::vector<Hotfix::ItemData>{{1, 100}, {2, 2}})) << "half of 100 gold + 50, half of 5 gems";
    // 75 gold fits a share halved again to 25 with the wheel's 50 kept whole; the gems drop from 2
    // to 1.
    EXPECT_EQ(run.GetSettleRewards(false), (std::vector<Hotfix::ItemData>{{1, 75}, {2, 1}}));
}

}  // namespace
