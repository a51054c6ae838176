// Monsters search no targets: always fails.
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class MonsterSearchTargetAction : public BehaviourActionBase {
public:
    engine::bt::TaskStatus OnUpdate() override { return engine::bt::TaskStatus::Failure; }
};

}  // namespace Game
