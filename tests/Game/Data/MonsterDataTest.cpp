/*
 * Checks which monster type counts as a boss, how a battle-wide bonus reaches a monster's
 * attributes, and how a monster's cast becomes a heal, carried as negative damage from
 * CalcAttackDamage to DecCurHp.
 */
#include "Game/Data/MonsterData.h"

#include "Game/Data/DamageEntry.h"
#include "Game/Data/DamageReport.h"
#include "Game/Skill/SkillData.h"
#include "Game/support/BattleFixture.h"

namespace {

using Game::AttributeType;
using engine::Vector3;

class MonsterDataTest : public battletest::BattleFixture {};

TEST_F(MonsterDataTest, BossTypesBonusesAndTheRecoverCast) {
    InitBattle();
    for (int32_t type : {0, 1, 2}) EXPECT_EQ(MakeMonster(Vector3(), 50, type)->IsBoss(), type == 2) << type;
    auto monster = MakeMonster(Vector3(6.5f, 0, 0), 500);
    EXPECT_EQ(monster->Pos, Vector3(6.5f, 0, 0));
    Battle().AddMonsterAttribute(AttributeType::HitDamageRate, 0.25f);
    EXPECT_FLOAT_EQ(monster->GetAttribute(AttributeType::HitDamageRate), 0.25f);
    // The battle's bonus shows in the composed attribute only; the base read stays 0.
    EXPECT_FLOAT_EQ(monster->GetAttributeBase(AttributeType::HitDamageRate, true), 0);

    // A monster's cast heals: -(HpRecoverRate of the skill x the target's maximum).
    auto caster = MakeMonster(Vector3());
    auto skill = Game::SkillData::Build(caster.get(), 1003, 0);
    ASSERT_TRUE(skill);
    // The target's maximum is 500, so the report carries -(0.1 x 500) = -50. Subtracting that from
    // 480 would give 530, which DecCurHp holds at 500.
    skill->AddSkillAttribute(AttributeType::HpRecoverRate, 0.1f);
    monster->CurHp = 480;
    Game::DamageReport* report = caster->CalcAttackDamage(*monster, Game::DamageEntry(skill.get()));
    EXPECT_EQ(report->Damage, -50);
    EXPECT_EQ(report->Type, Game::DamageReport::ReportType::RecoverHp);
    monster->DecCurHp(report->Damage);
    EXPECT_EQ(monster->CurHp, 500);  // not beyond the maximum
}

}  // namespace
