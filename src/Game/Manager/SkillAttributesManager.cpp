/*
 * Keeps the battle's additions in three tables, two keyed by skill id and one by buff id. Adding
 * an attribute to a skill, or adding or removing a skill's buff, writes the table first and calls
 * RefreshHeroSkill last, so a rebuild that reads back through the getters sees the new value.
 */
#include "Game/Manager/SkillAttributesManager.h"

#include "Game/Manager/BattleManager.h"

namespace Game {

void SkillAttributesManager::Init() {
    _skillAttributes.Clear();
    _skillBuffs.Clear();
    _buffAttributes.Clear();
}

void SkillAttributesManager::Dispose() { Init(); }

void SkillAttributesManager::AddSkillAttribute(int32_t skillId, AttributeType type, float value) {
    _skillAttributes[skillId].Add(type, value);
    BattleManager::Instance().RefreshHeroSkill(skillId);
}

float SkillAttributesManager::GetSkillAttribute(int32_t skillId, AttributeType type) const {
    if (const std::vector<int32_t>* members = BattleManager::Instance().GetCombineTower(skillId)) {
        float sum = 0;
        // The id's own plain entry is left out, and skipping it also keeps the recursion from
        // calling itself forever when the list names skillId. Members 7 and 8 with 0.1 and 0.2
        // give 0.3; a member that is itself a combination is summed the same way.
        for (int32_t m : *members)
            if (m != skillId) sum += GetSkillAttribute(m, type);
        return sum;
    }
    const AttributeMap* attrs = _skillAttributes.Find(skillId);
    return attrs ? attrs->Get(type) : 0.0f;
}

void SkillAttributesManager::ClearAttribute(AttributeType type) {
    for (auto& [id, attrs] : _skillAttributes) attrs.Remove(type);
}

void SkillAttributesManager::AddSkillBuff(int32_t skillId, int32_t buff) {
    _skillBuffs[skillId].TryAdd(buff, true);
    BattleManager::Instance().RefreshHeroSkill(skillId);
}

void SkillAttributesManager::RemoveSkillBuff(int32_t skillId, int32_t buff) {
    if (auto* table = _skillBuffs.Find(skillId)) {
        // The entry is switched off, not erased: TryAdd would insert an erased buff again as
        // active.
        if (bool* active = table->Find(buff)) *active = false;
    } else {
        // Records the removal ahead of any add: after removing buff 12 from a skill without a
        // table, a later AddSkillBuff finds the false entry and leaves it, and GetSkillBuffs gives
        // an empty list, not nullopt.
        _skillBuffs[skillId].Set(buff, false);
    }
    BattleManager::Instance().RefreshHeroSkill(skillId);
}

std::optional<std::vector<int32_t>> SkillAttributesManager::GetSkillBuffs(int32_t skillId) const {
    const auto* table = _skillBuffs.Find(skillId);
    if (!table) return std::nullopt;
    std::vector<int32_t> active;
    for (const auto& [id, on] : *table)
        if (on) active.push_back(id);
    return active;
}

void SkillAttributesManager::AddAttributeToBuff(int32_t buffId, AttributeType attr, float value) {
    _buffAttributes[buffId].Add(attr, value);
}

const AttributeMap* SkillAttributesManager::GetBuffAttributeList(int32_t buffId) const {
    return _buffAttributes.Find(buffId);
}

bool SkillAttributesManager::GetBuffAttribute(int32_t buffId, AttributeType attr, float& value) const {
    // Set before the lookup, so an unknown buff id does not leave the caller's old number in
    // place.
    value = 0;
    const AttributeMap* attrs = _buffAttributes.Find(buffId);
    return attrs && attrs->TryGet(attr, value);
}

}  // namespace Game
