// A knock-back: takes the waiting displacement and duration (and clears them), then moves the
// fighter from where it stood along the displacement, all of it in the last half of the duration,
// stepping by the battle step. Succeeds once the duration has run out.
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"
#include "engine/Math/Math.h"

namespace Game {

class HitBackAction : public BehaviourActionBase {
public:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;

private:
    float _time = 0;
    engine::Vector3 _origin;
    engine::Vector3 _step;
};

}  // namespace Game
