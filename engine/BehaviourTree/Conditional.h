// Base of conditional tasks: a test answered Success or Failure in one update. Conditionals under a
// composite with an abort type are re-evaluated while the branches they guard run.
#pragma once

#include "engine/BehaviourTree/Task.h"

namespace engine::bt {

class Conditional : public Task {
public:
    bool IsConditional() const final { return true; }
};

}  // namespace engine::bt
