// The table "Lang_CN" (never registered): rows Lang_CNDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/Lang_CNDef.h"

namespace Hotfix {

class Lang_CNConfig : public BaseLib::ConfigTable<Lang_CNConfig, Lang_CNDef> {
public:
    static constexpr const char* kName = "Lang_CN";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
