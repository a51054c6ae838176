// One owned card (an element of CardData.cardLevels).
#pragma once

#include <cstdint>

namespace Hotfix {

struct CardLevel {
    int32_t lv = 0;  // card level
    int32_t id = 0;  // card id

    template <class V>
    void Fields(V& v) {
        v("lv", lv);
        v("id", id);
    }
};

}  // namespace Hotfix
