// Monsters, groups, the all-dead signal, heroes and their removal, the explosion.
#include "Game/Manager/BattleManager.h"

#include "Game/Data/DamageReport.h"
#include "Game/Manager/ModelResPool.h"
#include "Game/support/BattleFixture.h"
#include "support/LogCapture.h"
#include "tools/battlesim/lib/FixedLatencyLoader.h"

namespace {

using engine::Vector3;

class BattleManagerUnitsTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        InitBattle();
        Battle().AddMonsterNumChangeAction([this] { ++numChanges; });
        Battle().AddAllMonsterDeathAction([this] { ++allDead; });
    }
    int64_t Uid(Game::FighterUnit* u) { return u->FighterData()->UnitUid; }
    int numChanges = 0;
    int allDead = 0;
};

TEST_F(BattleManagerUnitsTest, GroupsShareOneListAndMembersLeaveIt) {
    Battle().AddMonsterGroup({1, 2, 3});
    auto group = Battle().GetMonsterGroup(1);
    EXPECT_EQ(group, Battle().GetMonsterGroup(3));
    Battle().RemoveMonsterGroup(2);
    EXPECT_EQ(*group, (std::vector<int64_t>{1, 3}));
    EXPECT_EQ(*Battle().GetMonsterGroup(2), std::vector<int64_t>{2});
    EXPECT_EQ(Battle().FindMonsterGroup(2), nullptr);
    testsupport::LogCapture log;
    Battle().AddMonsterGroup({3, 4});  // 3 keeps its group
    EXPECT_EQ(log.CountErrors("uid 3 already has a group"), 1);
    EXPECT_EQ(*Battle().GetMonsterGroup(4), std::vector<int64_t>{4});
    EXPECT_EQ(*Battle().GetMonsterGroup(3), (std::vector<int64_t>{1, 3}));
}

// The all-dead signal waits for queued monsters, monsters whose model is still loading and
// summons still to come; removals without notify never raise it.
TEST_F(BattleManagerUnitsTest, AllDeadCountsQueuedLoadingAndComingSummons) {
    Game::Monster* a = AddMonster(Vector3(6.5f, 0, 0));
    ASSERT_TRUE(a);
    EXPECT_EQ(numChanges, 1);
    Battle().AddMonster(MakeMonster(Vector3(6.5f, 0, 1)));
    Battle().RemoveMonster(Uid(a), true);  // one still queued
    EXPECT_EQ(numChanges, 2);
    EXPECT_EQ(allDead, 0);
    Battle().AddMonster(MakeMonster(Vector3(6.5f, 0, 2), 50, 0, "monster_boss"));
    Battle().Update(kStep);  // the second: its model is at hand, so it is listed at once
    EXPECT_EQ(Battle().GetMonsterQueueNum(), 1);
    Battle().Update(kStep);  // the third: a model not loaded before, so it loads
    ASSERT_EQ(Battle().GetMonsterNum(), 1);
    ASSERT_EQ(Battle().GetLoadingMonsterNum(), 1);
    Battle().RemoveMonster(Uid(Battle().AllMonsters()[0].get()), true);
    EXPECT_EQ(allDead, 0);  // one still loading
    RunUntil([] { return Battle().GetMonsterNum() == 1; });
    Game::Monster* c = Battle().AllMonsters()[0].get();
    Battle().ExpectSummon();  // a splitting monster began to die
    Battle().RemoveMonster(Uid(c), true);
    EXPECT_EQ(allDead, 0);  // its summons are still to come
    int summoned = 0;
    Battle().AddSummonMonsterAction([&](float, float) { ++summoned; });  // brings nothing
    Battle().SummonMonster(1, 2);
    EXPECT_EQ(summoned, 1);
    EXPECT_EQ(allDead, 1);
    EXPECT_EQ(Battle().MonsterKillNum, 3);
    Battle().RemoveMonster(999, true);  // nobody: only the count moves
    EXPECT_EQ(Battle().MonsterKillNum, 4);
    EXPECT_EQ(allDead, 1);
}

TEST_F(BattleManagerUnitsTest, RemoveAllMonsterRaisesAllDeadOnTheLastRemoval) {
    for (float z : {0.f, 1.f}) ASSERT_TRUE(AddMonster(Vector3(6.5f, 0, z)));
    Battle().RemoveAllMonster(false);
    EXPECT_EQ(allDead, 0);
    for (float z : {0.f, 1.f, 2.f}) ASSERT_TRUE(AddMonster(Vector3(6.5f, 0, z)));
    numChanges = 0;
    Battle().RemoveAllMonster(true);
    EXPECT_EQ(numChanges, 3);
    EXPECT_EQ(allDead, 1);
    EXPECT_EQ(Battle().GetMonsterNum(), 0);
}

// Models that cannot take part are never listed and never block the wave: a model without a
// "Collider" child is refused, a model that fails to load completes Ready with false.
TEST_F(BattleManagerUnitsTest, RefusedAndFailedModelsAreNotListed) {
    auto* loader = battlesim::BattleHarness::Loader();
    ASSERT_TRUE(loader->AddTemplate("Monster/nocollider.prefab", R"({"name": "nocollider", "children": [{"name": "Hit"}]})"));
    loader->FailPath("Monster/missing.prefab");
    testsupport::LogCapture log;
    for (const char* model : {"nocollider", "missing"}) {
        auto data = MakeMonster(Vector3(6.5f, 0, 0));
        data->ModelRes = model;
        Battle().AddMonster(data);
        for (int i = 0; i < 5; ++i) Step();
        EXPECT_EQ(Battle().GetMonsterNum(), 0) << model;
        EXPECT_EQ(Battle().GetLoadingMonsterNum(), 0) << model;
    }
    EXPECT_EQ(log.CountErrors("Collider Not Found"), 1);
    EXPECT_EQ(log.CountContaining("the monster is refused"), 1);
    EXPECT_EQ(log.CountErrors("UnitBase.Initialize() => 加载场景单位失败, _modelResPath:Monster/missing.prefab _type:Monster"), 1);
    EXPECT_EQ(allDead, 2);  // nothing else was queued, loading or live
    EXPECT_EQ(numChanges, 0);
    // The refused model went back to the pool, not into the lists.
    EXPECT_EQ(Game::ModelResPool::PooledCount("Monster/nocollider.prefab"), 1u);
}

// A unit disposed while its model is on its way gives the model straight back.
TEST_F(BattleManagerUnitsTest, DisposeWhileLoadingGivesTheModelBack) {
    Battle().AddMonster(MakeMonster(Vector3(6.5f, 0, 0)));
    Battle().Update(kStep);
    ASSERT_EQ(Battle().GetLoadingMonsterNum(), 1);
    Battle().Dispose();
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_EQ(Game::UnitBase::LiveCount(), 0u);
    EXPECT_EQ(Battle().Scope().Count(), 0u);
    EXPECT_EQ(Game::ModelResPool::PooledCount(), 0u);
}

TEST_F(BattleManagerUnitsTest, HeroRemovalReportsAfterUnlistingAndBeforeDisposing) {
    Game::Hero* hero = AddHero(101, Vector3(-5.5f, 0, 0));
    ASSERT_TRUE(hero);
    const int64_t uid = Uid(hero);
    hero->FighterData()->SkillDataList[0]->Data.CastDamage = 40;
    bool listedAtSlot = true, disposedAtSlot = true;
    int deaths = 0;
    Battle().AddHeroDeathAction([&](int64_t dead) {
        ++deaths;
        EXPECT_EQ(dead, uid);
        listedAtSlot = Battle().GetHeroByUid(uid) != nullptr;
        disposedAtSlot = hero->IsDisposed();
    });
    Battle().RemoveHero(uid);
    Battle().RemoveHero(uid);  // removed by two paths: reported once
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(listedAtSlot);
    EXPECT_FALSE(disposedAtSlot);
    EXPECT_TRUE(hero->IsDisposed());
    EXPECT_EQ(*Battle().RemovedDamage().Find(101), 40);
    EXPECT_EQ(Battle().FindHeroByCollider(hero->BodyColliderKey()), nullptr);
}

TEST_F(BattleManagerUnitsTest, ExplosionDealsAFifthOfTheMaximumOnBehalfOfTheFirstHero) {
    std::vector<int32_t> reported;
    Battle().AddDamageNotifyAction([&](Game::DamageReport* r, Vector3) {
        reported.push_back(r->Damage);
        Game::DamageReport::CollectReport(r);
    });
    Game::Monster* near = AddMonster(Vector3(1, 0, 0), 1000);
    Game::Monster* far = AddMonster(Vector3(5, 0, 0), 1000);
    ASSERT_TRUE(near && far);
    Battle().AddMonsterDeathBoom(Vector3(0, 0, 0), 1004);  // no hero: nothing dealt
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_TRUE(reported.empty());
    ASSERT_TRUE(AddHero(101, Vector3(-5.5f, 0, 0)));
    Battle().AddMonsterDeathBoom(Vector3(0, 0, 0), 1004);
    Battle().Pasue();  // the blast waits out a pause
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_TRUE(reported.empty());
    Battle().Resume();
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_EQ(reported, std::vector<int32_t>{200});
    EXPECT_EQ(near->FighterData()->CurHp, 800);
    EXPECT_EQ(far->FighterData()->CurHp, 1000);
}

}  // namespace
