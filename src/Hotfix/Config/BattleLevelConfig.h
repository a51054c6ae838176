// The table "BattleLevel": rows BattleLevelDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/BattleLevelDef.h"

namespace Hotfix {

class BattleLevelConfig : public BaseLib::ConfigTable<BattleLevelConfig, BattleLevelDef> {
public:
    static constexpr const char* kName = "BattleLevel";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
