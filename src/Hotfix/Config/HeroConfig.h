// The table "Hero": rows HeroDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/HeroDef.h"

namespace Hotfix {

class HeroConfig : public BaseLib::ConfigTable<HeroConfig, HeroDef> {
public:
    static constexpr const char* kName = "Hero";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
