/*
 * Gives the table "Lang_HN" its name, read from the header's kName.
 */
#include "Hotfix/Config/Lang_HNConfig.h"

namespace Hotfix {

std::string Lang_HNConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
