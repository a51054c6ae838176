/*
 * Turns an attribute value into its text name by position in a constant table, with a fallback for
 * values outside the range.
 */
#include "Game/Data/AttributeType.h"

#include <array>

namespace Game {

namespace {

// Entry i names the enum value i, so a new attribute needs its name at the same position here: Hp
// is 10 and its name is the eleventh entry. An extra name fails to compile, but a missing one
// compiles and leaves an empty view at the end, which would also become the fallback.
constexpr std::array<std::string_view, kAttributeTypeCount> kNames = {
    "Attack",
    "AttackRate",
    "AttackRateAdd",
    "AttackRateAddNum",
    "AttackSpeedRate",
    "AttackRange",
    "AttackRangeRate",
    "AttackDoubleRate",
    "DoubleDamage",
    "AttackAoe",
    "Hp",
    "HpRate",
    "CriticalRate",
    "CriticalDamage",
    "MoveSpeed",
    "MoveSpeedRate",
    "CoinRate",
    "CornFrenzy",
    "SettleGoldAdd",
    "SkillTime",
    "SkillCd",
    "SkillCdRate",
    "DamageRadius",
    "DamageRadiusRate",
    "DamageCount",
    "DamageCountRate",
    "DamageTimeRate",
    "VerticalDamage",
    "DamageKeep",
    "FullHpDamageRate",
    "BigMineNum",
    "LaserCount",
    "LaserHitDamage",
    "LaserThrough",
    "BulletJumpNum",
    "BulletSalvoNum",
    "BulletSpace",
    "BulletScatterNum",
    "BulletThroughCount",
    "BulletScale",
    "BulletTime",
    "SplitBullet",
    "BulletTimeRate",
    "HitBackDistance",
    "NeedChangeTarget",
    "AddBuff",
    "RemoveBuff",
    "ReplaceAttackNum",
    "ReplaceSkin",
    "ReplaceSkinAttackRate",
    "HeroSkin",
    "MineExtraTime",
    "FanAngle",
    "FanAngleDelta",
    "FlyTimeAddAttack",
    "DeathAddNum",
    "AddUnit",
    "KeepJump",
    "AxeBack",
    "AddExpRate",
    "LavaCritical",
    "HpRecoverRate",
    "SkillDelayTime",
    "RandomAngle",
    "HasCriticalEffect",
    "DamageDefenseRate",
    "AddExtraUnit",
    "SelectUnitRogue",
    "AddDoubleDoor",
    "AirShipBulletInterval",
    "BossDamageRate",
    "NormalMonsterDamageRate",
    "HitDamageRate",
    "FireBuffDamage",
    "SlowBuffDamage",
    "BuffPoisonDamage",
    "Undefined",
};

}  // namespace

std::string_view AttributeTypeName(AttributeType type) {
    const auto i = static_cast<int32_t>(type);
    // The range test comes before the indexing, so 77 or -1 gives the last name. The view refers
    // to a string literal and stays valid for the whole run.
    return IsAttributeType(i) ? kNames[static_cast<size_t>(i)] : kNames.back();
}

}  // namespace Game
