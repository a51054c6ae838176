// The seven-day sign-in of the saved record (sign-in model).
#pragma once

#include <cstdint>
#include <vector>

namespace Hotfix {

struct SignInData {
    int32_t lastSignDay = 0;            // server day of the last sign-in
    int32_t totalSignTimes = 0;         // sign-ins ever made
    std::vector<int32_t> totalClaimed;  // cumulative milestones claimed in the current cycle
    int32_t totalCycles = 0;            // cycles of four milestones completed

    template <class V>
    void Fields(V& v) {
        v("lastSignDay", lastSignDay);
        v("totalSignTimes", totalSignTimes);
        v("totalClaimed", totalClaimed);
        v("totalCycles", totalCycles);
    }
};

}  // namespace Hotfix
