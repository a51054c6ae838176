// The progress of one chapter in the saved record (an element of UserData.levels).
#pragma once

#include <cstdint>
#include <vector>

namespace Hotfix {

struct Levels {
    int32_t id = 0;                // chapter id
    std::vector<int32_t> claimed;  // holds 0 once the chapter box has been claimed
    int32_t times = 0;             // battles started in this chapter
    float best = 0;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("claimed", claimed);
        v("times", times);
        v("best", best);
    }
};

}  // namespace Hotfix
