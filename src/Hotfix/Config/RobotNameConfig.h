// The table "RobotName": rows RobotNameDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/RobotNameDef.h"

namespace Hotfix {

class RobotNameConfig : public BaseLib::ConfigTable<RobotNameConfig, RobotNameDef> {
public:
    static constexpr const char* kName = "RobotName";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
