// The table "SoundVol": rows SoundVolDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/SoundVolDef.h"

namespace Hotfix {

class SoundVolConfig : public BaseLib::ConfigTable<SoundVolConfig, SoundVolDef> {
public:
    static constexpr const char* kName = "SoundVol";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
