/*
 * Gives the config table its name, "CardFormat", from kName.
 */
#include "Hotfix/Config/CardFormatConfig.h"

namespace Hotfix {

std::string CardFormatConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
