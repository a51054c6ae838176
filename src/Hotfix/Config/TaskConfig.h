// The table "Task": rows TaskDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/TaskDef.h"

namespace Hotfix {

class TaskConfig : public BaseLib::ConfigTable<TaskConfig, TaskDef> {
public:
    static constexpr const char* kName = "Task";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
