// Kept in the saved record and passed through unchanged; nothing reads or writes it.
#pragma once

#include <cstdint>

namespace Hotfix {

struct RescueData {
    int64_t openTime = 0;
    int32_t id = 0;
    bool isOpen = false;
    bool isShow = false;

    template <class V>
    void Fields(V& v) {
        v("openTime", openTime);
        v("id", id);
        v("isOpen", isOpen);
        v("isShow", isShow);
    }
};

}  // namespace Hotfix
