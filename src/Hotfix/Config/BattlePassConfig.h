// The table "BattlePass": rows BattlePassDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/BattlePassDef.h"

namespace Hotfix {

class BattlePassConfig : public BaseLib::ConfigTable<BattlePassConfig, BattlePassDef> {
public:
    static constexpr const char* kName = "BattlePass";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
