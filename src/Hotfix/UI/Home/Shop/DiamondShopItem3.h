// The gem shop's third cell: 4000 gold for 200 gems, without a limit (see DiamondShopGoldItem).
#pragma once

#include "Hotfix/UI/Home/Shop/DiamondShopGoldItem.h"

namespace Hotfix {

class DiamondShopItem3 : public DiamondShopGoldItem {
public:
    static constexpr const char* kLayout = "Shop/ShopView_DiamondShopItem3";
    static constexpr int32_t Cost = 200;

    DiamondShopItem3() : DiamondShopGoldItem(kLayout, Cost, 4000, 3) {}
};

}  // namespace Hotfix
