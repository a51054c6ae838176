/*
 * Gives the config table its name, "DailyShop", from kName.
 */
#include "Hotfix/Config/DailyShopConfig.h"

namespace Hotfix {

std::string DailyShopConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
