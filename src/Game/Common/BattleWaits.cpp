/*
 * The wait tests both pause sources again each frame, so clearing one while the other holds does
 * not end it.
 */
#include "Game/Common/BattleWaits.h"

#include "Game/Manager/BattleManager.h"
#include "engine/Routines/Routines.h"

namespace Game {

bool BattleWaits::RunPaused() {
    BattleManager& battle = BattleManager::Instance();
    return battle.IsPause || battle.Host().IsRunPaused();
}

engine::Task<> BattleWaits::WhilePaused() {
    while (RunPaused()) co_await engine::NextFrame();
}

}  // namespace Game
