/*
 * Gives the table "Lang_JPN" its name, read from the header's kName.
 */
#include "Hotfix/Config/Lang_JPNConfig.h"

namespace Hotfix {

std::string Lang_JPNConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
