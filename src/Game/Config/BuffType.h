// What a buff does (the Type column of buff rows).
#pragma once

#include <cstdint>

namespace Game {

struct BuffType {
    static constexpr int32_t Damage = 1;
    static constexpr int32_t Vertigo = 2;
    static constexpr int32_t Attribute = 3;
    static constexpr int32_t Frozen = 4;
};

}  // namespace Game
