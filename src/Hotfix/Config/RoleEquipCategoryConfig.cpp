/*
 * Gives the table "RoleEquipCategory" its name, read from the header's kName.
 */
#include "Hotfix/Config/RoleEquipCategoryConfig.h"

namespace Hotfix {

std::string RoleEquipCategoryConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
