// The table "HeroRandom" (never registered): rows HeroRandomDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/HeroRandomDef.h"

namespace Hotfix {

class HeroRandomConfig : public BaseLib::ConfigTable<HeroRandomConfig, HeroRandomDef> {
public:
    static constexpr const char* kName = "HeroRandom";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
