// Counts the fighter's cool-downs down by the battle step times the heroes' rapid-fire factor; a
// skill whose time ran out waits in CastSkillList (its entry then holds the largest float). Skills
// ready in one step are queued in the order of the cool-down map. Never ends; it sits in a
// parallel beside the decision branch.
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class SkillCdAction : public BehaviourActionBase {
public:
    // Hot path (every fighter, every step): no allocation.
    engine::bt::TaskStatus OnUpdate() override;
};

}  // namespace Game
