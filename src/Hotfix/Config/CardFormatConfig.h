// The table "CardFormat": rows CardFormatDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/CardFormatDef.h"

namespace Hotfix {

class CardFormatConfig : public BaseLib::ConfigTable<CardFormatConfig, CardFormatDef> {
public:
    static constexpr const char* kName = "CardFormat";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
