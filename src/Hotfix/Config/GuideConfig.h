// The table "Guide": rows GuideDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/GuideDef.h"

namespace Hotfix {

class GuideConfig : public BaseLib::ConfigTable<GuideConfig, GuideDef> {
public:
    static constexpr const char* kName = "Guide";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
