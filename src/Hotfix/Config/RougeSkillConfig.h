// The table "RougeSkill": rows RougeSkillDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/RougeSkillDef.h"

namespace Hotfix {

class RougeSkillConfig : public BaseLib::ConfigTable<RougeSkillConfig, RougeSkillDef> {
public:
    static constexpr const char* kName = "RougeSkill";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
