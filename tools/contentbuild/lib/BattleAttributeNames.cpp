/*
 * Holds one fixed table of attribute names and serves it in two ways: as the whole ordered list,
 * and as a test whether a text is one of its entries.
 */
#include "tools/contentbuild/lib/BattleAttributeNames.h"

#include <algorithm>

namespace contentbuild {

namespace {

// A name's position is its value: "Attack" is 0, "AttackRate" is 1 and "Undefined" is 76.
// Inserting a name in the middle shifts the value of the names after it.
constexpr std::string_view kNames[] = {
    "Attack", "AttackRate", "AttackRateAdd", "AttackRateAddNum", "AttackSpeedRate", "AttackRange", "AttackRangeRate",
    "AttackDoubleRate", "DoubleDamage", "AttackAoe", "Hp", "HpRate", "CriticalRate", "CriticalDamage", "MoveSpeed",
    "MoveSpeedRate", "CoinRate", "CornFrenzy", "SettleGoldAdd", "SkillTime", "SkillCd", "SkillCdRate", "DamageRadius",
    "DamageRadiusRate", "DamageCount", "DamageCountRate", "DamageTimeRate", "VerticalDamage", "DamageKeep",
    "FullHpDamageRate", "BigMineNum", "LaserCount", "LaserHitDamage", "LaserThrough", "BulletJumpNum",
    "BulletSalvoNum", "BulletSpace", "BulletScatterNum", "BulletThroughCount", "BulletScale", "BulletTime",
    "SplitBullet", "BulletTimeRate", "HitBackDistance", "NeedChangeTarget", "AddBuff", "RemoveBuff",
    "ReplaceAttackNum", "ReplaceSkin", "ReplaceSkinAttackRate", "HeroSkin", "MineExtraTime", "FanAngle",
    "FanAngleDelta", "FlyTimeAddAttack", "DeathAddNum", "AddUnit", "KeepJump", "AxeBack", "AddExpRate",
    "LavaCritical", "HpRecoverRate", "SkillDelayTime", "RandomAngle", "HasCriticalEffect", "DamageDefenseRate",
    "AddExtraUnit", "SelectUnitRogue", "AddDoubleDoor", "AirShipBulletInterval", "BossDamageRate",
    "NormalMonsterDamageRate", "HitDamageRate", "FireBuffDamage", "SlowBuffDamage", "BuffPoisonDamage", "Undefined",
};
// Stops the compile when a name is dropped or added; two swapped names keep the count and pass.
static_assert(std::size(kNames) == 77);

}  // namespace

std::span<const std::string_view> BattleAttributeNames() { return kNames; }

bool IsBattleAttributeName(std::string_view name) {
    // Compares whole texts, case included: "Hp" is found, "hp" is not. "Undefined" counts as a
    // name.
    return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
}

}  // namespace contentbuild
