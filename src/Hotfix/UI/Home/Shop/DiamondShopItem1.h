// The gem shop's first cell: 300 gold, the first claim of each server day free, then five more for
// a rewarded advertisement each; sold out after six.
//
// What callers rely on:
// - The day's six are guarded here, since the model grants on every call: a tap on a sold-out
//   cell only plays its sound, and an advertisement that ends after the sixth claim was taken
//   elsewhere grants nothing. A watched advertisement is granted even when the cell has gone.
// - The cell redraws on its show, after its own claims and whenever the shop model says its red
//   dot may have changed (a claim or a new server day's reset of the counters).
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "Hotfix/UI/Common/ViewBinding.h"
#include "HotfixFramework/Event/BaseEvent.h"
#include "HotfixFramework/UIBase/UIBaseView.h"

namespace Hotfix {

class DiamondShopItem1 : public UIBaseView {
public:
    static constexpr const char* kLayout = "Shop/ShopView_DiamondShopItem1";
    static constexpr int32_t kDailyLimit = 6;  // one free, then five advertisements
    static constexpr int32_t kCoinId = 1;

    DiamondShopItem1() : UIBaseView(kLayout) {}

    // The children; the cell's own root carries its button.
    static const ViewBind<DiamondShopItem1> kBindings[6];
    static int32_t GetCoinAdd() { return 300; }
    // One gold gift through the model, when one is left today; false (nothing granted) otherwise.
    static bool ClaimGold();

    std::vector<EventObserver> EventObservers() override;
    void Refresh(const engine::Args& arg) override;
    void UpdateView();
    void ItemClick();

protected:
    void ParseComponent() override;
    void ParseComponentExt() override;

private:
    void RedChange(const BaseEvent&) { UpdateView(); }

    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::TextGraphic> _num;
    engine::Ref<engine::GameObject> _ads;
    engine::Ref<engine::TextGraphic> _adsNum;
    engine::Ref<engine::GameObject> _free;
    engine::Ref<engine::GameObject> _saleOut;
};

}  // namespace Hotfix
