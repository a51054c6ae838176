// How BattleUtil::ParseExtra reads the value of an extra (key, value) text pair.
#pragma once

#include <cstdint>

namespace Game {

enum class ExtraType : int32_t { Int = 0, Float = 1, Bool = 2, String = 3 };

}  // namespace Game
