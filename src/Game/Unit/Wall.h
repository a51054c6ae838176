// The wall unit: a fighter whose model is "Hero/wall.prefab". No battle flow adds one.
#pragma once

#include <string>

#include "Game/Unit/FighterUnit.h"

namespace Game {

class Wall : public FighterUnit {
public:
    Wall() : FighterUnit(Game::UnitType::Wall) {}

    std::string GetUnitModelPath(const std::string& modelName) override;
};

}  // namespace Game
