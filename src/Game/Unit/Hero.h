// The unit of a hero in the column on the left of the lane (the player's own role hero included).
// Its model is "Hero/<ModelRes>.prefab"; it leaves the battle through the battle manager's
// RemoveHero.
#pragma once

#include <string>

#include "Game/Data/HeroData.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

class Hero : public FighterUnit {
public:
    Hero() : FighterUnit(Game::UnitType::Hero) {}

    Game::HeroData* GetHeroData() const { return dynamic_cast<Game::HeroData*>(FighterData()); }

    std::string GetUnitModelPath(const std::string& modelName) override;
    void RemoveByDeath() override;
};

}  // namespace Game
