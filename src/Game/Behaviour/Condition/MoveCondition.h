// The monster has path points left to walk.
#pragma once

#include "Game/Behaviour/BehaviourConditionBase.h"

namespace Game {

class MoveCondition final : public BehaviourConditionBase {
public:
    engine::bt::TaskStatus OnUpdate() override { return UpdateAs<MoveCondition>(); }
    bool Test(const Game::FighterBehaviourData& data) const override { return !data.MovePosList.empty(); }
};

}  // namespace Game
