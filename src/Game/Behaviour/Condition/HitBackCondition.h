// A knock-back waits (its displacement is not zero).
#pragma once

#include "Game/Behaviour/BehaviourConditionBase.h"

namespace Game {

class HitBackCondition : public BehaviourConditionBase {
protected:
    bool Test(const Game::FighterBehaviourData& data) const override { return data.HitBackVec.Magnitude() > 0; }
};

}  // namespace Game
