/*
 * Ends a monster that has walked its whole path, in the order report, hit points, removal.
 */
#include "Game/Behaviour/Move/MonsterMoveEndAction.h"

#include "Game/Manager/BattleManager.h"
#include "Game/Unit/FighterUnit.h"

namespace Game {

void MonsterMoveEndAction::OnStart() {
    FighterUnit* fighter = Fighter();
    FighterDataBase* data = fighter ? fighter->FighterData() : nullptr;
    if (!data) return;
    BattleManager::Instance().StartMonsterDeath(data->UnitUid, data->CfgId, fighter->Pos(), false);
    data->DecCurHp(data->CurHp);
    // Must stay last, since the removal destroys this task too.
    fighter->RemoveByDeath();
}

}  // namespace Game
