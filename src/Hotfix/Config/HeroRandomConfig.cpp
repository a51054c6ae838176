/*
 * Gives the table "HeroRandom" its name, read from the header's kName.
 */
#include "Hotfix/Config/HeroRandomConfig.h"

namespace Hotfix {

std::string HeroRandomConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
