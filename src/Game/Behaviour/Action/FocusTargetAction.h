// Keeps the fighter turned to its target while there is one; never ends.
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class FocusTargetAction : public BehaviourActionBase {
public:
    engine::bt::TaskStatus OnUpdate() override;
};

}  // namespace Game
