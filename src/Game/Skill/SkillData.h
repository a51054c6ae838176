// One skill of one fighter: its table row, the resource record chosen for the fighter's skin, the
// values the battle uses (cool-down, radius, damage count and interval, skill time, laser count),
// the buffs it currently carries and the damage it dealt. The values combine the row with the
// fighter's attributes and the skill's bonuses of the running battle (SkillAttributesManager);
// ReBuildAttributes and ReBuildBuffs recompute them whenever such a bonus changes.
//
// Ownership: the fighter's record holds its skills; actions, bullets and buffs share them, so a
// skill outlives its fighter while they need it. The fighter is known weakly: a skill whose
// fighter is gone computes its values from the row and its bonuses alone.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Game/Config/SkillDef.h"
#include "Game/Data/AttributeMap.h"
#include "Game/Skill/SkillResConfig.h"

namespace Game {

class FighterDataBase;
class FighterUnit;

class SkillData : public std::enable_shared_from_this<SkillData> {
public:
    struct MemoryData {
        int64_t CastDamage = 0;  // damage dealt with this skill in the current battle
    };

    const SkillDef* Def = nullptr;
    // Replaced for good by the resource swap of bullet and laser actions.
    std::shared_ptr<const Game::SkillResConfig> SkillResConfig;
    std::vector<int32_t> Buffs;  // ids of the buffs that hits of this skill apply
    float DamageRadius = 0;
    float SkillCd = 0;  // before the fighter's own speed factors (FighterDataBase::GetSkillCd)
    float SkillTime = 0;
    int32_t LaserCount = 0;
    float DamageTime = 0;
    int32_t DamageCount = 0;
    MemoryData Data;

    // An empty record: no row, no attributes.
    SkillData() = default;
    SkillData(const SkillData&) = delete;
    SkillData& operator=(const SkillData&) = delete;

    // The skill `skillId` of the fighter, with the resource record of index `resIdx` (the first
    // one when the row names fewer). Registers the row's buffs with the skill attributes manager,
    // reads the row's attributes and computes the values. nullptr, logged, when no row has the id
    // ("skillDef Error:" + id) or the chosen record is missing ("SkillResConfig Error:" + name):
    // such a skill could not be cast, so the fighter goes without it.
    static std::shared_ptr<SkillData> Build(FighterDataBase* fighterData, int32_t skillId, int32_t resIdx);
    // The resource record Build picks for `resIdx` of the row (the first one when the row names
    // fewer), or nullptr when it is not loaded; *name (when given) is set to the record's name.
    static std::shared_ptr<const Game::SkillResConfig> ResConfigOf(const SkillDef* def, int32_t resIdx,
                                                                   const std::string** name = nullptr);

    int32_t Id() const { return Def ? Def->ID : 0; }
    int32_t GetSkillType() const { return Def ? Def->SkillType : 0; }
    int32_t GetDamageType() const { return Def ? Def->DamageType : 0; }
    FighterDataBase* FighterData() const { return _fighterData.lock().get(); }

    // The skill's bonus for `type` from the manager plus its own attributes; for AttackRate also
    // 1 + AttackRateAdd x AttackRateAddNum (both from the manager).
    float GetSkillAttribute(AttributeType type) const;
    void AddSkillAttribute(AttributeType type, float value) { _attrs.Add(type, value); }
    void ReBuildAttributes();
    void ReBuildBuffs();

    float GetSkillTime() const;
    // The row's burst time times the attacker's attack time scale (1 without an attacker).
    float GetBurstTime(const FighterUnit* attacker) const;
    int32_t GetBurstTimeInt(const FighterUnit* attacker) const;
    void AddCastDamage(int32_t damage) { Data.CastDamage += damage; }

private:
    std::weak_ptr<FighterDataBase> _fighterData;
    AttributeMap _attrs;
};

}  // namespace Game
