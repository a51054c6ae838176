/*
 * Binds the four sections to their children of the page layout and keeps one file-wide pointer to
 * the page refreshed last. Refresh sets that pointer; Hide, Dispose and the destructor clear it,
 * so Shown() does not go on returning a page that is gone.
 */
#include "Hotfix/UI/Home/Shop/ShopView.h"

#include "Hotfix/UI/Common/SubViewBinding.h"
#include "Hotfix/UI/Common/ViewConstruct.h"
#include "Hotfix/UI/Home/Shop/BoxShopView.h"
#include "Hotfix/UI/Home/Shop/DailyShopView.h"
#include "Hotfix/UI/Home/Shop/DiamondShopView.h"
#include "Hotfix/UI/Home/Shop/StageShopView.h"

namespace Hotfix {

namespace {
ShopView* s_shown = nullptr;
}  // namespace

const ViewBind<ShopView> ShopView::kBindings[1] = {
    {kContentPath, &ShopView::_content},
};

ShopView::ShopView() : UIBaseView(kLayout) {}

ShopView::~ShopView() {
    // Compared first because another page may have been refreshed since; its pointer must survive
    // this one's end.
    if (s_shown == this) s_shown = nullptr;
}

std::vector<BindingRow> ShopView::LayoutRows() {
    std::vector<BindingRow> rows = RowsOf(kBindings);
    AppendSubViewRows(rows, kDailyPath, DailyShopView::LayoutRows());
    AppendSubViewRows(rows, kBoxPath, BoxShopView::LayoutRows());
    // This section has no LayoutRows of its own, so its binding table is turned into rows here.
    AppendSubViewRows(rows, kStagePath, RowsOf(StageShopView::kBindings));
    AppendSubViewRows(rows, kDiamondPath, DiamondShopView::LayoutRows());
    return rows;
}

engine::Task<std::unique_ptr<ShopView>> ShopView::Create(engine::RectTransform* parent) {
    return ConstructView<ShopView>(kLayout, parent);
}

ShopView* ShopView::Shown() { return s_shown; }

void ShopView::ParseComponent() {
    Bind(*this, kBindings);
    _dailyShopView = BindSubView<DailyShopView>(*this, kDailyPath);
    _boxShopView = BindSubView<BoxShopView>(*this, kBoxPath);
    _stageShopView = BindSubView<StageShopView>(*this, kStagePath);
    _diamondShopView = BindSubView<DiamondShopView>(*this, kDiamondPath);
}

void ShopView::Refresh(const engine::Args& arg) {
    (void)arg;
    s_shown = this;
}

void ShopView::Hide(bool hideSubView) {
    UIBaseView::Hide(hideSubView);
    // Cleared after the base call, so Shown() still returns this page while the base class is
    // hiding it.
    if (s_shown == this) s_shown = nullptr;
}

void ShopView::Dispose() {
    UIBaseView::Dispose();
    if (s_shown == this) s_shown = nullptr;
}

}  // namespace Hotfix
