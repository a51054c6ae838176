// The table "Monster": rows MonsterDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/MonsterDef.h"

namespace Hotfix {

class MonsterConfig : public BaseLib::ConfigTable<MonsterConfig, MonsterDef> {
public:
    static constexpr const char* kName = "Monster";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
