/*
 * Gives the table "Task" its name, read from the header's kName.
 */
#include "Hotfix/Config/TaskConfig.h"

namespace Hotfix {

std::string TaskConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
