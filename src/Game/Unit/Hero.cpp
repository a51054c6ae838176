#include "Game/Unit/Hero.h"

#include "Game/Common/GameResPathUtils.h"
#include "Game/Manager/BattleManager.h"

namespace Game {

std::string Hero::GetUnitModelPath(const std::string& /*modelName*/) {
    return GameResPathUtils::GetHeroPrefab(UnitData ? UnitData->ModelRes : std::string());
}

void Hero::RemoveByDeath() {
    if (const FighterDataBase* data = FighterData()) BattleManager::Instance().RemoveHero(data->UnitUid);
}

}  // namespace Game
