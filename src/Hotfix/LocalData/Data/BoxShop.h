// The box shop of the saved record (shop model).
#pragma once

#include <cstdint>

namespace Hotfix {

struct BoxShop {
    int64_t sliverFreeTime = 0;  // server time from which the free silver box may be drawn again
    int32_t goldFreeDay = 0;     // server day of the last free gold box

    template <class V>
    void Fields(V& v) {
        v("sliverFreeTime", sliverFreeTime);
        v("goldFreeDay", goldFreeDay);
    }
};

}  // namespace Hotfix
