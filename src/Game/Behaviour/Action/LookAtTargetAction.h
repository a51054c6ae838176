// Turns the fighter to its new target within RotTime (0.01 s of battle time), then clears the
// request and succeeds; the last step puts it on the goal, so the turn arrives also when a battle
// step is longer than RotTime. Without a target it only clears the request.
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"
#include "engine/Math/Math.h"

namespace Game {

class LookAtTargetAction : public BehaviourActionBase {
public:
    static constexpr float RotTime = 0.01f;

    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;

private:
    engine::Quaternion _goal;
    engine::Quaternion _from;
    float _startTime = 0;
};

}  // namespace Game
