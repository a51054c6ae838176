// The table "RoleEquip": rows RoleEquipDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/RoleEquipDef.h"

namespace Hotfix {

class RoleEquipConfig : public BaseLib::ConfigTable<RoleEquipConfig, RoleEquipDef> {
public:
    static constexpr const char* kName = "RoleEquip";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
