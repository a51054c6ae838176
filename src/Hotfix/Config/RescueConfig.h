// The table "Rescue": rows RescueDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/RescueDef.h"

namespace Hotfix {

class RescueConfig : public BaseLib::ConfigTable<RescueConfig, RescueDef> {
public:
    static constexpr const char* kName = "Rescue";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
