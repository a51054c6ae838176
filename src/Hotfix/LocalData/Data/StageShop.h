// The stage shop of the saved record (shop model; created by its init when missing).
#pragma once

#include <cstdint>
#include <vector>

#include "Hotfix/Data/Item/ItemData.h"

namespace Hotfix {

struct StageShop {
    std::vector<ItemData> StageRewards;  // the rewards of the stage shop
    int32_t stageRewardsDay = 0;         // server day they belong to
    int32_t stageClaimNum = 0;           // claims on that day

    template <class V>
    void Fields(V& v) {
        v("StageRewards", StageRewards);
        v("stageRewardsDay", stageRewardsDay);
        v("stageClaimNum", stageClaimNum);
    }
};

}  // namespace Hotfix
