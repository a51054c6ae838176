/*
 * Gives the table "HeroMerge" its name, read from the header's kName.
 */
#include "Hotfix/Config/HeroMergeConfig.h"

namespace Hotfix {

std::string HeroMergeConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
