// The record of one buff on one unit: its table row, the skill whose hit applied it (kept from the
// first application) and its attributes (the row's AttrList plus the buff id's additions of the
// skill attributes manager). A unit's fighter record holds one per buff id.
//
// Main thread only.
#pragma once

#include <memory>

#include "Game/Config/BuffDef.h"
#include "Game/Data/AttributeMap.h"

namespace Game {

class SkillData;
class FighterUnit;

class BuffData {
public:
    const BuffDef* Def = nullptr;

    // A record (from the pool when it holds one), initialised with InitBuff; nullptr when `def` is
    // null ("BuffData.InitBuff() => buff配置找不到").
    static std::shared_ptr<BuffData> ConstructBuffData(const BuffDef* def, std::shared_ptr<Game::SkillData> skillData);
    // Keeps the row and the skill and parses the attributes; false when `def` is null (logged).
    bool InitBuff(const BuffDef* def, std::shared_ptr<Game::SkillData> skillData);
    void ParseAttributes();

    Game::SkillData* GetSkillData() const { return m_skillData.get(); }
    const std::shared_ptr<Game::SkillData>& GetSkillDataPtr() const { return m_skillData; }

    void AddAttribute(AttributeType type, float value) { _attrsDict.Add(type, value); }
    static void AddAttributeToContainer(AttributeType type, float value, AttributeMap& map) { map.Add(type, value); }
    void ModifyBuffAttribute(AttributeType type, float value) { _attrsDict.Set(type, value); }
    // The attribute; for AttackRate on a damage buff (v + 1) x the row's Damage.
    float GetBuffAttribute(AttributeType type) const;
    const AttributeMap& Attributes() const { return _attrsDict; }

    // `other` has the same row.
    bool IsSameEffect(const BuffData* other) const { return other && other->Def == Def; }
    float GetBuffDuration(const FighterUnit* attacker) const;

    static void Collect(std::shared_ptr<BuffData> data);
    void Reset() { Def = nullptr; }
    static void ReleasePool();

private:
    std::shared_ptr<Game::SkillData> m_skillData;
    AttributeMap _attrsDict;
};

}  // namespace Game
