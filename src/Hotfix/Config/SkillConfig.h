// The table "Skill": rows SkillDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/SkillDef.h"

namespace Hotfix {

class SkillConfig : public BaseLib::ConfigTable<SkillConfig, SkillDef> {
public:
    static constexpr const char* kName = "Skill";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
