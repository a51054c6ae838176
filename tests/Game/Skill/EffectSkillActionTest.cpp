// The casts without bullets through the harness: strikes (the remembered point, chains at unstruck
// targets, chains that end with their cast), the breath (its fan, its colliders), the pulse and the
// monster's strike.
#include <cmath>
#include <vector>

#include "Game/Skill/EffectAttackSkillAction.h"
#include "Game/Skill/HpRecoverSkillAction.h"
#include "Game/Skill/IceFireSkillAction.h"
#include "Game/Skill/MonsterAttackSkillAction.h"
#include "Game/support/FightFixture.h"

namespace {

using battletest::FightFixture;
using engine::Vector3;

class EffectSkillActionTest : public FightFixture {
public:
    static Game::SkillDef Row(int32_t id, int32_t skillType, int32_t damageType, const std::string& attrs,
                              const std::string& res = "Skill_1201") {
        Game::SkillDef def = BulletRow(id, 0, damageType);
        def.SkillType = skillType;
        def.SkillConfigRes = std::vector<std::string>{res};
        def.BurstTime = 0;
        def.SkillDamageBase = 1;
        if (!attrs.empty()) {
            std::vector<Game::AttrListClass> list;
            size_t at = 0;
            while (at < attrs.size()) {
                const size_t bar = attrs.find('|', at);
                const std::string pair = attrs.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
                const size_t comma = pair.find(',');
                list.push_back({pair.substr(0, comma), std::stof(pair.substr(comma + 1))});
                at = bar == std::string::npos ? attrs.size() : bar + 1;
            }
            def.AttrList = list;
        }
        return def;
    }
    // A hero that searches the nearest monster (for the strikes that switch targets).
    static std::string Searching(int32_t skillId) {
        return R"({"cfgId": 101, "model": "hero_1001", "searchType": 1, "skills": [[)" + std::to_string(skillId) +
               R"(, 0]], "attrs": {"Attack": 10, "Hp": 1000, "CriticalRate": 0, "AttackRange": 30}})";
    }
    static std::string Kinds() { return Standing(1001, 1) + ", " + Standing(1002, 100000); }
};

// A strike remembers where it fell: with the circle type the delayed damage still lands there after
// its target died, with the point type it is lost with the target.
TEST_F(EffectSkillActionTest, ADelayedStrikeLandsAtItsPointOnlyForTheCircle) {
    for (int32_t damageType : {2, 1}) {
        SCOPED_TRACE(damageType);
        Game::SkillDef row = Row(9600 + damageType, 4, damageType, "SkillDelayTime,0.3");
        row.DamageRadius = 1;
        AddSkill(row);
        ASSERT_TRUE(Begin(Scene(Hero(row.ID), Standing(1002, 100000), Spawn(1002, 2, 0) + "," + Spawn(1002, 2.4f, 0))));
        StepUntil([] { return MonsterOf(1002, 1) != nullptr; });
        Game::Monster* target = MonsterOf(1002, 0);
        Game::Monster* beside = MonsterOf(1002, 1);
        ASSERT_TRUE(target && beside);
        auto action = Cast(HeroAt(0), Shared(target));
        ASSERT_TRUE(action);
        Steps(2);
        target->FighterData()->DecCurHp(target->FighterData()->CurHp);  // dies before the damage
        EXPECT_EQ(LostHp(beside), 0);
        Steps(20);
        EXPECT_EQ(LostHp(beside) > 0, damageType == 2);
        EndScenario();
    }
}

// A kill with DeathAddNum 2 chains two strikes 200 ms later, at the two monsters not struck yet;
// a cast that has ended chains nothing.
TEST_F(EffectSkillActionTest, ChainsStrikeUnstruckTargetsAndEndWithTheirCast) {
    for (float skillTime : {1.0f, 0.1f}) {
        SCOPED_TRACE(skillTime);
        Game::SkillDef row = Row(skillTime > 0.5f ? 9611 : 9612, 4, 1, "DeathAddNum,2");
        row.SkillTime = skillTime;
        AddSkill(row);
        ASSERT_TRUE(Begin(Scene(Searching(row.ID), Kinds(),
                                Spawn(1001, 0, 0) + "," + Spawn(1002, 1, 0) + "," + Spawn(1002, 2, 0))));
        StepUntil([] { return MonsterOf(1002, 1) != nullptr; });
        Game::Monster* first = MonsterOf(1001);
        auto action = Cast(HeroAt(0), Shared(first));
        ASSERT_TRUE(action);
        Steps(2);
        EXPECT_TRUE(first->IsDeath());
        const size_t hits = Damages().size();
        Steps(8);  // 160 ms: nothing yet
        EXPECT_EQ(Damages().size(), hits);
        Steps(10);
        const bool chained = skillTime > 0.5f;
        EXPECT_EQ(LostHp(MonsterOf(1002, 0)) > 0, chained);
        EXPECT_EQ(LostHp(MonsterOf(1002, 1)) > 0, chained);
        EXPECT_EQ(Damages().size(), hits + (chained ? 2u : 0u));
        EndScenario();
    }
}

TEST_F(EffectSkillActionTest, TheBreathFansOutAndHitsWhatItsCollidersHold) {
    const std::vector<std::vector<float>> fans = {{0}, {-15, 0}, {-15, 0, 15}, {-22.5f, -7.5f, 7.5f, 22.5f}};
    for (size_t c = 1; c <= fans.size(); ++c)
        for (size_t i = 0; i < c; ++i) EXPECT_FLOAT_EQ(Game::IceFireSkillAction::FanAngle(i, c), fans[c - 1][i]) << c << i;

    // Two held effects with colliders; a monster in front is hit at each of the four triggers.
    Game::SkillDef row = Row(9621, 3, 1, "BulletSalvoNum,1", "Skill_1203");
    row.DamageTime = 0.2f;
    row.DamageCount = 4;
    row.SkillTime = 0.9f;
    AddSkill(row);
    // An effect without collider: the cast lasts as long and deals nothing.
    Game::SkillDef bare = Row(9622, 3, 1, "", "Skill_1201");
    bare.DamageTime = 0.2f;
    bare.DamageCount = 4;
    bare.SkillTime = 0.9f;
    AddSkill(bare);
    for (const Game::SkillDef* r : {&row, &bare}) {
        SCOPED_TRACE(r->ID);
        ASSERT_TRUE(Begin(Scene(Hero(r->ID), Standing(1002, 100000), Spawn(1002, -3.4f, 0))));
        StepUntil([] { return MonsterOf(1002) != nullptr; });
        auto action = std::dynamic_pointer_cast<Game::IceFireSkillAction>(Cast(HeroAt(0)));
        ASSERT_TRUE(action);
        Steps(3);
        EXPECT_EQ(action->SkillEffects().size(), r == &row ? 2u : 1u);
        EXPECT_EQ(action->ColliderCount(), r == &row ? 2u : 0u);
        EXPECT_GT(action->SoundPlayerId(), 0);
        Steps(40);
        EXPECT_TRUE(action->HasEnded());
        EXPECT_EQ(action->SkillEffects().size(), 0u);
        // Both colliders hold the monster: two hits per trigger.
        EXPECT_EQ(Damages().size(), r == &row ? 8u : 0u);
        EndScenario();
    }
}

// The breath's set-up ends with its cast (nothing is created or held after it) and when an effect
// does not load.
TEST_F(EffectSkillActionTest, TheBreathSetUpEndsWithItsCastOrAFailedEffect) {
    Game::SkillDef row = Row(9625, 3, 1, "BulletSalvoNum,3", "Skill_1203");
    row.SkillTime = 2;
    AddSkill(row);
    ASSERT_TRUE(Begin(Scene(Hero(row.ID), Standing(1002, 100000), Spawn(1002, -3.4f, 0))));
    StepUntil([] { return MonsterOf(1002) != nullptr; });
    const size_t before = Battle().EffectCount();
    auto action = std::dynamic_pointer_cast<Game::IceFireSkillAction>(Cast(HeroAt(0)));
    ASSERT_TRUE(action);
    action->SkillActionEnd();  // while its first effect loads
    Steps(5);
    EXPECT_TRUE(action->SkillEffects().empty());
    EXPECT_EQ(Battle().EffectCount(), before);
    EXPECT_EQ(action->Scope().Count(), 0u);

    auto skill = HeroAt(0)->FighterData()->SkillDataList.at(0);
    skill->SkillResConfig = Game::SkillResConfig::Parse(R"({"skillEffectRes": "no_such_effect"})", "test");
    ASSERT_TRUE(skill->SkillResConfig);
    action = std::dynamic_pointer_cast<Game::IceFireSkillAction>(Cast(HeroAt(0)));
    ASSERT_TRUE(action);
    Steps(20);
    EXPECT_TRUE(action->SkillEffects().empty());
    EXPECT_EQ(action->Scope().Count(), 0u);  // the set-up gave up
    EXPECT_TRUE(Damages().empty());
}

// The pulse hits every monster within its radius of the caster and counts triggers that reach
// none; a monster's pulse heals a tenth of each monster's maximum; the monster's strike at a dead
// target deals nothing and the cast runs to its end.
TEST_F(EffectSkillActionTest, ThePulseAndTheMonsterStrike) {
    Game::SkillDef pulse = Row(9631, 5, 2, "HpRecoverRate,0.1");
    pulse.DamageRadius = 3;
    pulse.DamageTime = 0.2f;
    pulse.DamageCount = 3;
    AddSkill(pulse);
    ASSERT_TRUE(Begin(Scene(Hero(pulse.ID), Standing(1002, 1000), Spawn(1002, -4, 0) + "," + Spawn(1002, 3, 0))));
    StepUntil([] { return MonsterOf(1002, 1) != nullptr; });
    auto action = Cast(HeroAt(0));
    ASSERT_TRUE(action);
    Steps(30);
    EXPECT_EQ(action->DamageTriggers(), 3);
    EXPECT_GT(LostHp(MonsterOf(1002, 0)), 0);
    EXPECT_EQ(LostHp(MonsterOf(1002, 1)), 0);

    // The same skill cast by a monster heals.
    Game::Monster* healer = MonsterOf(1002, 0);
    Game::Monster* far = MonsterOf(1002, 1);
    far->FighterData()->DecCurHp(500);
    healer->FighterData()->DecCurHp(500);
    auto heal = Game::SkillData::Build(healer->FighterData(), pulse.ID, 0);
    ASSERT_TRUE(heal);
    ASSERT_TRUE(healer->CastSkill(heal, nullptr, Vector3::Zero()));
    const int32_t lost = LostHp(healer);
    Steps(2);
    EXPECT_EQ(LostHp(healer), lost - 100);  // a tenth of 1000
    EXPECT_EQ(LostHp(far), 500);            // out of range
    EndScenario();

    Game::SkillDef strike = Row(9632, -1, 1, "");
    strike.BurstTime = 0.2f;
    strike.SkillTime = 0.6f;
    AddSkill(strike);
    // A second monster keeps the battle from its victory when the target dies.
    ASSERT_TRUE(Begin(Scene(Hero(strike.ID), Standing(1002, 1000), Spawn(1002, 2, 0) + "," + Spawn(1002, 5, 2))));
    StepUntil([] { return MonsterOf(1002, 1) != nullptr; });
    Game::Monster* target = MonsterOf(1002);
    auto cast = Cast(HeroAt(0), Shared(target));
    ASSERT_TRUE(cast);
    target->FighterData()->DecCurHp(1000);
    Steps(15);
    EXPECT_EQ(cast->DamageTriggers(), 1);
    EXPECT_TRUE(Damages().empty());
    EXPECT_FALSE(cast->HasEnded());
    Steps(20);
    EXPECT_TRUE(cast->HasEnded());
}

}  // namespace
