// A stun or freeze holds the fighter: its animation pauses while the control lasts and resumes when
// the task ends (also when it is cut short). Fails once no control is left.
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class ControlAction : public BehaviourActionBase {
public:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;
    void OnEnd() override;
};

}  // namespace Game
