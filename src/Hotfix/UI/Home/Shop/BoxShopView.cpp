/*
 * Binds the silver and gold boxes as sub-views at fixed paths and lists their layout rows under
 * those same paths; both boxes take their rows from the one binding table of ShopBox.
 */
#include "Hotfix/UI/Home/Shop/BoxShopView.h"

#include "Hotfix/UI/Common/SubViewBinding.h"
#include "Hotfix/UI/Home/Shop/GoldShopBox.h"
#include "Hotfix/UI/Home/Shop/SliverShopBox.h"

namespace Hotfix {

std::vector<BindingRow> BoxShopView::LayoutRows() {
    std::vector<BindingRow> rows;
    AppendSubViewRows(rows, kSliverPath, RowsOf(ShopBox::kBindings));
    AppendSubViewRows(rows, kGoldPath, RowsOf(ShopBox::kBindings));
    return rows;
}

void BoxShopView::ParseComponent() {
    _sliverShopBox = BindSubView<SliverShopBox>(*this, kSliverPath);
    _goldShopBox = BindSubView<GoldShopBox>(*this, kGoldPath);
}

}  // namespace Hotfix
