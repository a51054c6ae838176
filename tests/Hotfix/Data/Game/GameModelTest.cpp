// The battle run's own rules on the real battle: the set-up and its report, the spawning clock,
// chasing pauses, the column layout and drag, and what waits of a run end with a pause or its end.
#include "Hotfix/Data/Game/Model/GameModel.h"

#include <gtest/gtest.h>

#include "Game/Unit/Hero.h"
#include "Hotfix/Data/Game/RunFixture.h"
#include "engine/Core/GameObject.h"
#include "engine/Rendering/Camera.h"
#include "Game/Unit/Monster.h"
#include "engine/Core/Time.h"
#include "support/LogCapture.h"

namespace {

using namespace runtest;

// Drives runs on the real battle and checks them through positions, counters, events and logs.
class GameModelTest : public RunFixture {
protected:
    // An unknown hero gives a point far from the slots tested, so the position check fails with
    // readable numbers instead of reading through a null pointer.
    static engine::Vector3 HeroPos(int64_t uid) {
        const Game::Hero* hero = Battle().GetHeroByUid(uid);
        return hero ? hero->Pos() : engine::Vector3(99, 99, 99);
    }
};

TEST_F(GameModelTest, TheSetUpCountsTheAttemptAndReportsTheChosenStartBoosters) {
    LogIn();
    struct Case {
        std::vector<int32_t> boosters;
        int32_t chosen;
    };
    // The report adds the boosters up: 21 counts 1 and 22 counts 2, so both together give 3
    // whatever their order.
    const Case cases[] = {{{}, 0}, {{21}, 1}, {{22}, 2}, {{22, 21}, 3}};
    int32_t attempt = 0;
    for (const Case& c : cases) {
        // Boosters are chosen on the model before its set-up, which reports them. Each case starts
        // from a fresh model because the previous run was disposed of.
        for (int32_t id : c.boosters) GameModel::Instance().AddBoosterItem(id);
        SetUpRun();
        ++attempt;
        const auto start = analytics->Named("main_level_start").back();
        EXPECT_EQ(start.Int("chosen_item"), c.chosen);
        EXPECT_EQ(start.Int("challenge_num"), attempt);
        EXPECT_EQ(start.Int("first_challenge"), attempt == 1 ? 1 : 2);
        EXPECT_EQ(start.Int("level_id"), 1);
        EXPECT_TRUE(Run().IsPause()) << "a run is paused until it starts";
        // The speed belongs to the engine and not to the run, so without the reset in Dispose it
        // would carry over into whatever comes next.
        Run().ChangeTimeScale();
        EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
        Run().Dispose();
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "leaving the battle restores the speed";
        EXPECT_EQ(GameModel::Existing(), nullptr);
    }
}

TEST_F(GameModelTest, GroupsComeAfterOneSecondThenEveryTwoAndAFreezeOrAPauseHoldsThem) {
    Chapter({}, Groups(5));
    LogIn();
    GameModel& run = SetUpRun();
    run.Resume();
    std::vector<float> spawnedAt;
    size_t left = run.GetRefreshList().size();
    // Called after a step, it notices a group leaving the queue by the shorter list and notes the
    // battle time. It sees at most one spawn per step, which is enough for groups two seconds
    // apart.
    auto track = [&] {
        if (run.GetRefreshList().size() < left) {
            left = run.GetRefreshList().size();
            spawnedAt.push_back(Battle().GetBattleTime());
        }
    };
    for (int i = 0; i < 175; ++i) Step(), track();  // to 3.5 s
    // The freeze starts with about 0.46 s counted since the second group. It ends at 6.5 s, and
    // the missing 1.54 s put the third group at 8.04 s.
    run.FrozenMonster();
    EXPECT_TRUE(run.HasFrozenMonster());
    for (int i = 0; i < 200; ++i) Step(), track();  // to 7.5 s
    run.Pause();
    const float dt = run.MonsterDt;
    // These 100 steps do not show in the expected times either, since the battle time stands still
    // with the run.
    Steps(100);
    EXPECT_EQ(run.MonsterDt, dt) << "a paused run does not count towards the next group";
    run.Resume();
    for (int i = 0; i < 200; ++i) Step(), track();
    // The steps end at 11.5 s of battle time, before the fifth group is due at about 12 s. The
    // total below still counts that group's monster.
    ASSERT_EQ(spawnedAt.size(), 4u);
    EXPECT_NEAR(spawnedAt[0], 1.04f, 0.03f);  // the first tick of a run counts as frozen
    EXPECT_NEAR(spawnedAt[1], 3.04f, 0.03f);
    EXPECT_NEAR(spawnedAt[2], 8.04f, 0.03f) << "the freeze holds the clock for 3 s";
    EXPECT_NEAR(spawnedAt[3], 10.04f, 0.03f);
    EXPECT_EQ(run.TotalMonster, 5);
}

TEST_F(GameModelTest, ChasingChaptersPauseAfterEveryWaveOfGroupsUntilTheLaneIsClear) {
    struct Case {
        const char* chasingGroup;
        std::vector<size_t> pausesAfter;  // groups spawned when the spawning paused
    };
    // Ten groups in waves of 3 pause after 3, 6 and 9; the tenth empties the queue and ends the
    // loop. A wave size of 0 or less switches the pauses off.
    const Case cases[] = {{"3", {3, 6, 9}}, {"0", {}}, {"-1", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chasingGroup);
        ASSERT_TRUE(configrows::LoadGlobal({{"ChasingModeGroup", c.chasingGroup}, {"RoleUnlockChapter", "99"}}));
        Chapter({{"Type", "2"}}, Groups(10));
        LogIn();
        GameModel& run = SetUpRun();
        run.Resume();
        std::vector<size_t> pauses;
        for (int i = 0; i < 3000 && !run.GetRefreshList().empty(); ++i) {
            Step();
            if (run.HasPauseMonsterRefresh()) {
                pauses.push_back(10 - run.GetRefreshList().size());
                // 150 steps are 3 s, longer than the two seconds between groups, so a group would
                // have come if the pause did not hold.
                Steps(150);
                EXPECT_TRUE(run.HasPauseMonsterRefresh()) << "no group comes while the lane holds monsters";
                run.ResumeMonsterRefresh();  // as the battle reports the lane clear
            }
        }
        EXPECT_EQ(pauses, c.pausesAfter);
        run.Dispose();
        ResetModels();
    }
}

TEST_F(GameModelTest, AChapterWithNothingToFightEndsInVictory) {
    // One chapter has no groups, the other has two groups whose monster count, the third number,
    // is 0. Neither can produce a kill, so the victory has to come without one.
    for (const char* refresh : {"none", "0,0,0,1|0,0,0,1"}) {
        SCOPED_TRACE(refresh);
        Chapter({}, refresh);
        LogIn();
        Hotfix::GameScreens::Installed().ShowVictoryDialog = [] {};
        GameModel& run = SetUpRun();
        run.GameStart();
        EXPECT_TRUE(StepUntil([&] { return run.IsSettle(); }, 10));
        EXPECT_EQ(analytics->Named("main_level_settle").back().Text("result"), "first_win");
        EXPECT_EQ(run.GetRewardsRatio(), 1.0f) << "nothing to fight counts as all of it fought";
        run.Dispose();
        ResetModels();
    }
}

TEST_F(GameModelTest, AnEmptyReplacementListLeavesTheGroupAsItIsAndSaysSo) {
    // A rate of 1 makes sure that a replacement is attempted, so the result does not depend on a
    // random draw.
    Chapter({{"ReplaceRate", "1"}, {"ReplaceList", ""}}, "0,0,3,1");
    LogIn();
    GameModel& run = SetUpRun();
    run.Resume();
    BaseLibTest::LogCapture log;
    ASSERT_TRUE(StepUntil([&] { return run.GetRefreshList().empty(); }, 3));
    // One message for a group of three monsters: the complaint is made per group, not per monster.
    EXPECT_EQ(log.CountContaining("replaces monsters from an empty list"), 1);
    Steps(10);
    // A spawned monster may be standing, queued or still loading at this point. The sum of the
    // three finds the whole group whatever the stage.
    ASSERT_EQ(Battle().GetMonsterNum() + Battle().GetMonsterQueueNum() + Battle().GetLoadingMonsterNum(), 3);
    for (const auto& m : Battle().AllMonsters()) EXPECT_EQ(m->FighterData()->CfgId, 1001);
}

TEST_F(GameModelTest, TheColumnStacksFromTheBottomTheRoleStandsAboveAndADragSwapsTwoSlots) {
    // A drag arrives as a screen point, so the battle needs a camera to turn it into a place in
    // the column. The camera carries the main tag and looks straight down.
    engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag(engine::Camera::kMainCameraTag);
    cameraObject->transform()->SetLocalEulerAngles(engine::Vector3(90, 0, 0));
    cameraObject->AddComponent<engine::Camera>();
    LogIn(R"({"UserData":{"maxLevel":2,"curLevel":1}})");  // the role hero comes from chapter 2 on
    GameModel& run = SetUpRun();
    ASSERT_TRUE(StepUntil([&] { return run.GetRoleUid() != 0; }, 2)) << "the role hero joins at the set-up";
    // A new hero enters at the bottom and pushes the others up, so the first to join ends on top:
    // a at two gaps, b at one, c at 0.
    const int64_t a = Join(201), b = Join(202), c = Join(201);
    Steps(10);  // the moves take 0.15 s
    constexpr float g = GameModel::GridGap;
    EXPECT_NEAR(HeroPos(c).z, 0, 1e-4);
    EXPECT_NEAR(HeroPos(b).z, g, 1e-4);
    EXPECT_NEAR(HeroPos(a).z, 2 * g, 1e-4);
    EXPECT_NEAR(HeroPos(a).x, -5.5f, 1e-4);
    // The role hero stands above the three column heroes: three gaps plus 0.8 of another.
    EXPECT_NEAR(HeroPos(run.GetRoleUid()).z, 3.8f * g, 1e-3);
    EXPECT_EQ(run.GetTopHeroUid(), a);

    ASSERT_NE(Battle().MainCamera(), nullptr);
    // This is the screen point of the top slot, where hero a stands.
    const engine::Vector3 twoUp = Battle().MainCamera()->WorldToScreenPoint(engine::Vector3(-5.5f, 0, 2 * g));
    run.SetHeroDrag(c, twoUp);
    // The list runs from top to bottom, so the swap turns a, b, c into c, b, a.
    EXPECT_EQ(run.GetHeroUidList(), (std::vector<int64_t>{c, b, a}));
    run.SetHeroDrag(run.GetRoleUid(), twoUp);
    EXPECT_EQ(run.GetHeroUidList(), (std::vector<int64_t>{c, b, a})) << "the role hero is no column member";
    Steps(10);
    EXPECT_NEAR(HeroPos(a).z, 0, 1e-4);
    EXPECT_NEAR(HeroPos(b).z, g, 1e-4) << "the hero between keeps its place";

    const auto [ids, alive] = run.GetAddHeroList();
    EXPECT_EQ(alive, 3);
    EXPECT_EQ(ids.size(), 3u) << "201 and 202 once each, then the role's weapon skill";
    // The camera is an engine object outside the run and would remain for later tests.
    engine::Destroy(cameraObject);
}

TEST_F(GameModelTest, AHeroJoinsWithTheFactorsOfItsLevel) {
    // Hero 201 at level 3: attack 30 and hit points 140 of its level row, +10% attack of its levels.
    LogIn(R"({"TowerData":{"towerLevels":[{"lv":3,"id":201,"clip":0},{"lv":1,"id":202,"clip":0}]}})");
    GameModel& run = SetUpRun();
    EXPECT_FLOAT_EQ(run.GetHeroGroupAttribute(201, Game::AttributeType::AttackRate), 1.1f);
    EXPECT_FLOAT_EQ(run.GetHeroGroupAttribute(202, Game::AttributeType::AttackRate), 1.0f);
    const Game::FighterDataBase* hero = Battle().GetHeroByUid(Join(201))->FighterData();
    // The level row gives 30 attack, and the 10% from the levels makes it 30 * 1.1 = 33.
    EXPECT_FLOAT_EQ(hero->GetAttribute(Game::AttributeType::Attack), 33.0f);
    EXPECT_EQ(hero->MaxHp, 140);
    EXPECT_FALSE(run.GetGuideNodePosInfo(Battle().UnitRoot()).has_value()) << "no guide anchors without the guide model";
}

// The waits of a run: a pause holds them, the end of the run drops them, the settlement refuses.
TEST_F(GameModelTest, WaitsOfTheRunHoldDuringAPauseAndEndWithTheRun) {
    LogIn();
    Hotfix::GameScreens& screens = Hotfix::GameScreens::Installed();
    screens.FlyExp = [](engine::Vector3, float) {};
    screens.ShowStartWheel = [](bool) {};
    screens.ShowFailDialog = [] {};
    // Added before the set-up, this booster makes a kill pay a second, delayed orb, the first of
    // the waits tested here.
    GameModel::Instance().AddBoosterItem(22);
    GameModel& run = SetUpRun();
    auto& orbs = Watch(Hotfix::GameEvent::ShowExp);

    // The second orb of double experience.
    run.GamePrepare();
    run.Resume();
    run.OnMonsterDeathAction(1001, engine::Vector3(1, 0, 0), false);
    EXPECT_EQ(orbs.size(), 1u);
    run.Pause();
    // Thirty frames are 0.6 s, enough for the orb to appear if the pause did not hold it; one
    // frame after the resume then brings it.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(orbs.size(), 1u) << "the second orb waits for the run to go on";
    run.Resume();
    Frame();
    EXPECT_EQ(orbs.size(), 2u);

    // The unit of a card.
    Hotfix::RogueModel::Instance().BuildRouge(3010, false);
    run.Pause();
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(run.GetHeroNum(), 0) << "the card's unit waits for the run to go on";
    run.Resume();
    EXPECT_TRUE(StepUntil([&] { return run.GetHeroNum() == 1; }, 1));

    // A hero on its way when the run settles is given back (a model not made before takes a frame).
    run.AddHero(2001, 1, true, false);
    // The run ends while the hero is still on its way, so its arrival finds a settled run.
    run.GameFail(true, true);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(run.GetHeroNum(), 1);
    // The battle is counted as well as the run, because a hero refused by the run could still be
    // standing on the field.
    EXPECT_EQ(Battle().GetHeroNum(), 1) << "the late hero left the battle again";

    // Ended runs: nothing of them reaches the next one.
    run.OnMonsterDeathAction(1001, engine::Vector3(), false);
    Hotfix::RogueModel::Instance().BuildRouge(3012, false);
    run.Dispose();
    BaseLibTest::LogCapture log;
    // One second of frames gives leftover waits time to fire. One that asked for the model again
    // would bring it back to life, and Existing would no longer be null.
    for (int i = 0; i < 50; ++i) Frame();
    EXPECT_EQ(GameModel::Existing(), nullptr);
    EXPECT_EQ(log.Entries().size(), 0u);
}

}  // namespace
