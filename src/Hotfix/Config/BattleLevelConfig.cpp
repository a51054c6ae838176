/*
 * Gives the config table its name, "BattleLevel", from kName.
 */
#include "Hotfix/Config/BattleLevelConfig.h"

namespace Hotfix {

std::string BattleLevelConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
