/*
 * Turns the fighter by battle time: OnStart fixes both rotations and the start time, and OnUpdate
 * blends between them.
 */
#include "Game/Behaviour/Action/LookAtTargetAction.h"

#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

using engine::Quaternion;

void LookAtTargetAction::OnStart() {
    Game::FighterBehaviourData* data = BehaviourData();
    FighterUnit* fighter = Fighter();
    _startTime = BattleManager::Instance().GetBattleTime();
    if (!data || !fighter) return;
    FighterUnit* target = data->GetTarget();
    _from = fighter->Rotation();
    // The goal is taken once, so a target that moves during the turn is not followed.
    _goal = target ? Quaternion::LookRotation(target->Pos() - fighter->Pos()) : _from;
}

engine::bt::TaskStatus LookAtTargetAction::OnUpdate() {
    Game::FighterBehaviourData* data = BehaviourData();
    FighterUnit* fighter = Fighter();
    if (!data || !fighter) return engine::bt::TaskStatus::Failure;
    const float elapsed = BattleManager::Instance().GetBattleTime() - _startTime;
    if (elapsed > RotTime || !data->GetTarget()) {
        // The turn lands on its goal also when a battle step is longer than the turn.
        if (data->GetTarget()) fighter->SetRotation(_goal);
        // LookAtTargetCondition reads this flag; left set, it would ask for the turn again.
        data->LookAtTarget = false;
        return engine::bt::TaskStatus::Success;
    }
    // Here elapsed is at most RotTime, so the factor cannot pass 1: 0.004 s of 0.01 s gives 0.4.
    fighter->SetRotation(Quaternion::Slerp(_from, _goal, elapsed / RotTime));
    return engine::bt::TaskStatus::Running;
}

}  // namespace Game
