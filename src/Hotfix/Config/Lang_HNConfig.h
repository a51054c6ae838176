// The table "Lang_HN" (never registered): rows Lang_HNDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/Lang_HNDef.h"

namespace Hotfix {

class Lang_HNConfig : public BaseLib::ConfigTable<Lang_HNConfig, Lang_HNDef> {
public:
    static constexpr const char* kName = "Lang_HN";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
