// One row of the buff table "Buff". Fields in file order; the AttrList cell is read only when its
// text is not empty, otherwise it stays unset.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Game/Config/AttrListClass.h"

namespace Game {

struct BuffDef {
    int32_t ID = 0;
    int32_t Type = 0;         // a BuffType value
    int32_t Kind = 0;         // a BuffKind value
    float TriggerRate = 0;    // chance that a hit applies the buff, 0 to 1
    int32_t UnitType = 0;     // 0 the caster, 1 the unit hit, anything else nobody
    float Interval = 0;       // seconds between triggers; 0 triggers once
    float Duration = 0;       // seconds; negative: until removed otherwise
    std::string Effect;       // effect shown while the buff is on; empty for none
    float Damage = 0;         // damage factor of a damage buff
    std::optional<std::vector<AttrListClass>> AttrList;

    bool Parse(std::span<const uint8_t> bytes, int32_t& index);
};

}  // namespace Game
