// The beams through the harness: the sample laser's length and targets (none, the nearest, the
// long-reach kind, a monster closer than the offset, through), and the chained laser's beams.
#include <tuple>
#include <vector>

#include "Game/Skill/LaserSampleSkillAction.h"
#include "Game/Skill/LaserSkillAction.h"
#include "Game/support/FightFixture.h"
#include "engine/Physics/BoxCollider.h"

namespace {

using battletest::FightFixture;
using engine::Vector3;

class LaserSkillActionTest : public FightFixture {
public:
    static Game::SkillDef LaserRow(int32_t id) {
        Game::SkillDef def = BulletRow(id, 0, 1);
        def.SkillType = 2;
        def.SkillConfigRes = std::vector<std::string>{"Skill_1204"};
        def.BurstTime = 0;
        def.DamageTime = 0.2f;
        def.DamageCount = 3;
        def.SkillTime = 1;
        return def;
    }
    // The hero moved to x = -2, so that every monster of the band lies ahead of the battle's origin.
    Game::Hero* Placed() {
        Game::Hero* hero = HeroAt(0);
        if (hero) hero->SetPos(Vector3(-2, 0, 0));
        return hero;
    }
};

TEST_F(LaserSkillActionTest, TheBeamStopsAtTheNearestMonsterOrPassesThrough) {
    struct Case {
        const char* name;
        std::vector<std::tuple<int32_t, float, float>> monsters;  // kind, distance of its front hit point, z off the band
        std::string attrs;
        float length;
        std::vector<bool> hit;
    };
    const Case cases[] = {{"no monster in the band", {{1002, 3, 2}}, "", 11, {false}},
                          {"the nearer of two", {{1002, 5, 0}, {1002, 3, 0}}, "", 2.2f, {false, true}},
                          {"the long-reach kind", {{1010, 5, 0}}, "", 2.5f, {true}},
                          {"closer than the offset", {{1002, 0.5f, 0}}, "", 0, {true}},
                          {"through", {{1002, 5, 0}, {1002, 3, 0}}, R"(, "LaserThrough": 1)", 11, {true, true}}};
    AddSkill(LaserRow(9700));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string kinds = Standing(1002, 100000) + ", " + Standing(1010, 100000);
        ASSERT_TRUE(Begin(Scene(Hero(9700, c.attrs), kinds)));
        Game::Hero* hero = Placed();
        ASSERT_TRUE(hero);
        const Vector3 from = hero->GetAttackPoint();
        std::vector<int64_t> uids;
        for (const auto& [kind, d, dz] : c.monsters)  // HitFront lies 0.3 before the monster
            uids.push_back(harness->AddMonster(kind, 1, from.x + d + 0.3f, from.z + dz));
        StepUntil([&] { return Battle().GetMonsterNum() == static_cast<int32_t>(uids.size()); });
        auto action = std::dynamic_pointer_cast<Game::LaserSampleSkillAction>(Cast(hero));
        ASSERT_TRUE(action);
        StepUntil([&] { return action->Collider() != nullptr; });
        Steps(12);
        EXPECT_NEAR(action->Length(), c.length, 1e-3f);
        ASSERT_TRUE(action->LaserHitEffect() && action->LaserHitEffect()->EffectTransform());
        EXPECT_NEAR(action->LaserHitEffect()->EffectTransform()->Position().x, from.x + c.length, 1e-3f);
        for (size_t i = 0; i < uids.size(); ++i)
            EXPECT_EQ(LostHp(Battle().GetMonsterByUid(uids[i])) > 0, c.hit[i]) << i;
        EndScenario();
    }
}

// The chained laser aims at the behaviour target, chains LaserCount beams to other monsters and
// damages each at every trigger; its beams go with the cast.
TEST_F(LaserSkillActionTest, TheChainedLaserChainsToOtherMonsters) {
    Game::SkillDef row = LaserRow(9710);
    row.AttrList = std::vector<Game::AttrListClass>{{"LaserCount", 1}};
    AddSkill(row);
    Game::SkillFactory::SetFactory([](const std::shared_ptr<Game::SkillData>& s) {
        return std::make_shared<Game::LaserSkillAction>(s);
    });
    ASSERT_TRUE(Begin(Scene(Hero(9710), Standing(1002, 100000), Spawn(1002, 2, 0) + "," + Spawn(1002, 4, 0))));
    StepUntil([] { return MonsterOf(1002, 1) != nullptr; });
    Game::Hero* hero = HeroAt(0);
    // A hero without behaviour has no behaviour target: the beam takes one at its first trigger.
    auto action = std::dynamic_pointer_cast<Game::LaserSkillAction>(Cast(hero));
    ASSERT_TRUE(action);
    ASSERT_EQ(action->UnitActions().size(), 1u);
    Steps(30);
    EXPECT_EQ(LostHp(MonsterOf(1002, 0)) > 0 || LostHp(MonsterOf(1002, 1)) > 0, false);  // searchType 0 finds none
    EndScenario();

    ASSERT_TRUE(Begin(Scene(R"({"cfgId": 101, "model": "hero_1001", "searchType": 1, "skills": [[9710, 0]],
                              "attrs": {"Attack": 10, "Hp": 1000, "AttackRange": 30}})",
                            Standing(1002, 100000), Spawn(1002, 2, 0) + "," + Spawn(1002, 4, 0))));
    StepUntil([] { return MonsterOf(1002, 1) != nullptr; });
    const size_t effectsBefore = Battle().EffectCount();
    action = std::dynamic_pointer_cast<Game::LaserSkillAction>(Cast(HeroAt(0)));
    ASSERT_TRUE(action);
    Steps(30);
    EXPECT_GT(Battle().EffectCount(), effectsBefore);
    Game::LaserSkillUnitAction* beam = action->UnitActions().at(0).get();
    ASSERT_TRUE(beam->Target());
    EXPECT_NE(beam->ChainTarget(0), nullptr);
    EXPECT_NE(beam->ChainTarget(0), beam->Target());
    EXPECT_GT(LostHp(MonsterOf(1002, 0)), 0);
    EXPECT_GT(LostHp(MonsterOf(1002, 1)), 0);
    // The first trigger finds no target yet and searches one; the next two hit it and its chain.
    EXPECT_EQ(Damages().size(), 4u);
    Steps(30);
    EXPECT_TRUE(action->HasEnded());
    EXPECT_EQ(Battle().EffectCount(), effectsBefore);  // the hero's arrival effect is still on
}

}  // namespace
