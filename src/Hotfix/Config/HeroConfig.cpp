/*
 * Gives the table "Hero" its name, read from the header's kName.
 */
#include "Hotfix/Config/HeroConfig.h"

namespace Hotfix {

std::string HeroConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
