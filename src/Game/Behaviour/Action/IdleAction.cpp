/*
 * Starts the looped idle animation once on entry, then stays Running for as long as the shared
 * record yields a fighter.
 */
#include "Game/Behaviour/Action/IdleAction.h"

#include "Game/Unit/FighterUnit.h"

namespace Game {

void IdleAction::OnStart() {
    static const std::string kIdle = "idle";
    if (FighterUnit* fighter = Fighter()) fighter->PlayAction(kIdle, 1);
}

engine::bt::TaskStatus IdleAction::OnUpdate() {
    return Fighter() ? engine::bt::TaskStatus::Running : engine::bt::TaskStatus::Failure;
}

}  // namespace Game
