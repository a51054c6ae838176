// The box shop, second section of the shop page: the silver box (SliverShopBox) and the gold box
// (GoldShopBox), which show and hide with the page.
#pragma once

#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

class GoldShopBox;
class SliverShopBox;

class BoxShopView : public UIBaseView {
public:
    static constexpr const char* kLayout = "Shop/ShopView_BoxShopView";
    static constexpr const char* kSliverPath = "SliverShopBox";
    static constexpr const char* kGoldPath = "GoldShopBox";

    BoxShopView() : UIBaseView(kLayout) {}

    static std::vector<BindingRow> LayoutRows();

    SliverShopBox* Sliver() const { return _sliverShopBox; }
    GoldShopBox* Gold() const { return _goldShopBox; }

protected:
    void ParseComponent() override;

private:
    SliverShopBox* _sliverShopBox = nullptr;
    GoldShopBox* _goldShopBox = nullptr;
};

}  // namespace Hotfix
