// The shops in the saved record (shop model).
#pragma once

#include <optional>

#include "Hotfix/LocalData/Data/BoxShop.h"
#include "Hotfix/LocalData/Data/DailyShop.h"
#include "Hotfix/LocalData/Data/DiamondShop.h"
#include "Hotfix/LocalData/Data/StageShop.h"
#include "Hotfix/LocalData/SerializeData.h"

namespace Hotfix {

class ShopData : public SerializeData {
public:
    DailyShop dailyShop;
    BoxShop boxShop;
    DiamondShop diamondShop;
    std::optional<StageShop> stageShop;  // created by the shop model's init when missing

    template <class V>
    void Fields(V& v) {
        v("dailyShop", dailyShop);
        v("boxShop", boxShop);
        v("diamondShop", diamondShop);
        v("stageShop", stageShop);
    }
};

}  // namespace Hotfix
