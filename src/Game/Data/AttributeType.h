// The battle's attribute model: 77 named float attributes. Each name is also the text key under
// which configuration rows name the attribute (BattleUtil::GetAttributeType reads them); the values
// are fixed, since tables and saved choices refer to them.
#pragma once

#include <cstdint>
#include <string_view>

namespace Game {

enum class AttributeType : int32_t {
    Attack = 0,
    AttackRate,
    AttackRateAdd,
    AttackRateAddNum,
    AttackSpeedRate,
    AttackRange,
    AttackRangeRate,
    AttackDoubleRate,
    DoubleDamage,
    AttackAoe,
    Hp = 10,
    HpRate,
    CriticalRate,
    CriticalDamage,
    MoveSpeed,
    MoveSpeedRate,
    CoinRate,
    CornFrenzy,
    SettleGoldAdd,
    SkillTime,
    SkillCd = 20,
    SkillCdRate,
    DamageRadius,
    DamageRadiusRate,
    DamageCount,
    DamageCountRate,
    DamageTimeRate,
    VerticalDamage,
    DamageKeep,
    FullHpDamageRate,
    BigMineNum = 30,
    LaserCount,
    LaserHitDamage,
    LaserThrough,
    BulletJumpNum,
    BulletSalvoNum,
    BulletSpace,
    BulletScatterNum,
    BulletThroughCount,
    BulletScale,
    BulletTime = 40,
    SplitBullet,
    BulletTimeRate,
    HitBackDistance,
    NeedChangeTarget,
    AddBuff,
    RemoveBuff,
    ReplaceAttackNum,
    ReplaceSkin,
    ReplaceSkinAttackRate,
    HeroSkin = 50,
    MineExtraTime,
    FanAngle,
    FanAngleDelta,
    FlyTimeAddAttack,
    DeathAddNum,
    AddUnit,
    KeepJump,
    AxeBack,
    AddExpRate,
    LavaCritical = 60,
    HpRecoverRate,
    SkillDelayTime,
    RandomAngle,
    HasCriticalEffect,
    DamageDefenseRate,
    AddExtraUnit,
    SelectUnitRogue,
    AddDoubleDoor,
    AirShipBulletInterval,
    BossDamageRate = 70,
    NormalMonsterDamageRate,
    HitDamageRate,
    FireBuffDamage,
    SlowBuffDamage,
    BuffPoisonDamage,
    Undefined = 76,
};

inline constexpr int32_t kAttributeTypeCount = 77;

// The declared name of the attribute ("AttackRate"); "Undefined" for a value outside the range.
std::string_view AttributeTypeName(AttributeType type);
// True for the values 0 to 76.
inline bool IsAttributeType(int32_t value) { return value >= 0 && value < kAttributeTypeCount; }

}  // namespace Game
