/*
 * Gives the table "Lang_CN" its name, read from the header's kName.
 */
#include "Hotfix/Config/Lang_CNConfig.h"

namespace Hotfix {

std::string Lang_CNConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
