/*
 * Gives the table "Lang_EN" its name, read from the header's kName.
 */
#include "Hotfix/Config/Lang_ENConfig.h"

namespace Hotfix {

std::string Lang_ENConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
