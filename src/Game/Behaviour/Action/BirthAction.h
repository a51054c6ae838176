// The birth: plays "birth" once and turns the fighter to yaw 180; done when the animation ends
// (at once without one).
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class BirthAction : public BehaviourActionBase {
public:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;

private:
    float _endTime = 0;  // battle time
};

}  // namespace Game
