/*
 * Builds a skill from its table row and derives the battle values from it. Build finds the row and
 * the resource record first, then registers buffs and reads attributes, and last runs the two
 * rebuild methods, which can be run again later on the same object. GetSkillAttribute is the
 * skill's own sum, while ReBuildAttributes asks the fighter while it exists and uses that sum only
 * without one.
 */
#include "Game/Skill/SkillData.h"

#include <optional>
#include <string>

#include "BaseLib/Utils/Logger.h"
#include "Game/Common/BattleUtil.h"
#include "Game/Common/MathUtil.h"
#include "Game/Config/SkillConfig.h"
#include "Game/Config/SkillType.h"
#include "Game/Data/DamageEntry.h"
#include "Game/Data/FighterDataBase.h"
#include "Game/Manager/SkillAttributesManager.h"
#include "Game/Manager/SkillResConfigPool.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

using BaseLib::Logger;

std::shared_ptr<SkillData> SkillData::Build(FighterDataBase* fighterData, int32_t skillId, int32_t resIdx) {
    auto skill = std::make_shared<SkillData>();
    // Locking the weak pointer gives an empty result for a record no shared pointer owns yet,
    // where shared_from_this would throw. The skill then computes as one without a fighter.
    if (fighterData)
        skill->_fighterData = std::static_pointer_cast<FighterDataBase>(fighterData->weak_from_this().lock());
    skill->Def = SkillConfig::Get(skillId);
    if (!skill->Def) {
        Logger::LogError("skillDef Error:" + std::to_string(skillId));
        return nullptr;
    }
    const std::string* name = nullptr;
    skill->SkillResConfig = ResConfigOf(skill->Def, resIdx, &name);
    if (!skill->SkillResConfig) {
        Logger::LogError("SkillResConfig Error:" + (name ? *name : std::string()));
        return nullptr;
    }
    // Comes after both checks, so a failed build registers nothing, and before ReBuildBuffs, which
    // reads the active buffs back from the manager.
    if (skill->Def->SkillBuffs)
        for (int32_t id : *skill->Def->SkillBuffs) SkillAttributesManager::Instance().AddSkillBuff(skillId, id);
    BattleUtil::ParseAttrList(skill->_attrs, skill->Def->AttrList, "Skill " + std::to_string(skillId));
    skill->ReBuildAttributes();
    skill->ReBuildBuffs();
    return skill;
}

std::shared_ptr<const Game::SkillResConfig> SkillData::ResConfigOf(const SkillDef* def, int32_t resIdx,
                                                                    const std::string** name) {
    // Static because `*name` may point to it after the return.
    static const std::string kNone;
    const auto* names = def && def->SkillConfigRes ? &*def->SkillConfigRes : nullptr;
    const size_t count = names ? names->size() : 0;
    // With two names, index 1 takes the second, while -1 and 2 both take the first.
    const size_t index = resIdx >= 0 && static_cast<size_t>(resIdx) < count ? static_cast<size_t>(resIdx) : 0;
    const std::string& chosen = count > 0 ? (*names)[index] : kNone;
    if (name) *name = &chosen;
    return SkillResConfigPool::Get(chosen);
}

float SkillData::GetSkillAttribute(AttributeType type) const {
    const int32_t id = Id();
    const SkillAttributesManager& bonuses = SkillAttributesManager::Instance();
    float v = bonuses.GetSkillAttribute(id, type) + _attrs.Get(type);
    // With a summed bonus of 0.2, an AttackRateAdd of 0.1 and an AttackRateAddNum of 3 the result
    // is 0.2 + 1 + 0.3 = 1.5.
    if (type == AttributeType::AttackRate)
        return v + 1 +
               bonuses.GetSkillAttribute(id, AttributeType::AttackRateAdd) *
                   bonuses.GetSkillAttribute(id, AttributeType::AttackRateAddNum);
    return v;
}

void SkillData::ReBuildAttributes() {
    if (!Def) return;
    std::shared_ptr<FighterDataBase> owner = _fighterData.lock();
    const DamageEntry entry(this);
    auto G = [&](AttributeType t) { return owner ? owner->GetAttribute(t, &entry) : GetSkillAttribute(t); };
    // Flat bonuses are added before the rate applies: a row value of 10, a flat -2 and a rate of
    // -0.25 give 8 x 0.75 = 6.
    SkillCd = (Def->SkillCd + G(AttributeType::SkillCd)) * (1 + G(AttributeType::SkillCdRate));
    DamageRadius = (Def->DamageRadius + G(AttributeType::DamageRadius)) * (1 + G(AttributeType::DamageRadiusRate));
    // Truncated after the rate: (3 + 0) x 1.5 = 4.5 becomes 4.
    DamageCount = MathUtil::TruncToInt((static_cast<float>(Def->DamageCount) + G(AttributeType::DamageCount)) *
                                       (1 + G(AttributeType::DamageCountRate)));
    DamageTime = Def->DamageTime * (1 + G(AttributeType::DamageTimeRate));
    // Taken from the skill's own sum even when the fighter exists, unlike the values above.
    LaserCount = MathUtil::TruncToInt(GetSkillAttribute(AttributeType::LaserCount));
    // Must stay last: for IceFire it reads the DamageTime and DamageCount just computed.
    SkillTime = GetSkillTime();
}

void SkillData::ReBuildBuffs() {
    Buffs.clear();
    if (!Def) return;
    // No list from the manager leaves the skill without buffs, as the old ones are cleared
    // already.
    if (std::optional<std::vector<int32_t>> active = SkillAttributesManager::Instance().GetSkillBuffs(Def->ID))
        Buffs = std::move(*active);
}

float SkillData::GetSkillTime() const {
    if (!Def) return 0;
    // Lasts just long enough for its triggers: a burst of 0.5 and 10 intervals of 0.2 give 2.5.
    // The burst time here is the row's, without the attacker's time scale.
    if (Def->SkillType == static_cast<int32_t>(Game::SkillType::IceFire))
        return Def->BurstTime + DamageTime * static_cast<float>(DamageCount);
    return Def->SkillTime + GetSkillAttribute(AttributeType::SkillTime);
}

float SkillData::GetBurstTime(const FighterUnit* attacker) const {
    if (!Def) return 0;
    // A scale of 0.5 halves the wait: 1.2 becomes 0.6.
    return Def->BurstTime * (attacker ? attacker->AttackTimeScale() : 1.0f);
}

int32_t SkillData::GetBurstTimeInt(const FighterUnit* attacker) const {
    // In thousandths, cut and not rounded: 0.5 gives 500.
    return MathUtil::TruncToInt(GetBurstTime(attacker) * 1000);
}

}  // namespace Game
