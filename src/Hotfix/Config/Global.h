// The one way the game reaches its constants: Global::Def() is row 1 of the table "Global".
//
// The row is looked up on the first use after the tables are loaded and kept; a use that finds no
// row keeps nothing (and logs it once per load), so the next use looks again. Reloading the table
// drops the kept row. Main thread only.
#pragma once

#include <cstdint>

#include "Hotfix/Config/Def/GlobalDef.h"

namespace Hotfix {

class GlobalConfig;

class Global {
public:
    Global() = delete;

    static constexpr int32_t CheckInCumulativeReward = 1;

    // Row 1 of "Global", or nullptr when the table has none.
    static const GlobalDef* Def();

private:
    friend class GlobalConfig;
    // Drops the kept row (the table is being replaced).
    static void Forget();

    static inline const GlobalDef* _globalDef = nullptr;
    static inline bool s_reportedMissing = false;
};

}  // namespace Hotfix
