// The table "MonsterRefresh": rows MonsterRefreshDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/MonsterRefreshDef.h"

namespace Hotfix {

class MonsterRefreshConfig : public BaseLib::ConfigTable<MonsterRefreshConfig, MonsterRefreshDef> {
public:
    static constexpr const char* kName = "MonsterRefresh";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
