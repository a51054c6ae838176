// The family of a buff (the Kind column of buff rows), asked for by damage rules and the freeze.
#pragma once

#include <cstdint>

namespace Game {

struct BuffKind {
    static constexpr int32_t Fire = 1;
    static constexpr int32_t Slow = 2;
    static constexpr int32_t Poison = 3;
    static constexpr int32_t AddDamage = 4;
};

}  // namespace Game
