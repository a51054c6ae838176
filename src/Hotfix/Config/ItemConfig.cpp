/*
 * Gives the table "Item" its name, read from the header's kName.
 */
#include "Hotfix/Config/ItemConfig.h"

namespace Hotfix {

std::string ItemConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
