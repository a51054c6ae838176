/*
 * Gives the table "Rewards" its name, read from the header's kName.
 */
#include "Hotfix/Config/RewardsConfig.h"

namespace Hotfix {

std::string RewardsConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
