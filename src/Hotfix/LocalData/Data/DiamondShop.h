// The gem shop of the saved record (shop model).
#pragma once

#include <cstdint>

namespace Hotfix {

struct DiamondShop {
    int32_t serverDay = 0;
    int32_t adsGetTimes = 0;  // gold taken by advertisement on that day

    template <class V>
    void Fields(V& v) {
        v("serverDay", serverDay);
        v("adsGetTimes", adsGetTimes);
    }
};

}  // namespace Hotfix
