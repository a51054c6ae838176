// The gem shop, last section of the shop page: three fixed cells of gold, 300 once a day free and
// then five times for a rewarded advertisement (DiamondShopItem1), 800 for 50 gems
// (DiamondShopItem2) and 4000 for 200 gems (DiamondShopItem3). The cells show with the page.
#pragma once

#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

class DiamondShopItem1;
class DiamondShopItem2;
class DiamondShopItem3;

class DiamondShopView : public UIBaseView {
public:
    static constexpr const char* kLayout = "Shop/ShopView_DiamondShopView";
    static constexpr const char* kItem1Path = "DiamondShopItem1";
    static constexpr const char* kItem2Path = "DiamondShopItem2";
    static constexpr const char* kItem3Path = "DiamondShopItem3";

    DiamondShopView() : UIBaseView(kLayout) {}

    static std::vector<BindingRow> LayoutRows();

    DiamondShopItem1* Item1() const { return _diamondShopItem1; }
    DiamondShopItem2* Item2() const { return _diamondShopItem2; }
    DiamondShopItem3* Item3() const { return _diamondShopItem3; }

protected:
    void ParseComponent() override;

private:
    DiamondShopItem1* _diamondShopItem1 = nullptr;
    DiamondShopItem2* _diamondShopItem2 = nullptr;
    DiamondShopItem3* _diamondShopItem3 = nullptr;
};

}  // namespace Hotfix
