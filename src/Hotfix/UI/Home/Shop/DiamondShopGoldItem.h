// A gem shop cell that sells gold for gems without a daily limit; DiamondShopItem2 (800 gold for 50
// gems) and DiamondShopItem3 (4000 gold for 200 gems) are this cell with their own numbers.
//
// What callers rely on:
// - Too few gems: the tip "Not enough Gems" and nothing changes. A spend the item model refuses
//   grants nothing. Otherwise the gems are spent, the gold granted under the gem shop's placement,
//   shown with the rewards dialog and reported ("coin_shop" with the cell's "coin_id").
// - Every tap plays "ui/shop_buy_item".
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

class DiamondShopGoldItem : public UIBaseView {
public:
    static constexpr const char* kNoGemsTip = "Not enough Gems";

    // The children; the cell's own root carries its button.
    static const ViewBind<DiamondShopGoldItem> kBindings[4];

    int32_t GetCost() const { return _cost; }
    int32_t GetCoinAdd() const { return _gold; }
    void Refresh(const engine::Args& arg) override;
    // Buys the cell's gold; false when nothing was bought.
    bool ItemClick();

protected:
    DiamondShopGoldItem(std::string uiName, int32_t cost, int32_t gold, int32_t coinId)
        : UIBaseView(std::move(uiName)), _cost(cost), _gold(gold), _coinId(coinId) {}

    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::TextGraphic> _num;
    engine::Ref<engine::GameObject> _diamond;
    engine::Ref<engine::TextGraphic> _diamondNum;
    int32_t _cost;
    int32_t _gold;
    int32_t _coinId;
};

}  // namespace Hotfix
