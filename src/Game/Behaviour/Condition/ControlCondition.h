// A stun or a freeze is on the fighter.
#pragma once

#include "Game/Behaviour/BehaviourConditionBase.h"

namespace Game {

class ControlCondition final : public BehaviourConditionBase {
public:
    engine::bt::TaskStatus OnUpdate() override { return UpdateAs<ControlCondition>(); }
    bool Test(const Game::FighterBehaviourData& data) const override { return data.HasControlStatus(); }
};

}  // namespace Game
