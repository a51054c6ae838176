// The shape of a distance test of the target queries (BattleManager::GetFightUnitDistance). A
// unit's nearest hit point must lie:
//   Circle  anywhere (plain distance)
//   Height  within 0.6 of the position along x (the position's column)
//   Width   within 0.6 of the position along z (the position's lane)
//   Cross   within 0.6 along x or within 0.6 along z
#pragma once

#include <cstdint>

namespace Game {

enum class RangeType : int32_t { Circle = 0, Height = 1, Width = 2, Cross = 3 };

}  // namespace Game
