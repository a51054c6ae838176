// The table "HeroLevel": rows HeroLevelDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/HeroLevelDef.h"

namespace Hotfix {

class HeroLevelConfig : public BaseLib::ConfigTable<HeroLevelConfig, HeroLevelDef> {
public:
    static constexpr const char* kName = "HeroLevel";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
