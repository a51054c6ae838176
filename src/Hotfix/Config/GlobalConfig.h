// The table "Global": the game's constants in row 1 (rows GlobalDef by ID). Reached through
// Global::Def, not through Get.
//
// Besides the rows, Deserialize checks what the readers of the constants index without a guard:
// row 1 must be there, ItemUnlockChapter must hold the three booster chapters, and the quality
// weights, the advertisement limits by quality and TowerQualityAdd must not be empty. A file that
// fails these checks fails the table (logged with the table, row and column), so the init stage
// reports it instead of a reader running past a list later. The content build refuses such content
// before it ships; this is the second line.
#pragma once

#include <string>

#include "BaseLib/ConfigHelper/ConfigTable.h"
#include "Hotfix/Config/Def/GlobalDef.h"

namespace Hotfix {

class GlobalConfig : public BaseLib::ConfigTable<GlobalConfig, GlobalDef> {
public:
    static constexpr const char* kName = "Global";
    // Entries of ItemUnlockChapter that the battle screen reads (rapid fire and units, healing,
    // freezing).
    static constexpr size_t kBoosterUnlockEntries = 3;

    std::string GetConfigName() const override;
    bool Deserialize(std::span<const uint8_t> bytes) override;

private:
    bool CheckRowOne();
};

}  // namespace Hotfix
