/*
 * Draws and sells one fixed amount of gold, with the price, amount and report id handed in by the
 * derived cell's constructor. A tap runs ItemClick, which spends first and grants, shows and
 * reports only after the spend succeeded.
 */
#include "Hotfix/UI/Home/Shop/DiamondShopGoldItem.h"

#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Sound/SoundManager.h"
#include "Hotfix/UI/Home/Shop/DailyShopItem.h"
#include "Hotfix/Utils/UIUtils.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"

namespace Hotfix {

const ViewBind<DiamondShopGoldItem> DiamondShopGoldItem::kBindings[4] = {
    {"icon", &DiamondShopGoldItem::_icon},
    {"num", &DiamondShopGoldItem::_num},
    {"diamond", &DiamondShopGoldItem::_diamond},
    {"diamond/diamondNum", &DiamondShopGoldItem::_diamondNum},
};

void DiamondShopGoldItem::ParseComponent() { Bind(*this, kBindings); }

// The button sits on the cell's root, not on a bound child; the result of ItemClick is not used
// here.
void DiamondShopGoldItem::ParseComponentExt() { ListenButton(FindOnSelf<engine::Button>(), [this] { ItemClick(); }); }

void DiamondShopGoldItem::Refresh(const engine::Args& arg) {
    (void)arg;
    if (_num) _num->SetText(UIUtils::NormalizeInteger(_gold));
    if (_diamondNum) _diamondNum->SetText(std::to_string(_cost));
}

bool DiamondShopGoldItem::ItemClick() {
    SoundManager::Instance().PlaySound(DailyShopItem::kBuySound, false, false);
    ItemModel& items = ItemModel::Instance();
    using Placement = ItemModel::ItemPlacement;
    // Holding exactly the cost is enough: with a cost of 50, 50 gems buy and 49 bring the tip.
    if (items.GetItemNum(ItemID::Diamond) < _cost) {
        TipWindow::AddTips(kNoGemsTip);
        return false;
    }
    // A refused spend grants nothing.
    if (!items.UseItem(Placement::DiamondShop, ItemID::Diamond, _cost, true)) return false;
    items.AddItem(Placement::DiamondShop, ItemID::Gold, _gold, true);
    DataServices::Rewards({ItemData(ItemID::Gold, _gold)}, RewardType::Item);
    // Reached only by completed purchases, so refused taps are not reported.
    Report::Build("coin_shop").AddProperties("coin_id", _coinId).Track();
    return true;
}

}  // namespace Hotfix
