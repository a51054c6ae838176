/*
 * Gives the table "HeroLevel" its name, read from the header's kName.
 */
#include "Hotfix/Config/HeroLevelConfig.h"

namespace Hotfix {

std::string HeroLevelConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
