// The table "TurnTable": rows TurnTableDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/TurnTableDef.h"

namespace Hotfix {

class TurnTableConfig : public BaseLib::ConfigTable<TurnTableConfig, TurnTableDef> {
public:
    static constexpr const char* kName = "TurnTable";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
