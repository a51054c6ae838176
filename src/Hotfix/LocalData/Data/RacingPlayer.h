// One rival of the race (an element of RacingData.players).
#pragma once

#include <cstdint>
#include <string>

namespace Hotfix {

struct RacingPlayer {
    std::string name;   // from the robot-name table
    int32_t time = 0;   // the rival's time from that table
    int32_t spine = 0;  // index of the rival's figure

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("time", time);
        v("spine", spine);
    }
};

}  // namespace Hotfix
