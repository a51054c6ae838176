/*
 * Times the birth by the battle clock: OnStart stores the moment the animation will be over, and
 * OnUpdate compares the clock with it.
 */
#include "Game/Behaviour/Action/BirthAction.h"

#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

void BirthAction::OnStart() {
    FighterUnit* fighter = Fighter();
    if (!fighter) return;
    static const std::string kBirth = "birth";
    // The result of PlayAction serves as the duration; with 0 the first OnUpdate can already
    // succeed.
    _endTime = BattleManager::Instance().GetBattleTime() + fighter->PlayAction(kBirth, 1);
    fighter->SetRotation(engine::Quaternion::AngleAxis(180, engine::Vector3::Up()));
}

engine::bt::TaskStatus BirthAction::OnUpdate() {
    if (!Fighter()) return engine::bt::TaskStatus::Failure;
    return BattleManager::Instance().GetBattleTime() < _endTime ? engine::bt::TaskStatus::Running
                                                                : engine::bt::TaskStatus::Success;
}

}  // namespace Game
