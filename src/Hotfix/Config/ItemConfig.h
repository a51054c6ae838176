// The table "Item": rows ItemDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/ItemDef.h"

namespace Hotfix {

class ItemConfig : public BaseLib::ConfigTable<ItemConfig, ItemDef> {
public:
    static constexpr const char* kName = "Item";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
