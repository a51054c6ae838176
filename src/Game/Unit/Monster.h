// The unit of a monster. Its model is "Monster/<ModelRes>.prefab"; it leaves the battle through the
// battle manager's RemoveMonsterByDeath. Its record is used once (the dispose hands none back to the
// record pool).
#pragma once

#include <string>

#include "Game/Data/MonsterData.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

class Monster : public FighterUnit {
public:
    Monster() : FighterUnit(Game::UnitType::Monster) {}

    Game::MonsterData* GetMonsterData() const { return dynamic_cast<Game::MonsterData*>(FighterData()); }
    bool IsBoss() const {
        const FighterDataBase* data = FighterData();
        return data && data->IsBoss();
    }

    std::string GetUnitModelPath(const std::string& modelName) override;
    void RemoveByDeath() override;
};

}  // namespace Game
