#include "Game/Unit/Monster.h"

#include "Game/Common/GameResPathUtils.h"
#include "Game/Manager/BattleManager.h"

namespace Game {

std::string Monster::GetUnitModelPath(const std::string& modelName) { return GameResPathUtils::GetMonsterPrefab(modelName); }

void Monster::RemoveByDeath() {
    if (const FighterDataBase* data = FighterData()) BattleManager::Instance().RemoveMonsterByDeath(data->UnitUid, Pos());
}

}  // namespace Game
