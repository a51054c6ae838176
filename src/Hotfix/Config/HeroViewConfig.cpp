/*
 * Gives the table "HeroView" its name, read from the header's kName.
 */
#include "Hotfix/Config/HeroViewConfig.h"

namespace Hotfix {

std::string HeroViewConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
