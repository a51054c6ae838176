/*
 * Builds skill records for a hero record, checks their numbers, buffs and resource records, and
 * hands some to the action factory. Rows come from the content's Skill table or are added by the
 * test before Build looks them up by id. Owner attributes and per-skill bonuses can change a
 * record after Build, in some cases checked after a ReBuild call and in one without it. Rows that
 * cannot be built must give null and a log line.
 */
#include "Game/Skill/SkillData.h"

#include "Game/Config/SkillConfig.h"
#include "Game/Manager/SkillResConfigPool.h"
#include "Game/Manager/SkillAttributesManager.h"
#include "Game/Skill/SkillFactory.h"
#include "Game/support/BattleFixture.h"
#include "support/LogCapture.h"

namespace {

using Game::AttributeType;
using Game::SkillData;
using engine::Vector3;

class SkillDataTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        InitBattle();
        // The empty list replaces the helper's default skill 1001, so the owner brings no skill
        // records of its own.
        owner = MakeHero(101, Vector3(), 100, {});
    }
    // Names a resource record that the content has; other fields keep their SkillDef defaults
    // until a test sets them.
    static Game::SkillDef Row(int32_t id, int32_t skillType, int32_t bulletType = 1) {
        Game::SkillDef def;
        def.ID = id;
        def.SkillType = skillType;
        def.BulletType = bulletType;
        def.SkillConfigRes = std::vector<std::string>{"Skill_1001"};
        return def;
    }
    std::shared_ptr<Game::HeroData> owner;
};

TEST_F(SkillDataTest, ValuesComeFromTheRowTheOwnerAndTheBonuses) {
    auto plain = SkillData::Build(owner.get(), 1001, 0);  // SkillCd 1.2, DamageCount 1, SkillTime 0.5
    ASSERT_TRUE(plain);
    EXPECT_FLOAT_EQ(plain->GetSkillAttribute(AttributeType::AttackRate), 1);
    EXPECT_FLOAT_EQ(plain->GetSkillAttribute(AttributeType::Attack), 0);
    EXPECT_FLOAT_EQ(plain->SkillCd, 1.2f);
    EXPECT_FLOAT_EQ(plain->DamageRadius, 0);
    EXPECT_EQ(plain->DamageCount, 1);
    EXPECT_FLOAT_EQ(plain->DamageTime, 0);
    EXPECT_FLOAT_EQ(plain->SkillTime, 0.5f);
    EXPECT_TRUE(plain->Buffs.empty());

    // Resource index beyond the row's names takes the first name.
    auto second = SkillData::Build(owner.get(), 1002, 1);
    auto beyond = SkillData::Build(owner.get(), 1002, 3);
    EXPECT_EQ(second->SkillResConfig, Game::SkillResConfigPool::Get("Skill_1002_b"));
    EXPECT_EQ(beyond->SkillResConfig, Game::SkillResConfigPool::Get("Skill_1002"));
    EXPECT_EQ(beyond->Buffs, (std::vector<int32_t>{2001, 2002}));

    // The owner changes after Build, so the rebuild has to read its rates again.
    owner->AddAttributeBase(AttributeType::DamageCountRate, 0.5f);
    owner->AddAttributeBase(AttributeType::SkillCdRate, -0.5f);
    beyond->ReBuildAttributes();
    EXPECT_EQ(beyond->DamageCount, 4);  // 3 x 1.5 = 4.5, truncated
    EXPECT_FLOAT_EQ(beyond->SkillCd, 2);  // 4 x (1 - 0.5)
    EXPECT_FLOAT_EQ(beyond->DamageRadius, 1.5f);

    auto& bonuses = Game::SkillAttributesManager::Instance();
    // No rebuild is called before the next read: a rate of 0.5 with a number of 2 lifts the attack
    // rate from 1 to 2.
    bonuses.AddSkillAttribute(1001, AttributeType::AttackRateAdd, 0.5f);
    bonuses.AddSkillAttribute(1001, AttributeType::AttackRateAddNum, 2);
    EXPECT_FLOAT_EQ(plain->GetSkillAttribute(AttributeType::AttackRate), 2);
    bonuses.RemoveSkillBuff(1002, 2001);
    beyond->ReBuildBuffs();
    EXPECT_EQ(beyond->Buffs, (std::vector<int32_t>{2002}));
}

TEST_F(SkillDataTest, IceFireLastsUntilItsLastTickAndBurstFollowsTheAttackSpeed) {
    Game::SkillDef ice = Row(9201, 3);
    ice.BurstTime = 0.5f;
    ice.DamageTime = 0.2f;
    ice.DamageCount = 5;
    // Must give way to the computed length: 0.5 burst + 5 ticks x 0.2 = 1.5.
    ice.SkillTime = 9;
    ASSERT_TRUE(Game::SkillConfig::AddRowForTests(ice));
    auto skill = SkillData::Build(owner.get(), 9201, 0);
    EXPECT_FLOAT_EQ(skill->SkillTime, 1.5f);
    auto hero = std::make_shared<Game::Hero>();
    // A scale of 2 doubles the burst from 0.5 to 1 s; without a hero it stays 0.5, and the integer
    // form is in milliseconds.
    hero->SetAttackTimeScale(2);
    EXPECT_FLOAT_EQ(skill->GetBurstTime(hero.get()), 1);
    EXPECT_FLOAT_EQ(skill->GetBurstTime(nullptr), 0.5f);
    EXPECT_EQ(skill->GetBurstTimeInt(hero.get()), 1000);
}

TEST_F(SkillDataTest, BrokenRowsAreLoggedAndLeftOut) {
    testsupport::LogCapture log;
    EXPECT_EQ(SkillData::Build(owner.get(), 9999, 0), nullptr);
    EXPECT_EQ(log.CountOf("skillDef Error:9999"), 1);
    Game::SkillDef noRecord = Row(9202, 1);
    noRecord.SkillConfigRes = std::vector<std::string>{"NoSuchRecord"};
    ASSERT_TRUE(Game::SkillConfig::AddRowForTests(noRecord));
    EXPECT_EQ(SkillData::Build(owner.get(), 9202, 0), nullptr);
    EXPECT_EQ(log.CountOf("SkillResConfig Error:NoSuchRecord"), 1);
    // A fighter configured with them has only the skills that exist.
    auto hero = MakeHero(101, Vector3(), 100, {{9999, 0}, {0, 0}, {1001, 0}, {9202, 0}});
    // Four entries go in and one comes out: 9999 and 0 give no record, and 9202 has a row but no
    // resource record.
    ASSERT_EQ(hero->SkillDataList.size(), 1u);
    EXPECT_EQ(hero->SkillDataList[0]->Id(), 1001);
}

TEST_F(SkillDataTest, FactoryRefusesUnknownBulletTypesLoudlyAndUnknownSkillTypesQuietly) {
    struct Case { int32_t id, skillType, bulletType; int logged; bool action; };
    // With skill type 1 the bullet types 9 and 0 are refused and 5 is accepted. Skill types 0 and
    // 7 give no action and no message, although their bullet type is 1.
    const Case cases[] = {{9301, 1, 9, 1, false}, {9302, 1, 0, 1, false}, {9303, 0, 1, 0, false},
                          {9304, 1, 5, 0, true},   {9305, 2, 1, 0, true},
                          {9306, 7, 1, 0, false}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Game::SkillConfig::AddRowForTests(Row(c.id, c.skillType, c.bulletType)));
        auto skill = SkillData::Build(owner.get(), c.id, 0);
        // Opened after Build and afresh for each row, so the count covers just this
        // CreateSkillAction call.
        testsupport::LogCapture log;
        EXPECT_EQ(Game::SkillFactory::CreateSkillAction(skill) != nullptr, c.action) << c.id;
        EXPECT_EQ(log.CountOf("未识别的子弹类型"), c.logged) << c.id;
    }
}

}  // namespace
