// One cell of the daily shop, a copy of the daily shop's hidden template cell, shown with its index
// (a boxed int32_t): cell 0 is the gem gift (50 gems, once free and then three times for a rewarded
// advertisement each server day), cells 1 to 5 the day's goods, each bought once with gold or gems.
//
// What callers rely on:
// - A redraw reads only the shop and item models; its pictures (the item's icon or, for hero
//   shards, the hero's figure, and the quality frame) arrive after their loads, and a load that ends
//   after a newer redraw or after the cell hid touches nothing.
// - The gem gift is guarded here, since the model grants on every call: no claim is made once the
//   day's four are taken, also when an advertisement ends after the last one was taken elsewhere.
//   A watched advertisement is granted even when the cell has gone meanwhile.
// - Goods are bought through the model, which refuses sold-out goods and goods the player cannot
//   pay for ("Not enough Coins") and then changes nothing.
// - Every tap plays "ui/shop_buy_item", also on a sold-out cell.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"
#include "engine/Routines/Task.h"

namespace Hotfix {

class DailyShopItem : public UIBaseView {
public:
    static constexpr const char* kLayout = "Shop/ShopView_DailyShopItem";
    static constexpr const char* kBuySound = "ui/shop_buy_item";
    static constexpr int32_t DiamondLimit = 4;
    static constexpr int32_t kHeroClipType = 2;

    DailyShopItem() : UIBaseView(kLayout) {}

    // The children; the cell's own root carries its frame (an image) and its button.
    static const ViewBind<DailyShopItem> kBindings[12];

    bool AutoShow() override { return false; }
    void Refresh(const engine::Args& arg) override;
    void Hide(bool hideSubView) override;
    void UpdateView();
    void ItemClick();
    // The gem gift through the model, when one is left today; false (nothing granted) otherwise.
    static bool ClaimDiamond();

    int32_t Index() const { return _idx; }

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Task<> UpdateViewAsync(std::weak_ptr<void> drawing);

    engine::Ref<engine::RectTransform> _spine;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::TextGraphic> _name;
    engine::Ref<engine::TextGraphic> _num;
    engine::Ref<engine::GameObject> _ads;
    engine::Ref<engine::TextGraphic> _adsNum;
    engine::Ref<engine::GameObject> _free;
    engine::Ref<engine::GameObject> _gold;
    engine::Ref<engine::TextGraphic> _goldNum;
    engine::Ref<engine::GameObject> _diamond;
    engine::Ref<engine::TextGraphic> _diamondNum;
    engine::Ref<engine::GameObject> _saleOut;
    engine::Ref<engine::Image> _frame;
    engine::Ref<engine::Button> _button;
    int32_t _idx = -1;
    std::shared_ptr<int> _drawing;  // the current redraw's token: a newer redraw or a hide ends it
};

}  // namespace Hotfix
