// The table "Lang_JPN" (never registered): rows Lang_JPNDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/Lang_JPNDef.h"

namespace Hotfix {

class Lang_JPNConfig : public BaseLib::ConfigTable<Lang_JPNConfig, Lang_JPNDef> {
public:
    static constexpr const char* kName = "Lang_JPN";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
