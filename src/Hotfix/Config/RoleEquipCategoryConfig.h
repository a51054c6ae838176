// The table "RoleEquipCategory": rows RoleEquipCategoryDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/RoleEquipCategoryDef.h"

namespace Hotfix {

class RoleEquipCategoryConfig : public BaseLib::ConfigTable<RoleEquipCategoryConfig, RoleEquipCategoryDef> {
public:
    static constexpr const char* kName = "RoleEquipCategory";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
