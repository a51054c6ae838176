/*
 * Draws a daily shop cell and handles its taps, with cell 0 as the gem gift and higher cells as
 * goods read from the shop model. Each redraw makes a new token and starts a coroutine that holds
 * it weakly: marks and amounts are set first, pictures follow as they load. A tap claims through
 * the model and then redraws, while the advertisement path does both in its callback, which may
 * run after the cell is gone.
 */
#include "Hotfix/UI/Home/Shop/DailyShopItem.h"

#include <string>

#include "BaseLib/UI/UIExtensions.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/DailyShopConfig.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Common/ElementShow.h"
#include "Hotfix/UI/Common/SpriteInto.h"

namespace Hotfix {

namespace {
constexpr const char* kIconAtlas = "Icon";
constexpr const char* kShopAtlas = "Shop";
}  // namespace

const ViewBind<DailyShopItem> DailyShopItem::kBindings[12] = {
    {"spine", &DailyShopItem::_spine},
    {"icon", &DailyShopItem::_icon},
    {"name", &DailyShopItem::_name},
    {"num", &DailyShopItem::_num},
    {"ads", &DailyShopItem::_ads},
    {"ads/adsNum", &DailyShopItem::_adsNum},
    {"free", &DailyShopItem::_free},
    {"gold", &DailyShopItem::_gold},
    {"gold/goldNum", &DailyShopItem::_goldNum},
    {"diamond", &DailyShopItem::_diamond},
    {"diamond/diamondNum", &DailyShopItem::_diamondNum},
    {"saleOut", &DailyShopItem::_saleOut},
};

void DailyShopItem::ParseComponent() {
    Bind(*this, kBindings);
    // The frame and the button sit on the cell's own root, so they are looked up here and not
    // through the child paths.
    _frame = engine::Ref<engine::Image>(FindOnSelf<engine::Image>());
    _button = engine::Ref<engine::Button>(FindOnSelf<engine::Button>());
}

void DailyShopItem::ParseComponentExt() { ListenButton(_button.Get(), [this] { ItemClick(); }); }

void DailyShopItem::Refresh(const engine::Args& arg) {
    const int32_t* idx = engine::ArgPtr<int32_t>(arg, 0);
    if (!idx) {
        BaseLib::Logger::LogError("DailyShopItem.Refresh() => expected (int32 cell index); the cell stays as it was");
        return;
    }
    _idx = *idx;
    UpdateView();
}

void DailyShopItem::Hide(bool hideSubView) {
    // This is the only strong reference to the token, so dropping it expires the weak one held by
    // a redraw still loading.
    _drawing.reset();
    UIBaseView::Hide(hideSubView);
}

void DailyShopItem::UpdateView() {
    // Only the token's lifetime matters, not its number: replacing it expires the token of the
    // previous redraw.
    _drawing = std::make_shared<int>(0);
    engine::Fire(UpdateViewAsync(_drawing));
}

engine::Task<> DailyShopItem::UpdateViewAsync(std::weak_ptr<void> drawing) {
    // Clears what an earlier redraw left, since the branches below only switch on the marks they
    // need, apart from the free and ads pair.
    for (const engine::Ref<engine::GameObject>* mark : {&_ads, &_free, &_gold, &_diamond, &_saleOut}) ShowElement(*mark, false);
    ShopModel& shop = ShopModel::Instance();
    const ItemDef* item = nullptr;
    if (_idx == 0) {
        item = ItemConfig::Get(ItemID::Diamond);
        if (_num) _num->SetText("x" + std::to_string(ShopModel::DailyDiamondNum));
        if (_name) _name->SetText(item ? item->Name : "");
        const int32_t t = shop.GetDailyDiamondTimes();
        if (t < DiamondLimit) {
            ShowElement(_free, t <= 0);
            ShowElement(_ads, t > 0);
            // The free claim is left out of the count: after it t is 1 and the text is (4 - 1)/(4
            // - 1), "3/3", and after three claims it is "1/3".
            if (_adsNum) _adsNum->SetText(std::to_string(DiamondLimit - t) + "/" + std::to_string(DiamondLimit - 1));
            // Still to claim: the layout's own frame and picture toggle stay; only the gem picture loads.
            if (item) co_await SpriteInto(_icon, kIconAtlas, item->Icon, true, drawing);
            co_return;
        }
        // A used-up gift does not return here; it goes on to the shared drawing of picture, name
        // and frame below.
        ShowElement(_saleOut, true);
    } else {
        // Cell 0 is the gift, so cell 1 shows entry 0 of the day's goods.
        const std::optional<ItemData> entry = shop.GetDailyShopItem(_idx - 1);
        const DailyShopDef* row = entry ? DailyShopConfig::Get(entry->CId) : nullptr;
        if (!row || !row->Reward || !row->Cost) {
            // Nothing that can be bought: shown as sold out (a tap is refused by the model).
            ShowElement(_saleOut, true);
            co_return;
        }
        item = ItemConfig::Get(row->Reward->Id);
        if (_num) _num->SetText("x" + std::to_string(row->Reward->Num));
        if (row->Cost->Id == ItemID::Gold) {
            ShowElement(_gold, true);
            if (_goldNum) _goldNum->SetText(std::to_string(row->Cost->Num));
        } else if (row->Cost->Id == ItemID::Diamond) {
            ShowElement(_diamond, true);
            if (_diamondNum) _diamondNum->SetText(std::to_string(row->Cost->Num));
        }
        ShowElement(_saleOut, entry->Num <= 0);
    }
    if (!item) co_return;
    // The name, the choice of icon or figure and the frame follow only when the icon load reports
    // success.
    if (!co_await SpriteInto(_icon, kIconAtlas, item->Icon, true, drawing)) co_return;
    if (_name) _name->SetText(item->Name);
    const bool hero = item->Type == kHeroClipType;
    ShowElement(_icon, !hero);
    ShowElement(_spine, hero);
    if (hero && _spine) {
        co_await BaseLib::UIExtensions::AddHeroSpine(_spine.Get(), item->ID);
        // The figure's load is not given the token, so it is tested here before the cell is
        // touched again.
        if (drawing.expired()) co_return;
    }
    co_await SpriteInto(_frame, kShopAtlas, "UI_sc_card" + std::to_string(item->Quality), false, drawing);
}

void DailyShopItem::ItemClick() {
    SoundManager::Instance().PlaySound(kBuySound, false, false);
    ShopModel& shop = ShopModel::Instance();
    if (_idx > 0) {
        if (!shop.GetDailyShopItem(_idx - 1)) return;  // no goods in this cell today
        shop.ClaimItems(_idx - 1);
        // Redraws whether or not the model accepted the purchase, so the cell shows the model's
        // current state.
        UpdateView();
        return;
    }
    // An index of -1 means the cell has not been shown with an index yet, and a tap then claims
    // nothing.
    if (_idx != 0) return;
    const int32_t t = shop.GetDailyDiamondTimes();
    if (t >= DiamondLimit) return;
    // The day's first gift is granted straight away; later ones go through an advertisement.
    if (t <= 0) {
        ClaimDiamond();
        UpdateView();
        return;
    }
    AdsModel::Instance().ShowRewardAds(ItemModel::GetDescription(ItemModel::ItemPlacement::DailyShop),
                                       [this, alive = Alive()] {
                                           // The claim is static and needs no cell, so it comes
                                           // before the alive test; only the redraw depends on the
                                           // cell.
                                           ClaimDiamond();
                                           if (!alive.expired()) UpdateView();
                                       },
                                       {});
}

bool DailyShopItem::ClaimDiamond() {
    ShopModel& shop = ShopModel::Instance();
    // Tested again at the claim: two advertisements started together must not pass the day's four.
    if (shop.GetDailyDiamondTimes() >= DiamondLimit) {
        BaseLib::Logger::LogWarning("DailyShopItem.ClaimDiamond() => the day's gem gifts are all taken; nothing is granted");
        return false;
    }
    // Reported after the limit test, so a refused claim leaves no record.
    Report::Build("daily_shop").AddProperties("goods_id", int32_t{-1}).Track();
    shop.ClaimDiamond();
    return true;
}

}  // namespace Hotfix
