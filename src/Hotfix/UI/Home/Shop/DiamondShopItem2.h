// The gem shop's second cell: 800 gold for 50 gems, without a limit (see DiamondShopGoldItem).
#pragma once

#include "Hotfix/UI/Home/Shop/DiamondShopGoldItem.h"

namespace Hotfix {

class DiamondShopItem2 : public DiamondShopGoldItem {
public:
    static constexpr const char* kLayout = "Shop/ShopView_DiamondShopItem2";
    static constexpr int32_t Cost = 50;

    DiamondShopItem2() : DiamondShopGoldItem(kLayout, Cost, 800, 2) {}
};

}  // namespace Hotfix
