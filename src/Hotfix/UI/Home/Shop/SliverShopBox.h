// The silver box of the box shop (see ShopBox): opened for a silver key (item 4) or
// Global.SmallBoxCost gems, and once an hour for a rewarded advertisement. Its countdown shows
// "Free in: " and the time left to the advertisement draw on the server clock (empty once it is
// offered), and the buttons turn as soon as a tick finds the hour over.
#pragma once

#include "Hotfix/UI/Home/Shop/ShopBox.h"

namespace Hotfix {

class SliverShopBox : public ShopBox {
public:
    static constexpr const char* kLayout = "Shop/ShopView_SliverShopBox";
    static constexpr const char* kFreeIn = "Free in: ";
    static const Rules kRules;

    SliverShopBox() : ShopBox(kRules) {}

    // The countdown text `leftMs` before the advertisement draw (empty below zero).
    static std::string FreeTimeText(int64_t leftMs);

protected:
    void Tick() override;
};

}  // namespace Hotfix
