#include "Game/Behaviour/Action/HitBackAction.h"

#include <algorithm>

#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

void HitBackAction::OnStart() {
    Game::FighterBehaviourData* data = BehaviourData();
    FighterUnit* fighter = Fighter();
    if (!data || !fighter) return;
    _time = data->HitBackTime;
    _origin = fighter->Pos();
    _step = data->HitBackVec;
    data->ResetHitBack();
}

engine::bt::TaskStatus HitBackAction::OnUpdate() {
    FighterUnit* fighter = Fighter();
    if (!fighter) return engine::bt::TaskStatus::Failure;
    if (_time < 0) {
        // Lands on the full push: the time left is a sum of float steps, which can run out a
        // step before the last position was set.
        fighter->MoveTo(_origin + _step);
        return engine::bt::TaskStatus::Success;
    }
    const float a = std::min(1.0f, 1 - 2 * _time);
    fighter->MoveTo(_origin + _step * a);
    _time -= BattleManager::Instance().StepTime();
    return engine::bt::TaskStatus::Running;
}

}  // namespace Game
