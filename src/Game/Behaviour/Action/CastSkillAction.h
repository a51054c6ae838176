// One cast of the first waiting skill. At its start the cool-down restarts and the skill's action
// is made: at the target (aimed 5 units beyond it) or, without one, straight ahead. A hero plays
// its attack animation, sped up to fit into the cool-down with a tenth to spare (never slowed
// down; the speed is the duration of the animation the hero really plays, times 1.1, over the
// cool-down) and the cast lasts as long as that animation; a monster's cast ends at once.
//
// When the cast ends, or is cut short (death, stun), the skill leaves the waiting list, so it is
// queued again only after its new cool-down. A cool-down of 0 or less plays the animation at its
// own speed (no division by zero).
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class CastSkillAction : public BehaviourActionBase {
public:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;
    void OnEnd() override;

private:
    void Finish();

    float _attackEnd = 0;  // battle time; kept between casts (a monster's cast ends at once)
    bool m_casting = false;
};

}  // namespace Game
