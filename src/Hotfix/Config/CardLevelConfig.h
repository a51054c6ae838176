// The table "CardLevel": rows CardLevelDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/CardLevelDef.h"

namespace Hotfix {

class CardLevelConfig : public BaseLib::ConfigTable<CardLevelConfig, CardLevelDef> {
public:
    static constexpr const char* kName = "CardLevel";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
