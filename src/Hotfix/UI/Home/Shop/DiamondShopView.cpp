/*
 * Binds three fixed cells to their paths and lists the layout they expect. Drawing and buying are
 * left to the cells themselves.
 */
#include "Hotfix/UI/Home/Shop/DiamondShopView.h"

#include "Hotfix/UI/Common/SubViewBinding.h"
#include "Hotfix/UI/Home/Shop/DiamondShopItem1.h"
#include "Hotfix/UI/Home/Shop/DiamondShopItem2.h"
#include "Hotfix/UI/Home/Shop/DiamondShopItem3.h"

namespace Hotfix {

std::vector<BindingRow> DiamondShopView::LayoutRows() {
    std::vector<BindingRow> rows;
    AppendSubViewRows(rows, kItem1Path, RowsOf(DiamondShopItem1::kBindings));
    // The second and third cells have no table of their own and share the one of their base class.
    AppendSubViewRows(rows, kItem2Path, RowsOf(DiamondShopGoldItem::kBindings));
    AppendSubViewRows(rows, kItem3Path, RowsOf(DiamondShopGoldItem::kBindings));
    // Each cell listens to a button on its own root, which the child tables do not cover.
    for (const char* cell : {kItem1Path, kItem2Path, kItem3Path}) rows.push_back({cell, BindKind::Button});
    return rows;
}

void DiamondShopView::ParseComponent() {
    _diamondShopItem1 = BindSubView<DiamondShopItem1>(*this, kItem1Path);
    _diamondShopItem2 = BindSubView<DiamondShopItem2>(*this, kItem2Path);
    _diamondShopItem3 = BindSubView<DiamondShopItem3>(*this, kItem3Path);
}

}  // namespace Hotfix
