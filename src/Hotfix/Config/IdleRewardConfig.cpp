/*
 * Gives the table "IdleReward" its name, read from the header's kName.
 */
#include "Hotfix/Config/IdleRewardConfig.h"

namespace Hotfix {

std::string IdleRewardConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
