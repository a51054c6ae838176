// The heroes in the saved record (hero model).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Hotfix/LocalData/Data/TowerLevel.h"
#include "Hotfix/LocalData/SerializeData.h"

namespace Hotfix {

class TowerData : public SerializeData {
public:
    // heroClipAdList is indexed by hero quality - 1; a day's list holds this many counters.
    static constexpr size_t kClipAdQualities = 3;

    std::vector<TowerLevel> towerLevels;  // the heroes owned
    std::vector<int32_t> towerUnlocks;    // hero ids whose chapter unlock has been announced
    int32_t heroAdsDay = 0;
    int32_t heroAdNum = 0;
    int32_t totalAdNum = 0;
    int32_t heroClipAdsDay = 0;
    std::vector<int32_t> heroClipAdList;

    template <class V>
    void Fields(V& v) {
        v("towerLevels", towerLevels);
        v("towerUnlocks", towerUnlocks);
        v("heroAdsDay", heroAdsDay);
        v("heroAdNum", heroAdNum);
        v("totalAdNum", totalAdNum);
        v("heroClipAdsDay", heroClipAdsDay);
        v("heroClipAdList", heroClipAdList);
    }
};

}  // namespace Hotfix
