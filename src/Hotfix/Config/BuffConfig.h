// The table "Buff": rows BuffDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/BuffDef.h"

namespace Hotfix {

class BuffConfig : public BaseLib::ConfigTable<BuffConfig, BuffDef> {
public:
    static constexpr const char* kName = "Buff";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
