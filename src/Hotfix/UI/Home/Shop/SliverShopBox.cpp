/*
 * Gives ShopBox the silver box's rules and drives its countdown. The free rule and the countdown
 * both go through LeftMs, so they compare the same free time with the same server clock.
 */
#include "Hotfix/UI/Home/Shop/SliverShopBox.h"

#include "BaseLib/Utils/TimeUtil.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Shop/Model/ShopModel.h"
#include "Hotfix/Net/Http/HttpManager.h"

namespace Hotfix {

namespace {

int64_t LeftMs() { return ShopModel::Instance().GetSliverFreeTime() - HttpManager::Instance().GetServerTime(); }

}  // namespace

const ShopBox::Rules SliverShopBox::kRules = {
    kLayout,
    ItemID::SliverBoxKey,
    "UI_sc_key1",
    ItemModel::ItemPlacement::SliverBox,
    [] { return Global::Def() ? Global::Def()->SmallBoxCost : 0; },
    [] { return LeftMs() <= 0; },
    [](bool isFree, bool isKey) { ShopModel::Instance().DrawSliverBox(isFree, isKey); },
};

std::string SliverShopBox::FreeTimeText(int64_t leftMs) {
    if (leftMs < 0) return "";
    // Integer division drops the part second: 59,999 ms left is formatted as 59 seconds.
    return kFreeIn + BaseLib::TimeUtil::FormatTimeSec(static_cast<int32_t>(leftMs / 1000));
}

void SliverShopBox::Tick() {
    const int64_t left = LeftMs();
    SetFreeTime(FreeTimeText(left));
    // The hour is over: the buttons turn once, whichever tick sees it first.
    if (left <= 0 && !ShowsFree()) UpdateView();
}

}  // namespace Hotfix
