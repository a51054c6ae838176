// A knock-back: takes the waiting displacement and duration (and clears them), then puts the
// fighter at origin + a x displacement with a = min(1, 1 - 2t) of the time t left, counting t down
// by the battle step: a push of 0.5 s moves evenly from the origin to the full displacement.
// Succeeds once the time has run out, on the full displacement.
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
