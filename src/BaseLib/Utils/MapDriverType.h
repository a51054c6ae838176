// The kinds of scrolling map layers; a level's map type picks the layers that move (MapDriver).
#pragma once

#include <cstdint>

namespace BaseLib {

enum class MapDriverType : int32_t {
    None = 0,
    Escape = 1,
    Follow = 2,  // moves only for a limited time of battle steps after each reset
};

}  // namespace BaseLib
