// The table "BoxShop" (never registered): rows BoxShopDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/BoxShopDef.h"

namespace Hotfix {

class BoxShopConfig : public BaseLib::ConfigTable<BoxShopConfig, BoxShopDef> {
public:
    static constexpr const char* kName = "BoxShop";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
