/*
 * Combines base attributes, buffs and the skill or buff behind a hit into effective values, and
 * turns those into hit points, speeds, cool-downs and damage. InitConfig fills the record; later
 * calculations read through GetAttribute, whose virtual base read lets derived records mix in
 * battle-wide bonuses. MoveSpeed, AttackRange and MaxHp are copies that follow the attributes only
 * when RefreshAttribute runs. CalcAttackDamage just produces a report and leaves the target's hit
 * points to DecCurHp.
 */
#include "Game/Data/FighterDataBase.h"

#include <algorithm>
#include <fmt/format.h>

#include "BaseLib/Utils/Logger.h"
#include "Game/Buff/BuffData.h"
#include "Game/Common/MathUtil.h"
#include "Game/Config/BuffKind.h"
#include "Game/Data/DamageEntry.h"
#include "Game/Data/DamageReport.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Skill/SkillData.h"

namespace Game {

using BaseLib::Logger;

namespace {

// Callers add in 64 bits and narrow here, so 2147483647 + 10 stays at 2147483647 instead of
// overflowing.
int32_t ClampToInt(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

FighterDataBase::FighterDataBase(Game::UnitType type) : UnitDataBase(type) {}

FighterDataBase::~FighterDataBase() = default;

void FighterDataBase::InitConfig(const std::string& modelRes, const std::string& behaviourRes, float scale,
                                 const AttributeMap& attrs, const SkillList* skillList) {
    ModelRes = modelRes;
    BehaviourRes = behaviourRes;
    Scale = scale;
    for (int32_t i = 0; i < attrs.Count(); ++i) {
        AttributeMap::Entry e = attrs.At(i);
        AddAttributeBase(e.type, e.value);
    }
    if (skillList) {
        // Skills are appended, so a reused record must go through ResetData first or it would keep
        // its former skills too.
        for (const auto& [skillId, resIdx] : *skillList) {
            if (skillId <= 0) continue;
            if (auto skill = Game::SkillData::Build(this, skillId, resIdx)) SkillDataList.push_back(std::move(skill));
        }
    }
    CurShield = 0;
    // RefreshAttribute shifts CurHp by the new maximum minus MaxHp. With MaxHp already brought up
    // to date by the adds above, that shift is 0 and the fighter stays at full hit points.
    CurHp = MathUtil::TruncToInt(GetMaxHp());
    RefreshAttribute();
}

void FighterDataBase::AddAttributeBase(AttributeType attributeKey, float value) {
    _attributes.Add(attributeKey, value);
    RefreshAttribute();
}

float FighterDataBase::GetAttributeBase(AttributeType attributeKey, bool /*onlyBase*/) const {
    return _attributes.Get(attributeKey);
}

// Sums the base value and every buff on the fighter, then applies the entry's skill and buff.
// Without an entry the result is the fighter's standing value, which is what the derived fields
// are made from.
float FighterDataBase::GetAttribute(AttributeType type, const DamageEntry* entry) const {
    float v = GetAttributeBase(type, false);
    for (const auto& [id, buff] : _buffData)
        if (buff) v += buff->GetBuffAttribute(type);
    if (!entry) return v;
    if (entry->SkillData) v += entry->SkillData->GetSkillAttribute(type);
    if (entry->BuffData) {
        float b = entry->BuffData->GetBuffAttribute(type);
        if (type == AttributeType::AttackRate) {
            // The dealing buff scales the attack rate instead of adding to it: a rate of 2 with a
            // buff value of 0.25 gives 0.5, and an ExtraAttackRate of 3 makes that 1.5. Returning
            // here keeps the block below from applying the extra rate twice.
            v *= b;
            if (entry->SkillData && entry->ExtraAttackRate != 0) v *= entry->ExtraAttackRate;
            return v;
        }
        v += b;
    }
    if (entry->SkillData) {
        if (type == AttributeType::AttackRate) {
            if (entry->ExtraAttackRate != 0) v *= entry->ExtraAttackRate;
        } else if (type == AttributeType::Attack) {
            // SkillDamageBase scales the finished sum, buffs included: (100 base + 20 buff + 30
            // skill) x 2 = 300.
            if (const SkillDef* def = entry->SkillData->Def) v *= def->SkillDamageBase;
        }
    }
    return v;
}

int32_t FighterDataBase::GetAttack(const DamageEntry* entry) const {
    float p = GetAttribute(AttributeType::Attack, entry) * GetAttribute(AttributeType::AttackRate, entry) *
              GetQualityAdd();
    return std::max(1, MathUtil::RoundToInt(p));
}

float FighterDataBase::GetQualityAdd() const {
    if (CfgId == kRoleHeroCfgId) return 1;
    std::span<const float> table = BattleManager::Instance().Host().TowerQualityAdd();
    // Skin 1 reads entry 0, and an entry of 0.25 becomes the factor 1.25. Subtracting in 64 bits
    // keeps the smallest int32 skin from overflowing.
    const int64_t index = static_cast<int64_t>(HeroSkin) - 1;
    if (index < 0 || index >= static_cast<int64_t>(table.size())) {
        if (!m_loggedQuality) {
            m_loggedQuality = true;
            Logger::LogWarning(fmt::format("FighterDataBase: skin {} of fighter {} (uid {}) is outside TowerQualityAdd "
                                           "({} entries); its quality factor is 1",
                                           HeroSkin, CfgId, UnitUid, table.size()));
        }
        return 1;
    }
    return 1 + table[static_cast<size_t>(index)];
}

// For example, Hp 500, HpRate 0.5 and quality 1.25 give 937.5, which RefreshAttribute stores as
// 937.
float FighterDataBase::GetMaxHp() const {
    return GetAttribute(AttributeType::Hp) * (1 + GetAttribute(AttributeType::HpRate)) * GetQualityAdd();
}

float FighterDataBase::GetMoveSpeed() const {
    return GetAttribute(AttributeType::MoveSpeed) * (1 + GetAttribute(AttributeType::MoveSpeedRate));
}

float FighterDataBase::GetAttackRange() const {
    return GetAttribute(AttributeType::AttackRange) * (1 + GetAttribute(AttributeType::AttackRangeRate));
}

float FighterDataBase::GetSkillCd(const Game::SkillData& skillData) const {
    // A 10 s skill with SkillCdRate -0.5 and AttackSpeedRate 0.25 comes to 5 / 1.25 = 4 s. The
    // negated test on the divisor also catches NaN.
    float cd = skillData.SkillCd * (1 + GetAttribute(AttributeType::SkillCdRate));
    float divisor = 1 + GetAttribute(AttributeType::AttackSpeedRate);
    // An attack speed of -100 % or below would give an infinite or negative cool-down, which
    // would stop or race the casting; the cool-down then ignores the attack speed.
    if (!(divisor > 0)) {
        if (!m_loggedCdDivisor) {
            m_loggedCdDivisor = true;
            Logger::LogWarning(fmt::format("FighterDataBase: attack speed divisor {} of fighter {} (uid {}) is not "
                                           "positive; its cool-downs ignore the attack speed",
                                           divisor, CfgId, UnitUid));
        }
        return cd;
    }
    return cd / divisor;
}

// Keeps the damage already taken when the maximum changes: 80 of 100 becomes 130 of 150. If the
// maximum falls from 100 to 10 instead, 80 - 90 = -10 and the fighter is put back to 1. The alive
// test has to be read before CurHp moves, and MaxHp may be overwritten only after the difference
// is taken.
void FighterDataBase::RefreshAttribute() {
    MoveSpeed = GetMoveSpeed();
    AttackRange = GetAttackRange();
    const int32_t m = MathUtil::TruncToInt(GetMaxHp());
    const bool wasAlive = CurHp > 0;
    CurHp = ClampToInt(static_cast<int64_t>(CurHp) + (static_cast<int64_t>(m) - MaxHp));
    MaxHp = m;
    // Only a hit kills: a maximum that falls below the damage taken leaves the fighter at 1.
    if (wasAlive && CurHp <= 0) {
        Logger::LogWarning(fmt::format("FighterDataBase: the maximum hit points of fighter {} (uid {}) fell to {}; "
                                       "it keeps 1 hit point",
                                       CfgId, UnitUid, m));
        CurHp = 1;
    }
}

// Applies critical, monster and damage-taken factors in turn, cutting to an integer after each. An
// attack of 100 with CriticalDamage 0.5 gives 150, a boss rate of 0.5 gives 225, and a
// damage-taken rate of 0.5 gives 337.5, reported as 337.
DamageReport* FighterDataBase::CalcAttackDamage(FighterDataBase& target, const DamageEntry& entry) {
    // Preset damage skips the attack, the critical roll and all rates; a negative preset is raised
    // to 1.
    if (entry.Damage != 0)
        return DamageReport::GetDamageReport(std::max(1, entry.Damage), DamageReport::ReportType::Normal, DamageSkin);
    int32_t a = GetAttack(&entry);
    bool critical = false;
    // Drawn before the rate is looked at, so a hit that gets here uses one random number even when
    // it cannot be critical.
    const float r = BattleManager::Instance().Random().Value();
    if (r < GetAttribute(AttributeType::CriticalRate, &entry) + entry.ExtraCriticalRate) {
        a = MathUtil::TruncToInt((1 + GetAttribute(AttributeType::CriticalDamage, &entry)) * static_cast<float>(a));
        critical = true;
    }
    if (target.UnitType == Game::UnitType::Monster) {
        float f = GetAttribute(target.IsBoss() ? AttributeType::BossDamageRate : AttributeType::NormalMonsterDamageRate,
                               &entry);
        if (f > 0) a = MathUtil::TruncToInt((1 + f) * static_cast<float>(a));
    }
    // Read without the entry, so the attacker's skill and buff do not leak into the target's own
    // rate. The fire and slow bonuses added below come from the attacker's skill and count only
    // while the target carries a buff of that kind.
    float h = target.GetAttribute(AttributeType::HitDamageRate);
    if (entry.SkillData) {
        float fire = entry.SkillData->GetSkillAttribute(AttributeType::FireBuffDamage);
        if (fire > 0 && target.ContainsKindBuff(BuffKind::Fire)) h += fire;
        float slow = entry.SkillData->GetSkillAttribute(AttributeType::SlowBuffDamage);
        if (slow > 0 && target.ContainsKindBuff(BuffKind::Slow)) h += slow;
    }
    int32_t damage = MathUtil::TruncToInt((1 + h) * static_cast<float>(a));
    // A damage-taken rate below -100 % would turn the hit into a heal; it deals nothing instead.
    if (damage < 0) {
        if (!target.m_loggedHitRate) {
            target.m_loggedHitRate = true;
            Logger::LogWarning(fmt::format("FighterDataBase: damage-taken rate {} of fighter {} (uid {}) would heal; "
                                           "such hits deal 0",
                                           h, target.CfgId, target.UnitUid));
        }
        damage = 0;
    }
    return DamageReport::GetDamageReport(damage,
                                         critical ? DamageReport::ReportType::Critical : DamageReport::ReportType::Normal,
                                         DamageSkin);
}

// The shield absorbs first and only the remainder reaches the hit points: a hit of 50 on a shield
// of 30 costs 20 hit points. With no shield, a negative value heals.
void FighterDataBase::DecCurHp(int32_t decHp) {
    if (CurShield > 0) {
        if (CurShield < decHp) {
            int64_t rest = static_cast<int64_t>(decHp) - CurShield;
            CurShield = 0;
            CurHp = ClampToInt(static_cast<int64_t>(CurHp) - rest);
        } else {
            int64_t shield = static_cast<int64_t>(CurShield) - decHp;
            // A negative hit adds to a standing shield, up to the maximum as AddCurShield does.
            if (shield > MaxHp) {
                Logger::LogWarning(fmt::format("FighterDataBase: a heal of {} would lift the shield of fighter {} (uid {}) "
                                               "past its maximum {}; the shield stops there",
                                               -static_cast<int64_t>(decHp), CfgId, UnitUid, MaxHp));
                shield = std::max<int64_t>(MaxHp, CurShield);
            }
            CurShield = ClampToInt(shield);
        }
    } else {
        CurHp = ClampToInt(static_cast<int64_t>(CurHp) - decHp);
    }
    // The upper bound is lifted to at least 0 because std::clamp is undefined when its upper bound
    // lies below the lower one.
    CurHp = std::clamp(CurHp, 0, std::max(0, MaxHp));
}

void FighterDataBase::AddCurHp(int32_t addHp) {
    CurHp = ClampToInt(std::min<int64_t>(MaxHp, static_cast<int64_t>(CurHp) + addHp));
}

void FighterDataBase::AddCurShield(int32_t add) {
    // The cap is the maximum hit points, whatever CurHp is: a shield of 70 plus 50 on a MaxHp of
    // 100 ends at 100.
    CurShield = ClampToInt(std::min<int64_t>(MaxHp, static_cast<int64_t>(CurShield) + add));
}

// A buff id is held once: adding it again returns the stored buff unchanged and ignores the given
// skill.
Game::BuffData* FighterDataBase::AddBuff(const BuffDef* cfg, Game::SkillData* skillData) {
    if (!cfg) return nullptr;
    if (auto* found = _buffData.Find(cfg->ID)) return found->get();
    std::shared_ptr<Game::BuffData> buff =
        Game::BuffData::ConstructBuffData(cfg, skillData ? skillData->weak_from_this().lock() : nullptr);
    if (!buff) return nullptr;
    // Taken before the move empties the pointer. The map keeps ownership, so callers should not
    // hold the result past RemoveBuff or ResetData.
    Game::BuffData* raw = buff.get();
    _buffData.Set(cfg->ID, std::move(buff));
    return raw;
}

void FighterDataBase::RemoveBuff(int32_t buffId) { _buffData.Erase(buffId); }

bool FighterDataBase::ContainsKindBuff(int32_t buffKind) const {
    // The map is keyed by row id, and rows with different ids can share a kind, so this has to
    // scan.
    for (const auto& [id, buff] : _buffData)
        if (buff && buff->Def && buff->Def->Kind == buffKind) return true;
    return false;
}

Game::BuffData* FighterDataBase::GetBuff(int32_t buffId) const {
    const auto* found = _buffData.Find(buffId);
    return found ? found->get() : nullptr;
}

// Hit points and shield keep their old values here; the next InitConfig sets them. Clearing the
// flags lets the record's next fighter log its own warnings.
void FighterDataBase::ResetData() {
    _attributes.Clear();
    _buffData.Clear();
    SkillDataList.clear();
    UnitUid = 0;
    m_loggedQuality = m_loggedCdDivisor = m_loggedHitRate = false;
}

}  // namespace Game
