#include "Game/Unit/Wall.h"

#include "Game/Common/GameResPathUtils.h"

namespace Game {

std::string Wall::GetUnitModelPath(const std::string& /*modelName*/) { return GameResPathUtils::GetHeroPrefab("wall"); }

}  // namespace Game
