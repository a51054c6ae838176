/*
 * Gives the table "Rescue" its name, read from the header's kName.
 */
#include "Hotfix/Config/RescueConfig.h"

namespace Hotfix {

std::string RescueConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
