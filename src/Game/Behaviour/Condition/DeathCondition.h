// The fighter is dead (no hit points left).
#pragma once

#include "Game/Behaviour/BehaviourConditionBase.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

class DeathCondition final : public BehaviourConditionBase {
public:
    engine::bt::TaskStatus OnUpdate() override { return UpdateAs<DeathCondition>(); }
    bool Test(const Game::FighterBehaviourData& data) const override { return data.Fighter->IsDeath(); }
};

}  // namespace Game
