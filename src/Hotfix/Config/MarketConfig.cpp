/*
 * Gives the table "Market" its name, read from the header's kName.
 */
#include "Hotfix/Config/MarketConfig.h"

namespace Hotfix {

std::string MarketConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
