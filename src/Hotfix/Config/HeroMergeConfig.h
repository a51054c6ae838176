// The table "HeroMerge" (never registered): rows HeroMergeDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/HeroMergeDef.h"

namespace Hotfix {

class HeroMergeConfig : public BaseLib::ConfigTable<HeroMergeConfig, HeroMergeDef> {
public:
    static constexpr const char* kName = "HeroMerge";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
