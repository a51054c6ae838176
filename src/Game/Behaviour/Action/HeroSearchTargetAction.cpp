#include "Game/Behaviour/Action/HeroSearchTargetAction.h"

#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

void HeroSearchTargetAction::OnStart() {
    static const std::string kIdle = "idle";
    if (FighterUnit* fighter = Fighter()) fighter->PlayAction(kIdle, 1);
}

// Runs every tick of a hero without target: the search is one range query into the battle's
// scratch list, no allocation.
engine::bt::TaskStatus HeroSearchTargetAction::OnUpdate() {
    Game::FighterBehaviourData* data = BehaviourData();
    FighterUnit* fighter = Fighter();
    if (!data || !fighter) return engine::bt::TaskStatus::Failure;
    if (FighterUnit* target = fighter->SearchAttackTarget(nullptr)) {
        _resetTime = -2;
        data->SetTarget(target);
        data->LookAtTarget = true;
        return engine::bt::TaskStatus::Success;
    }
    const float now = BattleManager::Instance().GetBattleTime();
    if (_resetTime < -1) _resetTime = now + 1;
    if (_resetTime > 0 && _resetTime < now) {
        _resetTime = -1;
        fighter->SetRotation(engine::Quaternion::Identity());
    }
    return engine::bt::TaskStatus::Running;
}

}  // namespace Game
