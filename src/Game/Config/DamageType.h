// Who a skill hit reaches (the DamageType column of skill rows).
#pragma once

#include <cstdint>

namespace Game {

struct DamageType {
    static constexpr int32_t Point = 1;   // the target alone
    static constexpr int32_t Circle = 2;  // every monster within the skill's damage radius
};

}  // namespace Game
