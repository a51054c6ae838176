// The battle manager's life cycle, step order, clock, pause and slots.
#include "Game/Manager/BattleManager.h"

#include "Game/Data/DamageReport.h"
#include "Game/Skill/SkillData.h"
#include "Game/support/BattleFixture.h"
#include "Game/support/RecordingAction.h"
#include "engine/Platform/Device.h"
#include "support/LogCapture.h"
#include "engine/Rendering/Camera.h"

namespace {

using engine::Vector3;

// Adds no setup of its own: each test starts the battle itself, since some prepare factories first
// or start more than one battle.
class BattleManagerTest : public battletest::BattleFixture {};

TEST_F(BattleManagerTest, QueuedMonstersStartOnePerStepInOrder) {
    InitBattle();
    std::vector<std::shared_ptr<Game::MonsterData>> records;
    for (int i = 0; i < 3; ++i) {
        records.push_back(MakeMonster(Vector3(6.5f, 0, static_cast<float>(i))));
        Battle().AddMonster(records.back());
    }
    // Checked before any step, so the sorting order is given out when a monster is queued, not
    // when it appears.
    EXPECT_EQ(records[0]->SortingOrder + 1, records[1]->SortingOrder);
    EXPECT_EQ(records[1]->SortingOrder + 1, records[2]->SortingOrder);
    for (int step = 1; step <= 3; ++step) {
        Step();
        EXPECT_EQ(Battle().GetMonsterQueueNum(), 3 - step);
        // Loading and listed monsters are summed because a model may finish loading at any time.
        // After step 1 the queue holds 2 and this sum is 1.
        EXPECT_EQ(Battle().GetMonsterNum() + Battle().GetLoadingMonsterNum(), step);
    }
    RunUntil([] { return Battle().GetMonsterNum() == 3; });
    ASSERT_EQ(Battle().GetMonsterNum(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Battle().AllMonsters()[i]->FighterData()->UnitUid, records[i]->UnitUid);
    // Once a model of the kind waits in the pool, a new monster of that kind is listed in its step.
    Battle().RemoveMonster(records[0]->UnitUid, false);
    auto pooled = MakeMonster(Vector3(6.5f, 0, 0));
    Battle().AddMonster(pooled);
    // Update is called directly, so the monster has to be listed by this one battle step, without
    // a host frame for a load to finish in.
    Battle().Update(kStep);
    EXPECT_NE(Battle().GetMonsterByUid(pooled->UnitUid), nullptr);
}

TEST_F(BattleManagerTest, DelayWaitsOnTheBattleClock) {
    InitBattle();
    engine::Task<> now = Battle().Delay(0);
    EXPECT_TRUE(now.IsDone());
    // Moves the clock to 5 first, so the delay of 1 must be measured from the current time and end
    // at 6, not at 1.
    Battle().Update(5);
    engine::Task<> one = Battle().Delay(1);
    for (int i = 0; i < 10; ++i) Frame();  // the host does not step the battle
    EXPECT_FALSE(one.IsDone());
    Step(0.5f);
    EXPECT_FALSE(one.IsDone());
    // The clock goes 5, 5.5, 6. These values are exact in a float, so rounding cannot shift the
    // moment the delay ends.
    Battle().Update(0.5f);
    EXPECT_FALSE(one.IsDone());  // resumes in the frame after the clock got there
    Frame();
    EXPECT_TRUE(one.IsDone());
}

TEST_F(BattleManagerTest, PauseSlotDamageSlotAndEmptySlots) {
    InitBattle();
    int pauses = 0;
    Battle().AddPauseAction([&] { ++pauses; });
    Battle().Pasue();
    EXPECT_TRUE(Battle().IsPause);
    Battle().Resume();
    EXPECT_FALSE(Battle().IsPause);
    EXPECT_EQ(pauses, 1);
    Battle().RemovePauseAction([] {});  // any callback empties the slot
    Battle().Pasue();
    EXPECT_EQ(pauses, 1);

    int notices = 0;
    // With no callback in the slot the call returns -1; with one, it returns what the callback
    // returns.
    EXPECT_EQ(Battle().PlaySound("battle/shoot", false, false), -1);
    Battle().AddPlaySoundAction([](const std::string&, bool, bool) { return int64_t{42}; });
    EXPECT_EQ(Battle().PlaySound("battle/shoot", false, false), 42);
    // The callback receives the report and is the one to hand it back to the pool.
    Battle().AddDamageNotifyAction([&](Game::DamageReport* r, Vector3) {
        ++notices;
        Game::DamageReport::CollectReport(r);
    });
    // A report of 0 damage does not reach the callback, so the count stays at 0.
    Battle().NotifyDamage(Game::DamageReport::GetDamageReport(0, Game::DamageReport::ReportType::Normal, ""), Vector3());
    EXPECT_EQ(notices, 0);
    Battle().NotifyDamage(Game::DamageReport::GetDamageReport(3, Game::DamageReport::ReportType::Normal, ""), Vector3());
    EXPECT_EQ(notices, 1);
    // A slot whose callback ends the battle (and so empties the slot) runs to its end.
    Battle().AddSummonMonsterAction([&](float, float) { Battle().Dispose(); });
    Battle().SummonMonster(1, 0);
    EXPECT_EQ(Battle().PlaySound("x", false, false), -1);  // Dispose emptied the play-sound slot
}

TEST_F(BattleManagerTest, UidsContinueAcrossBattlesAndRapidFireDoesNotCarryOver) {
    InitBattle();
    const int64_t last = Battle().GenUid();
    Battle().HeroRapidFire = 10;
    Battle().Dispose();
    EXPECT_FLOAT_EQ(Battle().HeroRapidFire, 1);
    // Set again between the battles, so the next check shows that starting a battle resets the
    // factor too, not only Dispose.
    Battle().HeroRapidFire = 10;
    InitBattle();
    EXPECT_FLOAT_EQ(Battle().HeroRapidFire, 1);
    // Exactly one more than before: neither Dispose nor InitBattle restarts the counter or uses up
    // a uid.
    EXPECT_EQ(Battle().GenUid(), last + 1);
    EXPECT_FLOAT_EQ(Battle().GetBattleTime(), 0);
}

// Heroes step with the rapid-fire factor, except those whose first skill is 1006 or 1010, and a
// hero without skills (logged at its arrival), which step with the plain step.
TEST_F(BattleManagerTest, RapidFireSpeedsUpHeroesButTheExceptions) {
    // Installed before any skill is cast, so each cast yields an action that records the time
    // steps it is given.
    Game::SkillFactory::SetFactory([](const std::shared_ptr<Game::SkillData>& s) {
        return std::make_shared<battletest::RecordingAction>(s);
    });
    InitBattle();
    testsupport::LogCapture log;
    Game::Hero* normal = AddHero(101, Vector3(-5.5f, 0, 0), 100, {{1001, 0}});
    // Skill 1006 comes first, but the test casts the second one, 1001. This shows that the hero's
    // first skill decides, not the skill being cast.
    Game::Hero* steady = AddHero(102, Vector3(-5.5f, 0, 1.3f), 100, {{1006, 0}, {1001, 0}});
    Game::Hero* bare = AddHero(103, Vector3(-5.5f, 0, 2.6f), 100, {});
    ASSERT_TRUE(normal && steady && bare);
    EXPECT_EQ(log.CountContaining("has no skill"), 1);
    auto cast = [](Game::Hero* h, size_t skill) {
        // The cast is valid only because the factory above makes nothing but RecordingAction.
        return std::static_pointer_cast<battletest::RecordingAction>(
            h->CastSkill(h->FighterData()->SkillDataList.at(skill), nullptr, Vector3()));
    };
    auto a = cast(normal, 0);
    auto b = cast(steady, 1);
    Battle().HeroRapidFire = 10;
    Battle().Update(0.02f);
    // One entry each: the factor lengthens the step and does not add more of them. 0.02 times 10
    // gives 0.2 for the normal hero, and 0.02 stays as it is for the other.
    ASSERT_EQ(a->steps.size(), 1u);
    ASSERT_EQ(b->steps.size(), 1u);
    EXPECT_FLOAT_EQ(a->steps[0], 0.2f);
    EXPECT_FLOAT_EQ(b->steps[0], 0.02f);
}

TEST_F(BattleManagerTest, CameraSizeFollowsTheScreen) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag(engine::Camera::kMainCameraTag);
    engine::Camera* camera = cam->AddComponent<engine::Camera>();
    struct Case { int w, h; float size; };
    // The expected sizes fit 12 + 10 * (h/w - 1920/1080) for screens taller than 1080x1920, and a
    // flat 13 otherwise. For 1080x2340 that is 12 + 10 * 420/1080 = 15.888889. One extra pixel of
    // height already switches to the formula and gives 12.009259.
    const Case cases[] = {{1080, 1920, 13}, {1080, 2340, 15.888889f}, {1080, 1921, 12.009259f}, {1920, 1080, 13}};
    for (const Case& c : cases) {
        engine::Device::SetScreenSize(c.w, c.h);
        // Run again for each case, because the size is worked out here from the screen size set
        // just before.
        Battle().InitRoot();
        EXPECT_NEAR(camera->OrthographicSize(), c.size, 1e-4f) << c.w << "x" << c.h;
    }
    EXPECT_FLOAT_EQ(cam->transform()->LocalPosition().z, Game::BattleManager::RoadOffset);
    EXPECT_EQ(Battle().MainCamera(), camera);
    // The screen size is static and outlives the test, so it is put back for the tests that
    // follow.
    engine::Device::SetScreenSize(1080, 1920);
}

}  // namespace
