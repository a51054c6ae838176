/*
 * Follows units from the factory through model loading to disposal. A first unit has to wait for
 * its model; Dispose puts that model into the pool, where the next unit with the same model finds
 * it and is ready without a frame in between. Binding makes an owner's Dispose reach other units,
 * even while their models still load. The battle must be initialised first, since the records take
 * their uids from it and the units hang under its root.
 */
#include "Game/Unit/UnitBase.h"

#include "Game/Manager/ModelResPool.h"
#include "Game/Unit/UnitFactory.h"
#include "Game/support/BattleFixture.h"
#include "engine/Rendering/TrailRenderer.h"

namespace {

using engine::Vector3;

class UnitBaseTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        InitBattle();
    }
};

TEST_F(UnitBaseTest, FactoryRefusesUnknownKindsAndWrongClasses) {
    auto data = MakeMonster(Vector3());
    EXPECT_EQ(Game::UnitFactory::CreateUnit<Game::UnitBase>(static_cast<Game::UnitType>(7), data), nullptr);
    EXPECT_EQ(Game::UnitFactory::CreateUnit<Game::Hero>(Game::UnitType::Monster, data), nullptr);
    // A refused request must not leave a unit alive, neither for the unknown kind nor for the
    // monster asked for as a Hero.
    EXPECT_EQ(Game::UnitBase::LiveCount(), 0u);
}

TEST_F(UnitBaseTest, APooledModelMakesTheUnitReadyAtOnceAndShowsItAFrameLater) {
    auto first = Game::UnitFactory::CreateUnit<Game::Monster>(Game::UnitType::Monster, MakeMonster(Vector3(1, 0, 2)));
    EXPECT_FALSE(first->Enabled());  // the model loads
    RunUntil([&] { return first->Enabled(); });
    EXPECT_EQ(first->Pos(), Vector3(1, 0, 2));
    EXPECT_EQ(first->UnitTransform->Parent(), Battle().UnitRoot());
    first->Dispose();
    EXPECT_EQ(first->Pos(), Vector3::Zero());
    first->SetPos(Vector3(3, 0, 0));  // no node: nothing
    EXPECT_EQ(first->Pos(), Vector3::Zero());
    // Asserted, because the second unit below can be ready at once just when this model lies in
    // the pool.
    ASSERT_EQ(Game::ModelResPool::PooledCount("Monster/monster_1001.prefab"), 1u);

    auto second = Game::UnitFactory::CreateUnit<Game::Monster>(Game::UnitType::Monster, MakeMonster(Vector3(4, 0, 0)));
    EXPECT_TRUE(second->Enabled());
    engine::Task<bool> ready = second->Ready();
    EXPECT_TRUE(ready.IsDone() && ready.Result());
    EXPECT_FALSE(second->ModelObject->ActiveSelf());
    Frame();
    EXPECT_TRUE(second->ModelObject->ActiveSelf());
    second->Dispose();
}

TEST_F(UnitBaseTest, BoundUnitsGoWithTheirOwner) {
    auto owner = Game::UnitFactory::CreateUnit<Game::Hero>(Game::UnitType::Hero, MakeHero(101, Vector3()));
    auto a = Game::UnitFactory::CreateUnit<Game::Monster>(Game::UnitType::Monster, MakeMonster(Vector3()));
    auto b = Game::UnitFactory::CreateUnit<Game::Monster>(Game::UnitType::Monster, MakeMonster(Vector3()));
    owner->BindUnit(a);
    owner->BindUnit(b);
    // Unbinding null must leave both monsters bound, or the owner's disposal would miss them.
    owner->UnBindUnit(nullptr);
    owner->Dispose();
    EXPECT_TRUE(a->IsDisposed());
    EXPECT_TRUE(b->IsDisposed());
    EXPECT_EQ(owner->BoundUnitCount(), 0u);
    // Disposed before their models arrived: the models go straight back to the pool.
    RunUntil([] { return Game::ModelResPool::PooledCount("Monster/monster_1001.prefab") == 2; });
    EXPECT_EQ(Game::ModelResPool::PooledCount("Monster/monster_1001.prefab"), 2u);
    // Waiting on a unit disposed before its model came ends with false, so a waiter has to look at
    // the result.
    engine::Task<bool> ready = a->Ready();
    EXPECT_TRUE(ready.IsDone());
    EXPECT_FALSE(ready.Result());
}

// A pooled bullet model must not draw a trail from where it was used last.
TEST_F(UnitBaseTest, ABulletModelShowsWithoutItsOldTrail) {
    auto* loader = battlesim::BattleHarness::Loader();
    ASSERT_TRUE(loader->AddTemplate("Effect/trail_bullet.prefab",
                                    R"({"name": "trail_bullet", "children": [{"name": "t", "components": ["TrailRenderer"]}]})"));
    class Plain : public Game::BulletBase {
        void OnUpdate(float) override {}
    };
    // This factory stays set until TearDown replaces it with an empty one.
    Game::BulletBase::SetFactory([](const std::shared_ptr<Game::BulletData>&) { return std::make_shared<Plain>(); });
    auto data = std::make_shared<Game::BulletData>();
    data->UnitUid = Battle().GenUid();
    data->ModelRes = "trail_bullet";
    Game::SkillDef def;
    def.BulletType = 1;
    auto skill = std::make_shared<Game::SkillData>();
    // Points to the local row, which must live as long as the skill is used; the bullet is
    // disposed before the row goes out of scope.
    skill->Def = &def;
    data->SkillData = skill;
    auto bullet = Game::UnitFactory::CreateUnit<Game::BulletBase>(Game::UnitType::Bullet, data);
    ASSERT_TRUE(bullet);
    // Waits until the model is shown, as the trail must have been cleared once by then.
    RunUntil([&] { return bullet->ModelObject && bullet->ModelObject->ActiveSelf(); });
    auto* trail = bullet->ModelObject->GetComponentInChildren<engine::TrailRenderer>(true);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->ClearCount(), 1);
    bullet->Dispose();
}

}  // namespace
