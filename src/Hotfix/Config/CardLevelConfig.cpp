/*
 * Gives the config table its name, "CardLevel", from kName.
 */
#include "Hotfix/Config/CardLevelConfig.h"

namespace Hotfix {

std::string CardLevelConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
