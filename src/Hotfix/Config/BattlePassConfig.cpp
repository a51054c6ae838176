/*
 * Gives the config table its name, "BattlePass", from kName.
 */
#include "Hotfix/Config/BattlePassConfig.h"

namespace Hotfix {

std::string BattlePassConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
