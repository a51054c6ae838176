// The gold box of the box shop (see ShopBox): opened for a gold key (item 5) or Global.BigBoxCost
// gems, and once per server day for a rewarded advertisement. Its countdown shows "免费倒计时: "
// and the time to the next server day while today's advertisement draw is taken (empty while it is
// offered); when a tick finds the new day, the buttons turn once.
#pragma once

#include "Hotfix/UI/Home/Shop/ShopBox.h"

namespace Hotfix {

class GoldShopBox : public ShopBox {
public:
    static constexpr const char* kLayout = "Shop/ShopView_GoldShopBox";
    static constexpr const char* kFreeIn = "免费倒计时: ";
    static const Rules kRules;

    GoldShopBox() : ShopBox(kRules) {}

protected:
    void Tick() override;
};

}  // namespace Hotfix
