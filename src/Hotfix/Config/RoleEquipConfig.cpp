/*
 * Gives the table "RoleEquip" its name, read from the header's kName.
 */
#include "Hotfix/Config/RoleEquipConfig.h"

namespace Hotfix {

std::string RoleEquipConfig::GetConfigName() const { return kName; }

}  // namespace Hotfix
