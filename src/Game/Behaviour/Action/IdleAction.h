// Plays "idle" (looped) and holds; never ends.
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class IdleAction : public BehaviourActionBase {
public:
    void OnStart() override;
    engine::bt::TaskStatus OnUpdate() override;
};

}  // namespace Game
