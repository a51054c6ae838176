// One owned hero (an element of TowerData.towerLevels).
#pragma once

#include <cstdint>

namespace Hotfix {

struct TowerLevel {
    int32_t lv = 0;    // hero level
    int32_t id = 0;    // hero id
    int32_t clip = 0;  // hero clips held

    template <class V>
    void Fields(V& v) {
        v("lv", lv);
        v("id", id);
        v("clip", clip);
    }
};

}  // namespace Hotfix
