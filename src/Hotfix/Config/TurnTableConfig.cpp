/*
 * Gives the table "TurnTable" its name, read from the header's kName.
 */
#include "Hotfix/Config/TurnTableConfig.h"

namespace Hotfix {

std::string TurnTableConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
