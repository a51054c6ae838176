/*
 * Gives the table "RobotName" its name, read from the header's kName.
 */
#include "Hotfix/Config/RobotNameConfig.h"

namespace Hotfix {

std::string RobotNameConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
