// Base of action tasks: tasks that do something and may run over several ticks.
#pragma once

#include "engine/BehaviourTree/Task.h"

namespace engine::bt {

class Action : public Task {};

}  // namespace engine::bt
