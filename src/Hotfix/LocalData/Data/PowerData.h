// The energy purchase counters of the saved record.
#pragma once

#include <cstdint>

namespace Hotfix {

struct PowerData {
    int64_t powerTime = -1;    // server time stamped when energy is spent while it still holds -1
    int32_t powerDay = 0;      // server day of the two counters below
    int32_t adsTimes = 0;      // purchases by advertisement on that day
    int32_t diamondTimes = 0;  // purchases with gems on that day

    template <class V>
    void Fields(V& v) {
        v("powerTime", powerTime);
        v("powerDay", powerDay);
        v("adsTimes", adsTimes);
        v("diamondTimes", diamondTimes);
    }
};

}  // namespace Hotfix
