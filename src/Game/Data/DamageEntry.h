// Where a damage comes from when a unit deals it: a skill, a buff (with the buff's skill), or a
// fixed amount. A plain value made for each hit on the stack; it refers to the skill and buff
// records, which outlive the hit.
#pragma once

#include <cstdint>

namespace Game {

class SkillData;
class BuffData;

struct DamageEntry {
    Game::SkillData* SkillData = nullptr;  // the skill that causes the damage, or none
    Game::BuffData* BuffData = nullptr;    // the buff that causes it, or none
    int32_t Damage = 0;                    // a fixed amount; 0 = computed from the attributes
    float ExtraAttackRate = 0;             // extra attack factor set by a bullet; 0 = none
    float ExtraCriticalRate = 0;           // added to the critical chance

    DamageEntry() = default;
    explicit DamageEntry(Game::SkillData* skill) : SkillData(skill) {}
    // The buff and the buff's skill.
    explicit DamageEntry(Game::BuffData* buff);
    explicit DamageEntry(int32_t damage) : Damage(damage) {}
};

}  // namespace Game
