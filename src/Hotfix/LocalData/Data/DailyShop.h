// The daily shop of the saved record (shop model).
#pragma once

#include <cstdint>
#include <vector>

#include "Hotfix/Data/Item/ItemData.h"

namespace Hotfix {

struct DailyShop {
    int32_t serverDay = 0;        // server day of the counters and goods
    int32_t diamondGetTimes = 0;  // free gem claims on that day
    int32_t ticketGetTimes = 0;   // reset with the day; nothing else uses it
    std::vector<ItemData> shopItems;  // the day's goods

    template <class V>
    void Fields(V& v) {
        v("serverDay", serverDay);
        v("diamondGetTimes", diamondGetTimes);
        v("ticketGetTimes", ticketGetTimes);
        v("shopItems", shopItems);
    }
};

}  // namespace Hotfix
