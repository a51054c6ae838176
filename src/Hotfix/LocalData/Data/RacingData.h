// The race state of the saved record (user model).
#pragma once

#include <cstdint>
#include <vector>

#include "Hotfix/LocalData/Data/RacingPlayer.h"

namespace Hotfix {

struct RacingData {
    int64_t openTime = 0;  // server second the race started; 0: no race
    int64_t endTime = 0;   // server second the race was decided early; not above openTime: not decided
    int32_t level = 0;     // race levels completed, 0 to 5
    std::vector<RacingPlayer> players;  // the four rivals, shuffled

    template <class V>
    void Fields(V& v) {
        v("openTime", openTime);
        v("endTime", endTime);
        v("level", level);
        v("players", players);
    }
};

}  // namespace Hotfix
