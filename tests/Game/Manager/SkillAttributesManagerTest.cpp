/*
 * Runs the shared tables of per-skill attributes, per-skill buffs and per-buff attributes through
 * a battle's start, changes and disposal. The tables sit behind one Instance(), so what a test
 * writes stays there until the battle's set-up or disposal empties it. The first two tests read
 * the tables back directly, while the last reads the skill data that heroes already hold.
 */
#include "Game/Manager/SkillAttributesManager.h"

#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"
#include "Game/support/BattleFixture.h"

namespace {

using Game::AttributeType;
using Game::SkillAttributesManager;

class SkillAttributesManagerTest : public battletest::BattleFixture {
protected:
    SkillAttributesManager& M() { return SkillAttributesManager::Instance(); }
};

TEST_F(SkillAttributesManagerTest, AttributesAddPerSkillAndBuffsTakenAwayStayAway) {
    InitBattle();
    M().AddSkillAttribute(1001, AttributeType::SkillCd, -0.5f);
    M().AddSkillAttribute(1001, AttributeType::SkillCd, -0.5f);
    // The two halves sum to -1, where an overwriting store would leave -0.5; 1002 has no entry and
    // reads 0.
    EXPECT_FLOAT_EQ(M().GetSkillAttribute(1001, AttributeType::SkillCd), -1);
    EXPECT_FLOAT_EQ(M().GetSkillAttribute(1002, AttributeType::SkillCd), 0);
    M().ClearAttribute(AttributeType::SkillCd);
    EXPECT_FLOAT_EQ(M().GetSkillAttribute(1001, AttributeType::SkillCd), 0);

    EXPECT_FALSE(M().GetSkillBuffs(1001));
    M().AddSkillBuff(1001, 5);
    M().AddSkillBuff(1001, 6);
    M().AddSkillBuff(1001, 5);
    EXPECT_EQ(*M().GetSkillBuffs(1001), (std::vector<int32_t>{5, 6}));
    M().RemoveSkillBuff(1001, 5);
    // The removal is remembered, so this add changes nothing: the list stays {6} instead of
    // growing to {6, 5}.
    M().AddSkillBuff(1001, 5);
    EXPECT_EQ(*M().GetSkillBuffs(1001), (std::vector<int32_t>{6}));
    M().RemoveSkillBuff(1003, 7);  // taken away before any skill registered it
    M().AddSkillBuff(1003, 7);
    EXPECT_EQ(*M().GetSkillBuffs(1003), std::vector<int32_t>{});

    // Starts at 1 so that the 0 below shows a failed lookup still writes its output.
    float v = 1;
    EXPECT_FALSE(M().GetBuffAttribute(2001, AttributeType::Attack, v));
    EXPECT_EQ(v, 0);
    M().AddAttributeToBuff(2001, AttributeType::Attack, 2);
    EXPECT_TRUE(M().GetBuffAttribute(2001, AttributeType::Attack, v));
    EXPECT_EQ(v, 2);
    // Buff 2001 has an entry by now, but the lookup also fails for an attribute it lacks.
    EXPECT_FALSE(M().GetBuffAttribute(2001, AttributeType::Hp, v));
}

// The tables always exist: reads before the first battle and after Dispose are safe and empty, and
// the next battle starts without the last one's changes.
TEST_F(SkillAttributesManagerTest, TablesAreEmptyOutsideABattle) {
    EXPECT_FLOAT_EQ(M().GetSkillAttribute(1001, AttributeType::Attack), 0);
    EXPECT_FALSE(M().GetSkillBuffs(1001));
    EXPECT_EQ(M().GetBuffAttributeList(2001), nullptr);
    InitBattle();
    M().AddSkillAttribute(1001, AttributeType::Attack, 3);
    M().RemoveSkillBuff(1001, 5);
    M().AddAttributeToBuff(2001, AttributeType::Attack, 1);
    Battle().Dispose();
    EXPECT_FLOAT_EQ(M().GetSkillAttribute(1001, AttributeType::Attack), 0);
    EXPECT_FALSE(M().GetSkillBuffs(1001));
    EXPECT_EQ(M().GetBuffAttributeList(2001), nullptr);
    // Nothing is checked after this call; it only has to get through on emptied tables.
    M().ClearAttribute(AttributeType::Attack);
    InitBattle();
    EXPECT_FALSE(M().GetSkillBuffs(1001));
}

// A change of a skill's bonuses rebuilds that skill on every live hero carrying it.
TEST_F(SkillAttributesManagerTest, ChangesRebuildTheSkillOnLiveHeroes) {
    InitBattle();
    Game::Hero* a = AddHero(101, engine::Vector3(-5.5f, 0, 0), 100, {{1002, 0}});
    Game::Hero* b = AddHero(102, engine::Vector3(-5.5f, 0, 1.3f), 100, {{1002, 1}, {1001, 0}});
    ASSERT_TRUE(a && b);
    M().AddSkillAttribute(1002, AttributeType::DamageRadius, 0.5f);
    M().RemoveSkillBuff(1002, 2002);
    // Both heroes were added before the two changes, so these values show that data they already
    // held was updated.
    for (Game::Hero* h : {a, b}) {
        const auto& skill = *h->FighterData()->SkillDataList[0];
        EXPECT_FLOAT_EQ(skill.DamageRadius, 2);
        EXPECT_EQ(skill.Buffs, std::vector<int32_t>{2001});
    }
    // Skill 1001 on the same hero keeps its radius of 0, as the bonus was for 1002.
    EXPECT_FLOAT_EQ(b->FighterData()->SkillDataList[1]->DamageRadius, 0);
}

}  // namespace
