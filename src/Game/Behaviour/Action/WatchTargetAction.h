// Keeps the hero's target while it lives and stays in reach (the record's attack range, by its
// range type), else drops it; waits while a cast runs, so a cast never loses its target.
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class WatchTargetAction : public BehaviourActionBase {
public:
    engine::bt::TaskStatus OnUpdate() override;
};

}  // namespace Game
