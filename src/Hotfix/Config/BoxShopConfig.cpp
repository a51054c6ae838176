/*
 * Gives the config table its name, "BoxShop", from kName.
 */
#include "Hotfix/Config/BoxShopConfig.h"

namespace Hotfix {

std::string BoxShopConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
