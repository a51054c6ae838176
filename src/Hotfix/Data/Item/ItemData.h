// One item count: an item id and how many. The unit of every reward, cost and inventory list and of
// the bag of the saved record.
#pragma once

#include <cstdint>

namespace Hotfix {

struct ItemData {
    int32_t CId = 0;  // item id
    int32_t Num = 0;  // count

    ItemData() = default;
    ItemData(int32_t cId, int32_t num) : CId(cId), Num(num) {}
    bool operator==(const ItemData&) const = default;

    // The saved record's keys, in order (see LocalData/RecordJson.h).
    template <class V>
    void Fields(V& v) {
        v("CId", CId);
        v("Num", Num);
    }
};

}  // namespace Hotfix
