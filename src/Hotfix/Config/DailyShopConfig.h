// The table "DailyShop": rows DailyShopDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/DailyShopDef.h"

namespace Hotfix {

class DailyShopConfig : public BaseLib::ConfigTable<DailyShopConfig, DailyShopDef> {
public:
    static constexpr const char* kName = "DailyShop";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
