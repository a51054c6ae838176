/*
 * Checks the arithmetic behind a fighter: how attributes are composed, how a hit's damage follows
 * from them, and how hit points, shield, cool-downs and pooled records behave at their limits. The
 * fixture begins a battle with its own host before each test, because uids and bonuses come from
 * that battle. Records are then created, given attributes through InitConfig or AddAttributeBase,
 * and read back against worked values. Log captures count the warnings, showing that a guarded
 * case is reported without being repeated.
 */
#include "Game/Data/FighterDataBase.h"

#include <limits>

#include "Game/Buff/BuffData.h"
#include "Game/Config/BuffConfig.h"
#include "Game/Data/DamageEntry.h"
#include "Game/Data/DamageReport.h"
#include "Game/Skill/SkillData.h"
#include "Game/support/BattleFixture.h"
#include "support/LogCapture.h"

namespace {

using Game::AttributeType;
using Game::DamageEntry;
using Game::DamageReport;
using engine::Vector3;

class QualityHost : public Game::IBattleHost {
public:
    // The span points into the host's own vector, so it is valid only while the host lives and the
    // vector is not resized.
    std::span<const float> TowerQualityAdd() const override { return quality; }
    // Skins count from 1 and this table from 0: skin 3 reads the last entry, 0.2, for a factor of
    // 1.2.
    std::vector<float> quality{0, 0.1f, 0.2f};
};

class FighterDataBaseTest : public battletest::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The host is a member of the fixture, so its address stays valid through the whole test,
        // TearDown included.
        InitBattle(&host);
    }
    // A hero record with an AttackRate base of 1, so that a hit without a skill shows the attack.
    static std::shared_ptr<Game::HeroData> Plain(float attack, float hp = 100) {
        auto data = Game::HeroData::Create(Battle().GenUid(), 101, Vector3());
        Game::HeroData::ConfigArgs args;
        args.Attrs.Set(AttributeType::Attack, attack);
        args.Attrs.Set(AttributeType::AttackRate, 1);
        args.Attrs.Set(AttributeType::Hp, hp);
        data->InitConfig(args);
        return data;
    }
    // AttackRate is left unset here, so the attack depends on the hit: an entry carrying the skill
    // brings a rate of 1, while a hit without one has rate 0 and falls to the minimum.
    static std::shared_ptr<Game::HeroData> WithSkill(int32_t skill, float attack = 10) {
        auto data = Game::HeroData::Create(Battle().GenUid(), 101, Vector3());
        Game::HeroData::ConfigArgs args;
        args.Attrs.Set(AttributeType::Attack, attack);
        args.Attrs.Set(AttributeType::Hp, 100);
        args.SkillList = {{skill, 0}};
        data->InitConfig(args);
        return data;
    }
    QualityHost host;
};

TEST_F(FighterDataBaseTest, AttackRoundsHalfToEvenAndIsAtLeastOne) {
    struct Case { float attack; int32_t expected; };
    // The product is rounded first and clamped afterwards: 0.2 rounds to 0 and is raised to 1, -7
    // is raised to 1 too, and 1e12 stops at the int32 maximum instead of overflowing.
    const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {0.2f, 1}, {-7, 1}, {1e12f, std::numeric_limits<int32_t>::max()}};
    for (const Case& c : cases) EXPECT_EQ(Plain(c.attack)->GetAttack(nullptr), c.expected) << c.attack;
    // A hero's own AttackRate base is 0: without a skill its hit has attack 1.
    EXPECT_EQ(WithSkill(1001)->GetAttack(nullptr), 1);
}

TEST_F(FighterDataBaseTest, AttributesComposeBaseBonusBuffsAndTheHittingSkill) {
    Game::BuffDef attack;
    attack.ID = 9101;
    attack.Type = 3;
    attack.AttrList = std::vector<Game::AttrListClass>{{"Attack", 2}};
    // The row has to be in the config before Get(9101) can hand it to AddBuff below.
    ASSERT_TRUE(Game::BuffConfig::AddRowForTests(attack));
    Game::BuffDef burn;
    burn.ID = 9102;
    burn.Type = 1;
    burn.Damage = 0.2f;
    ASSERT_TRUE(Game::BuffConfig::AddRowForTests(burn));

    auto data = WithSkill(1002);  // row: AttrList Attack 0.5, CriticalRate 10 %, SkillDamageBase 1.8
    // The bonus is given by config id 101 and reaches this record although it was created earlier.
    Battle().AddHeroAttribute(101, AttributeType::Attack, 5);
    Game::SkillData* skill = data->SkillDataList.at(0).get();
    data->AddBuff(Game::BuffConfig::Get(9101), skill);
    EXPECT_FLOAT_EQ(data->GetAttribute(AttributeType::Attack), 17);  // 10 + 5 + 2
    DamageEntry bySkill(skill);
    // The skill's own attack joins the sum before its damage base multiplies the whole: 17.5 x 1.8
    // = 31.5.
    EXPECT_FLOAT_EQ(data->GetAttribute(AttributeType::Attack, &bySkill), (17 + 0.5f) * 1.8f);
    EXPECT_FLOAT_EQ(data->GetAttribute(AttributeType::AttackRate, &bySkill), 1);
    EXPECT_FLOAT_EQ(data->GetAttribute(AttributeType::CriticalRate, &bySkill), 0.1f);
    bySkill.ExtraAttackRate = 1.3f;
    EXPECT_FLOAT_EQ(data->GetAttribute(AttributeType::AttackRate, &bySkill), 1.3f);

    Game::BuffData* dot = data->AddBuff(Game::BuffConfig::Get(9102), skill);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(data->AddBuff(Game::BuffConfig::Get(9102), nullptr), dot);  // the first record stays
    // A damage buff's AttackRate share is (its AttackRate + 1) x Damage, for every read of the
    // carrier; its own hit multiplies the rate by it.
    EXPECT_FLOAT_EQ(data->GetAttribute(AttributeType::AttackRate), 0.2f);
    DamageEntry byBuff(dot);
    // The entry takes its skill from the buff. It is still the first caster's, so the repeated
    // AddBuff with a null skill has overwritten nothing.
    EXPECT_EQ(byBuff.SkillData, skill);
    // The skill brings a rate of 1 on top of the carrier's share of 0.2, and the buff's Damage
    // multiplies the sum: 1.2 x 0.2 = 0.24.
    EXPECT_FLOAT_EQ(data->GetAttribute(AttributeType::AttackRate, &byBuff), (0.2f + 1) * 0.2f);
    EXPECT_TRUE(data->ContainsKindBuff(0));
    data->RemoveBuff(9102);
    EXPECT_EQ(data->GetBuff(9102), nullptr);
}

TEST_F(FighterDataBaseTest, DamageFollowsCriticalsBonusesAndTheTargetsRate) {
    struct Case {
        const char* what;
        float critRate, hitRate, normalRate, bossRate;
        bool boss;
        int32_t damage;
        DamageReport::ReportType type;
    };
    // With attack 10, a critical multiplies by 1 + CriticalDamage, giving 20, and the target's
    // rate by 1 + HitDamageRate: 0.5 gives 15, -1 gives 0, and -3 would give -20 but is held at 0.
    const Case cases[] = {
        {"plain", 0, 0, 0, 0, false, 10, DamageReport::ReportType::Normal},
        {"always critical", 2, 0, 0, 0, false, 20, DamageReport::ReportType::Critical},
        {"takes half more", 0, 0.5f, 0, 0, false, 15, DamageReport::ReportType::Normal},
        {"takes nothing", 0, -1, 0, 0, false, 0, DamageReport::ReportType::Normal},
        {"rate below -1 never heals", 0, -3, 0, 0, false, 0, DamageReport::ReportType::Normal},
        {"normal monster bonus", 0, 0, 0.2f, 1, false, 12, DamageReport::ReportType::Normal},
        {"boss bonus", 0, 0, 0.2f, 1, true, 20, DamageReport::ReportType::Normal},
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto attacker = WithSkill(1001);
        attacker->AddAttributeBase(AttributeType::CriticalRate, c.critRate);
        attacker->AddAttributeBase(AttributeType::CriticalDamage, 1);
        // Both monster bonuses are set in every case and the target's type picks one: 10 x 1.2 =
        // 12 for a normal monster, 10 x 2 = 20 for a boss.
        attacker->AddAttributeBase(AttributeType::NormalMonsterDamageRate, c.normalRate);
        attacker->AddAttributeBase(AttributeType::BossDamageRate, c.bossRate);
        auto target = MakeMonster(Vector3(), 100, c.boss ? 2 : 0);
        target->AddAttributeBase(AttributeType::HitDamageRate, c.hitRate);
        DamageEntry entry(attacker->SkillDataList.at(0).get());
        DamageReport* report = attacker->CalcAttackDamage(*target, entry);
        EXPECT_EQ(report->Damage, c.damage);
        EXPECT_EQ(report->Type, c.type);
    }
    // Only the -3 case has a factor below 0. The -1 case reaches exactly 0 and stays silent.
    EXPECT_EQ(log.CountContaining("would heal; such hits deal 0"), 1);
    // Fixed amounts: 0 is not fixed, anything else deals at least 1.
    auto attacker = WithSkill(1001);
    auto target = MakeMonster(Vector3());
    EXPECT_EQ(attacker->CalcAttackDamage(*target, DamageEntry(-5))->Damage, 1);
    EXPECT_EQ(attacker->CalcAttackDamage(*target, DamageEntry(7))->Damage, 7);
    EXPECT_EQ(attacker->CalcAttackDamage(*target, DamageEntry(0))->Damage, 1);  // computed: attack 1 without skill
}

TEST_F(FighterDataBaseTest, HitPointsShieldAndClamps) {
    struct Case { int32_t shield, hp, hit, shieldAfter, hpAfter; };
    // The shield absorbs first and the rest reaches the hit points: 30 on a shield of 10 takes 20
    // from 100. The smallest int32 is a heal whose negation does not fit in int32, yet it must end
    // at the maximum.
    const Case cases[] = {
        {10, 100, 30, 0, 80}, {10, 100, 5, 5, 100}, {0, 100, 500, 0, 0},
        {0, 50, -20, 0, 70}, {0, 90, -50, 0, 100},
        {90, 100, -30, 100, 100},  // a heal on a standing shield stops at the maximum
        {0, 100, std::numeric_limits<int32_t>::min(), 0, 100},
    };
    for (const Case& c : cases) {
        auto data = Plain(1, 100);
        data->CurShield = c.shield;
        data->CurHp = c.hp;
        data->DecCurHp(c.hit);
        EXPECT_EQ(data->CurShield, c.shieldAfter) << c.hit;
        EXPECT_EQ(data->CurHp, c.hpAfter) << c.hit;
    }
    auto data = Plain(1, 100);
    data->AddCurShield(250);
    EXPECT_EQ(data->CurShield, 100);
    data->CurHp = 40;
    data->AddCurHp(1000);
    EXPECT_TRUE(data->IsFullHp());
}

TEST_F(FighterDataBaseTest, MaximumChangesMoveCurrentHitPointsButNeverKill) {
    auto data = Plain(1, 200);
    data->CurHp = 50;
    // Current hit points move by the same amount as the maximum, not in proportion: 50 of 200
    // becomes 150 of 300, where scaling would give 75.
    data->AddAttributeBase(AttributeType::Hp, 100);
    EXPECT_EQ(data->MaxHp, 300);
    EXPECT_EQ(data->CurHp, 150);
    data->AddAttributeBase(AttributeType::Hp, -100);
    EXPECT_EQ(data->MaxHp, 200);
    EXPECT_EQ(data->CurHp, 50);
    testsupport::LogCapture log;
    // The same shift would leave 50 - 195 = -145, so the current value stops at 1 and the log says
    // so.
    data->AddAttributeBase(AttributeType::Hp, -195);
    EXPECT_EQ(data->MaxHp, 5);
    EXPECT_EQ(data->CurHp, 1);
    EXPECT_EQ(log.CountContaining("keeps 1 hit point"), 1);
}

TEST_F(FighterDataBaseTest, QualityFactorAndCoolDownGuards) {
    testsupport::LogCapture log;
    struct Case { int32_t cfgId, skin; float quality; };
    // Config id 2001 gets no quality factor even with a skin the table covers. Skins 9 and 0 fall
    // outside the table, fall back to 1 and are logged.
    const Case cases[] = {{101, 1, 1}, {101, 3, 1.2f}, {2001, 3, 1}, {101, 9, 1}, {101, 0, 1}};
    for (const Case& c : cases) {
        auto data = Game::HeroData::Create(Battle().GenUid(), c.cfgId, Vector3());
        data->HeroSkin = c.skin;
        EXPECT_FLOAT_EQ(data->GetQualityAdd(), c.quality) << c.cfgId << " skin " << c.skin;
        // The second read must return the same factor without a second warning, which is why four
        // reads of two bad skins log twice.
        EXPECT_FLOAT_EQ(data->GetQualityAdd(), c.quality);
    }
    EXPECT_EQ(log.CountContaining("is outside TowerQualityAdd"), 2);  // once per record

    auto data = WithSkill(1001);  // SkillCd 1.2
    const Game::SkillData& skill = *data->SkillDataList.at(0);
    // The additions accumulate, so the rate runs 1, -1, -2 and the cool-down is 1.2 / (1 + rate)
    // only while that divisor is positive. The two bad reads share one warning.
    data->AddAttributeBase(AttributeType::AttackSpeedRate, 1);
    EXPECT_FLOAT_EQ(data->GetSkillCd(skill), 0.6f);
    data->AddAttributeBase(AttributeType::AttackSpeedRate, -2);  // divisor 0
    EXPECT_FLOAT_EQ(data->GetSkillCd(skill), 1.2f);
    data->AddAttributeBase(AttributeType::AttackSpeedRate, -1);  // divisor -1
    EXPECT_FLOAT_EQ(data->GetSkillCd(skill), 1.2f);
    EXPECT_EQ(log.CountContaining("cool-downs ignore the attack speed"), 1);
}

TEST_F(FighterDataBaseTest, RecordsComeBackFromTheirPoolsEmpty) {
    auto hero = WithSkill(1002);
    hero->AddBuff(Game::BuffConfig::Get(2002), hero->SkillDataList.at(0).get());
    // Kept for comparing addresses only, since the record itself is given up on the next line.
    Game::HeroData* raw = hero.get();
    Game::HeroData::Collect(std::move(hero));
    // Create takes the same memory again, so any skill, buff or attribute left from the first hero
    // would show here. InitConfig is not called, hence the empty lists.
    auto again = Game::HeroData::Create(77, 102, Vector3(1, 0, 2));
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->UnitUid, 77);
    EXPECT_EQ(again->CfgId, 102);
    EXPECT_TRUE(again->SkillDataList.empty());
    EXPECT_TRUE(again->BuffDataList().Empty());
    EXPECT_TRUE(again->BaseAttributes().Empty());
    EXPECT_EQ(again->AttackNum, 0);

    auto monster = MakeMonster(Vector3(6.5f, 0, 1));
    Game::MonsterData* m = monster.get();
    Game::MonsterData::Collect(std::move(monster));
    Game::FighterDataBase::MonsterMoveData move;
    // The record starts at this move position, which the check of Pos below relies on.
    move.MovePosList = {Vector3(3, 0, 2)};
    auto reused = Game::MonsterData::Create(88, 1002, move);
    EXPECT_EQ(reused.get(), m);
    EXPECT_EQ(reused->UnitUid, 88);
    EXPECT_EQ(reused->Pos, Vector3(3, 0, 2));
    EXPECT_TRUE(reused->BaseAttributes().Empty());
}

}  // namespace
