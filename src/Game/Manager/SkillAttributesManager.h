// The per-skill changes of the running battle, keyed by skill id so that every hero carrying the
// skill sees them: attribute additions (rogue choices, the role's quality), the skill's buffs
// (true = active, false = taken away) and attribute additions per buff id. After every change of a
// skill it asks the battle manager to rebuild that skill on all live heroes.
//
// The tables always exist: empty before the first battle and after Dispose, filled between Init and
// Dispose, so a read at any time is safe. A buff taken away stays taken away for the rest of the
// battle: AddSkillBuff never turns an entry back on, also for heroes that join later.
//
// A single instance. Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "BaseLib/Module/SingleInstance.h"
#include "Game/Common/OrderedMap.h"
#include "Game/Data/AttributeMap.h"

namespace Game {

class SkillAttributesManager : public BaseLib::SingleInstance<SkillAttributesManager> {
    friend class BaseLib::SingleInstance<SkillAttributesManager>;

public:
    // Empties every table (earlier content is dropped).
    void Init();
    void Dispose();

    // _skillAttributes[skillId][type] += value, then the skill is rebuilt on the live heroes.
    void AddSkillAttribute(int32_t skillId, AttributeType type, float value);
    // The sum over the members of a combined tower registered under skillId, else the plain entry; 0
    // when absent.
    float GetSkillAttribute(int32_t skillId, AttributeType type) const;
    // Removes `type` from the attributes of every skill.
    void ClearAttribute(AttributeType type);

    // Adds `buff` as active unless the skill's table has it (active or taken away); then rebuilds.
    void AddSkillBuff(int32_t skillId, int32_t buff);
    // Marks `buff` taken away (creating the skill's table when absent); a table without the buff is
    // left as it is. Then rebuilds.
    void RemoveSkillBuff(int32_t skillId, int32_t buff);
    // The active buff ids in the order they were first registered; nullopt when the skill has no
    // buff table.
    std::optional<std::vector<int32_t>> GetSkillBuffs(int32_t skillId) const;

    void AddAttributeToBuff(int32_t buffId, AttributeType attr, float value);
    // The additions of the buff id, or nullptr.
    const AttributeMap* GetBuffAttributeList(int32_t buffId) const;
    // True and the value when both entries exist; false with 0 otherwise.
    bool GetBuffAttribute(int32_t buffId, AttributeType attr, float& value) const;

private:
    SkillAttributesManager() = default;

    OrderedMap<int32_t, AttributeMap> _skillAttributes;
    OrderedMap<int32_t, OrderedMap<int32_t, bool>> _skillBuffs;
    OrderedMap<int32_t, AttributeMap> _buffAttributes;
};

}  // namespace Game
