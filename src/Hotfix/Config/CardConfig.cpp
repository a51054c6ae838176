/*
 * Gives the config table its name, "Card", from kName.
 */
#include "Hotfix/Config/CardConfig.h"

namespace Hotfix {

std::string CardConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
