// The table "IdleReward": rows IdleRewardDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/IdleRewardDef.h"

namespace Hotfix {

class IdleRewardConfig : public BaseLib::ConfigTable<IdleRewardConfig, IdleRewardDef> {
public:
    static constexpr const char* kName = "IdleReward";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
