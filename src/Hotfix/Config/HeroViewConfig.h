// The table "HeroView" (never registered): rows HeroViewDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/HeroViewDef.h"

namespace Hotfix {

class HeroViewConfig : public BaseLib::ConfigTable<HeroViewConfig, HeroViewDef> {
public:
    static constexpr const char* kName = "HeroView";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
