// The table "Rewards": rows RewardsDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/RewardsDef.h"

namespace Hotfix {

class RewardsConfig : public BaseLib::ConfigTable<RewardsConfig, RewardsDef> {
public:
    static constexpr const char* kName = "Rewards";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
