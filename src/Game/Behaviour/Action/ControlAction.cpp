/*
 * Pairs a pause with a resume around a control: OnUpdate only watches the status, so the animation
 * runs on only once OnEnd has been called.
 */
#include "Game/Behaviour/Action/ControlAction.h"

#include "Game/Unit/FighterUnit.h"

namespace Game {

void ControlAction::OnStart() {
    if (FighterUnit* fighter = Fighter()) fighter->PauseAction();
}

engine::bt::TaskStatus ControlAction::OnUpdate() {
    const Game::FighterBehaviourData* data = BehaviourData();
    return data && data->HasControlStatus() ? engine::bt::TaskStatus::Running : engine::bt::TaskStatus::Failure;
}

void ControlAction::OnEnd() {
    if (FighterUnit* fighter = Fighter()) fighter->ResumeAction();
}

}  // namespace Game
