// The hero looks for a target (Hero::SearchAttackTarget) every tick while it idles: found, it
// becomes the target, the hero is asked to turn to it and the task succeeds. A hero that had a
// target and finds none turns back to its rest rotation one battle second later, once; a hero
// that never had one never turns.
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class HeroSearchTargetAction : public BehaviourActionBase {
public:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;

private:
    // -2: a target was found last; > 0: the battle time to turn back at; -1: turned back; 0: never
    // had a target. Kept between runs of the task.
    float _resetTime = 0;
};

}  // namespace Game
