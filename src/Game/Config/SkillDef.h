// One row of the skill table "Skill". Fields in file order; list and map cells are read only when
// their text is not empty, otherwise they stay unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Game/Config/AttrListClass.h"

namespace Game {

struct SkillDef {
    int32_t ID = 0;
    int32_t SkillType = 0;   // a Game::SkillType value
    int32_t DamageType = 0;  // a Game::DamageType value
    int32_t BulletType = 0;  // 1 to 8 for bullet skills
    std::optional<std::vector<std::string>> SkillConfigRes;  // skill resource record names
    int32_t SkillCdType = 0;  // kept; the battle does not use it
    float SkillTime = 0;
    float SkillCd = 0;
    float BurstTime = 0;
    float SkillDamageBase = 0;
    float DamageTime = 0;
    int32_t DamageCount = 0;
    float DamageRadius = 0;
    float BulletSpeed = 0;
    std::optional<std::vector<int32_t>> SkillBuffs;
    std::optional<std::vector<AttrListClass>> AttrList;

    // Reads one row; false for a row that runs past the data or a cell the JSON reader refuses.
    bool Parse(std::span<const uint8_t> bytes, int32_t& index);
};

}  // namespace Game
