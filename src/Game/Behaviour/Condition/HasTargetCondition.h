// The fighter has a target in play.
#pragma once

#include "Game/Behaviour/BehaviourConditionBase.h"

namespace Game {

class HasTargetCondition final : public BehaviourConditionBase {
public:
    engine::bt::TaskStatus OnUpdate() override { return UpdateAs<HasTargetCondition>(); }
    bool Test(const Game::FighterBehaviourData& data) const override { return data.GetTarget() != nullptr; }
};

}  // namespace Game
