// One daily or weekly task of the saved record.
#pragma once

#include <cstdint>

namespace Hotfix {

struct TaskCeil {
    int32_t id = 0;        // task id
    int32_t num = 0;       // target count
    int32_t progress = 0;  // count reached
    bool claim = false;    // reward claimed

    bool IsComplete() const { return progress >= num; }

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("num", num);
        v("progress", progress);
        v("claim", claim);
    }
};

}  // namespace Hotfix
