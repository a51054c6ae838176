// The table "Market": rows MarketDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/MarketDef.h"

namespace Hotfix {

class MarketConfig : public BaseLib::ConfigTable<MarketConfig, MarketDef> {
public:
    static constexpr const char* kName = "Market";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
