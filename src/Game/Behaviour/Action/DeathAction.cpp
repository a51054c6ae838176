/*
 * Schedules the removal of a dead fighter and starts what is seen until then. OnStart sets a
 * removal time and, for a monster, replaces it by kind; OnUpdate waits until the battle clock has
 * passed it and then has the fighter removed.
 */
#include "Game/Behaviour/Action/DeathAction.h"

#include "Game/Behaviour/Action/MonsterDeathAnimation.h"
#include "Game/Data/MonsterData.h"
#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

void DeathAction::OnStart() {
    FighterUnit* fighter = Fighter();
    BattleManager& battle = BattleManager::Instance();
    const float now = battle.GetBattleTime();
    // Set ahead of the early returns, so a fighter that is no monster, or has no MonsterData, is
    // removed as well.
    _deathTime = now + 0.02f;
    if (!fighter || fighter->UnitType != Game::UnitType::Monster) return;
    auto* data = dynamic_cast<Game::MonsterData*>(fighter->FighterData());
    if (!data) return;
    const engine::Vector3 pos = fighter->Pos();
    battle.StartMonsterDeath(data->UnitUid, data->CfgId, pos, false);
    // A boss returns before the strategy checks, so its StrategyType starts neither a blast nor a
    // split here.
    if (data->IsBoss()) {
        _deathTime = now + 0.94f;
        static const std::string kDeath = "death";
        fighter->PlayAction(kDeath, 1);
        return;
    }
    _deathTime = now + 0.05f;
    if (data->StrategyType == 2) {
        battle.AddMonsterDeathBoom(pos, data->MaxHp);
        MonsterDeathAnimation::PlayOrdinary(*fighter, pos);
    } else if (data->StrategyType == 1) {
        MonsterDeathAnimation::PlaySplit(*fighter, pos, data->CfgHpRate);
    } else {
        MonsterDeathAnimation::PlayOrdinary(*fighter, pos);
    }
}

engine::bt::TaskStatus DeathAction::OnUpdate() {
    FighterUnit* fighter = Fighter();
    if (!fighter) return engine::bt::TaskStatus::Failure;
    if (_deathTime < BattleManager::Instance().GetBattleTime()) {
        // Moves the time out of reach before the call, so the test above cannot hold a second
        // time.
        _deathTime = kRemoved;
        // Disposes the fighter and destroys this tree: nothing of the task is touched after it.
        fighter->RemoveByDeath();
    }
    return engine::bt::TaskStatus::Running;
}

}  // namespace Game
