/*
 * Supplies the gold box's rules and its countdown; the buttons, draws and timer are those of
 * ShopBox.
 */
#include "Hotfix/UI/Home/Shop/GoldShopBox.h"

#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/Utils/DateHelper.h"

namespace Hotfix {

const ShopBox::Rules GoldShopBox::kRules = {
    kLayout,
    ItemID::GoldBoxKey,
    "UI_sc_key2",
    ItemModel::ItemPlacement::GoldBox,
    [] { return Global::Def() ? Global::Def()->BigBoxCost : 0; },
    [] { return ShopModel::Instance().CheckGoldDrawAds(); },
    [](bool isFree, bool isKey) { ShopModel::Instance().DrawGoldBox(isFree, isKey); },
};

void GoldShopBox::Tick() {
    // UpdateView leads back into Tick, but the shown state is updated before that, so the nested
    // call does not redraw again.
    if (ShopModel::Instance().CheckGoldDrawAds()) {
        SetFreeTime("");
        // The new server day has come while the box is up: the free button returns once.
        if (!ShowsFree()) UpdateView();
        return;
    }
    const int64_t now = HttpManager::Instance().GetServerTime();
    SetFreeTime(kFreeIn + BaseLib::TimeUtil::FormatTimeSec(DateHelper::SecondsToNextServerDay(now)));
}

}  // namespace Hotfix
