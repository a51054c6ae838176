// The table "Lang_HK" (never registered): rows Lang_HKDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/Lang_HKDef.h"

namespace Hotfix {

class Lang_HKConfig : public BaseLib::ConfigTable<Lang_HKConfig, Lang_HKDef> {
public:
    static constexpr const char* kName = "Lang_HK";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
