// Holds until the shared record asks the tree to start over (Reset): then clears the request and
// fails, once.
#pragma once

#include "Game/Behaviour/BehaviourActionBase.h"

namespace Game {

class ResetAction : public BehaviourActionBase {
public:
    engine::bt::TaskStatus OnUpdate() override {
        Game::FighterBehaviourData* data = BehaviourData();
        if (!data) return engine::bt::TaskStatus::Failure;
        if (!data->Reset) return engine::bt::TaskStatus::Running;
        data->Reset = false;
        return engine::bt::TaskStatus::Failure;
    }
};

}  // namespace Game
