// The table "TaskReward": rows TaskRewardDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/TaskRewardDef.h"

namespace Hotfix {

class TaskRewardConfig : public BaseLib::ConfigTable<TaskRewardConfig, TaskRewardDef> {
public:
    static constexpr const char* kName = "TaskReward";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
