// The fighter should turn to its new target.
#pragma once

#include "Game/Behaviour/BehaviourConditionBase.h"

namespace Game {

class LookAtTargetCondition final : public BehaviourConditionBase {
public:
    engine::bt::TaskStatus OnUpdate() override { return UpdateAs<LookAtTargetCondition>(); }
    bool Test(const Game::FighterBehaviourData& data) const override { return data.LookAtTarget; }
};

}  // namespace Game
