/*
 * Turns the fighter anew on each update, so its facing follows a moving target; while there is no
 * target, this task leaves the rotation alone.
 */
#include "Game/Behaviour/Action/FocusTargetAction.h"

#include "Game/Unit/FighterUnit.h"

namespace Game {

engine::bt::TaskStatus FocusTargetAction::OnUpdate() {
    Game::FighterBehaviourData* data = BehaviourData();
    FighterUnit* fighter = Fighter();
    if (!data || !fighter) return engine::bt::TaskStatus::Failure;
    if (FighterUnit* target = data->GetTarget())
        fighter->SetRotation(engine::Quaternion::LookRotation(target->Pos() - fighter->Pos()));
    return engine::bt::TaskStatus::Running;
}

}  // namespace Game
