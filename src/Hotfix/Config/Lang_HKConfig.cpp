/*
 * Gives the table "Lang_HK" its name, read from the header's kName.
 */
#include "Hotfix/Config/Lang_HKConfig.h"

namespace Hotfix {

std::string Lang_HKConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
