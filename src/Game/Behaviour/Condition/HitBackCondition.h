// A knock-back waits (its displacement is not zero).
#pragma once

#include "Game/Behaviour/BehaviourConditionBase.h"

namespace Game {

class HitBackCondition final : public BehaviourConditionBase {
public:
    engine::bt::TaskStatus OnUpdate() override { return UpdateAs<HitBackCondition>(); }
    // Asked for every fighter in every tick: the squared length is above zero exactly when the length is.
    bool Test(const Game::FighterBehaviourData& data) const override { return data.HitBackVec.SqrMagnitude() > 0; }
};

}  // namespace Game
