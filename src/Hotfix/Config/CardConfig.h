// The table "Card": rows CardDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/CardDef.h"

namespace Hotfix {

class CardConfig : public BaseLib::ConfigTable<CardConfig, CardDef> {
public:
    static constexpr const char* kName = "Card";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
