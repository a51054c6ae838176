// Depth and stencil compare functions as materials take them in their "_ZTest"-style float
// properties (the numeric value is what is stored).
#pragma once

#include <cstdint>

namespace engine {

enum class CompareFunction : int32_t {
    Disabled = 0,
    Never = 1,
    Less = 2,
    Equal = 3,
    LessEqual = 4,
    Greater = 5,
    NotEqual = 6,
    GreaterEqual = 7,
    Always = 8,
};

}  // namespace engine
