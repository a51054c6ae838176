// The fighter is dead (no hit points left).
#pragma once

#include "Game/Behaviour/BehaviourConditionBase.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

class DeathCondition : public BehaviourConditionBase {
protected:
    bool Test(const Game::FighterBehaviourData& data) const override { return data.Fighter->IsDeath(); }
};

}  // namespace Game
