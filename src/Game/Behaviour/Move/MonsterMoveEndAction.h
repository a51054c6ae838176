// The end of a monster's path: its death is reported, it loses all its hit points and it is
// removed at once, without a death animation. The removal destroys the tree (the runtime ends that
// tick without it). Never ends.
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class MonsterMoveEndAction : public BehaviourActionBase {
public:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override { return engine::bt::TaskStatus::Running; }
};

}  // namespace Game
