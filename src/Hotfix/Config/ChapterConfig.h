// The table "Chapter": rows ChapterDef by ID, in file order.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/ChapterDef.h"

namespace Hotfix {

class ChapterConfig : public BaseLib::ConfigTable<ChapterConfig, ChapterDef> {
public:
    static constexpr const char* kName = "Chapter";
    std::string GetConfigName() const override;
};

}  // namespace Hotfix
