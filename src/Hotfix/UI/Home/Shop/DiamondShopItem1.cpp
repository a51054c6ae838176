/*
 * Shows one of three states, free, advertisement or sold out, chosen from the shop model's count
 * of today's claims. The cell keeps no count of its own: UpdateView, ItemClick and ClaimGold each
 * read it afresh, so they follow claims made elsewhere and the daily reset.
 */
#include "Hotfix/UI/Home/Shop/DiamondShopItem1.h"

#include <string>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Shop/Event/ShopEvent.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Home/Shop/DailyShopItem.h"
#include "Hotfix/Utils/UIUtils.h"

namespace Hotfix {

const ViewBind<DiamondShopItem1> DiamondShopItem1::kBindings[6] = {
    {"icon", &DiamondShopItem1::_icon},     {"num", &DiamondShopItem1::_num},   {"ads", &DiamondShopItem1::_ads},
    {"ads/adsNum", &DiamondShopItem1::_adsNum}, {"free", &DiamondShopItem1::_free}, {"saleOut", &DiamondShopItem1::_saleOut},
};

void DiamondShopItem1::ParseComponent() { Bind(*this, kBindings); }

void DiamondShopItem1::ParseComponentExt() { ListenButton(FindOnSelf<engine::Button>(), [this] { ItemClick(); }); }

std::vector<EventObserver> DiamondShopItem1::EventObservers() {
    // The red dot event also covers changes this cell did not cause, such as the new day's reset.
    return {EventObserver(&ShopModel::Instance(), ShopEvent::RedChange, EventListener(this, &DiamondShopItem1::RedChange))};
}

void DiamondShopItem1::Refresh(const engine::Args& arg) {
    UIBaseView::Refresh(arg);
    UpdateView();
}

void DiamondShopItem1::UpdateView() {
    // All three are hidden first, so exactly one state is switched on below.
    ShowElement(_ads, false);
    ShowElement(_free, false);
    ShowElement(_saleOut, false);
    if (_num) _num->SetText(UIUtils::NormalizeInteger(GetCoinAdd()));
    const int32_t t = ShopModel::Instance().GetDiamondTimes();
    if (t >= kDailyLimit) {
        ShowElement(_saleOut, true);
    } else if (t <= 0) {
        ShowElement(_free, true);
    } else {
        ShowElement(_ads, true);
        // Counts the advertisements left, without the free claim: after the free one (t = 1) it
        // reads "5/5", before the last (t = 5) "1/5".
        if (_adsNum) _adsNum->SetText(std::to_string(kDailyLimit - t) + "/" + std::to_string(kDailyLimit - 1));
    }
}

void DiamondShopItem1::ItemClick() {
    SoundManager::Instance().PlaySound(DailyShopItem::kBuySound, false, false);
    const int32_t t = ShopModel::Instance().GetDiamondTimes();
    if (t >= kDailyLimit) return;
    // The free claim completes at once, so the cell is redrawn here and no advertisement is
    // requested.
    if (t <= 0) {
        ClaimGold();
        UpdateView();
        return;
    }
    AdsModel::Instance().ShowRewardAds(ItemModel::GetDescription(ItemModel::ItemPlacement::DiamondShop),
                                       [this, alive = Alive()] {
                                           // ClaimGold is static and needs no cell, so the reward
                                           // is given first; only the redraw touches members and
                                           // has to check that the cell still exists.
                                           ClaimGold();
                                           if (!alive.expired()) UpdateView();
                                       },
                                       {});
}

bool DiamondShopItem1::ClaimGold() {
    ShopModel& shop = ShopModel::Instance();
    // Tested again at the claim: two advertisements started together must not pass the day's six.
    if (shop.GetDiamondTimes() >= kDailyLimit) {
        BaseLib::Logger::LogWarning("DiamondShopItem1.ClaimGold() => the day's gold gifts are all taken; nothing is granted");
        return false;
    }
    // Reached with at most five claims taken, so this one is the sixth at the latest.
    shop.AddGoldByAds(GetCoinAdd());
    return true;
}

}  // namespace Hotfix
