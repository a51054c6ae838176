// The kind of a battle unit and of its record.
#pragma once

#include <cstdint>
#include <string_view>

namespace Game {

enum class UnitType : int32_t { Monster = 0, Hero = 1, Bullet = 2, Wall = 3 };

// "Monster", "Hero", "Bullet", "Wall"; the decimal value for anything else.
std::string_view UnitTypeName(UnitType type);

}  // namespace Game
