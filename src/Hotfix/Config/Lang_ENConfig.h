// The table "Lang_EN" (never registered): rows Lang_ENDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/Lang_ENDef.h"

namespace Hotfix {

class Lang_ENConfig : public BaseLib::ConfigTable<Lang_ENConfig, Lang_ENDef> {
public:
    static constexpr const char* kName = "Lang_EN";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
