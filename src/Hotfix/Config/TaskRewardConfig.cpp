/*
 * Gives the table "TaskReward" its name, read from the header's kName.
 */
#include "Hotfix/Config/TaskRewardConfig.h"

namespace Hotfix {

std::string TaskRewardConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
