/*
 * Sells energy in two ways, for a rewarded advertisement or for gems, and counts both per server
 * day in the saved player record. UpdateView rolls those counts over to a new day and redraws the
 * labels, the price and the greyed buttons from them. Both purchase paths raise their count, grant
 * through GrantPower and then call UpdateView again. The record pointer is fetched in
 * ParseComponentExt, and without it neither the redraw nor the purchases do anything.
 */
#include "Hotfix/UI/Home/Main/AddPowerDialog.h"

#include <string>

#include "Hotfix/Config/Global.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Task/Model/TaskModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/SDK/AdsModel.h"
#include "HotfixFramework/Extensions/UIExtensions.h"
#include "HotfixFramework/UIWidgets/TipWindow.h"

namespace Hotfix {

const ViewBind<AddPowerDialog> AddPowerDialog::kBindings[6] = {
    {"SafeArea/Content/btnClose", &AddPowerDialog::_btnClose},
    {"SafeArea/Content/ads/adsTimes", &AddPowerDialog::_adsTimes},
    {"SafeArea/Content/ads/btnAdsPower", &AddPowerDialog::_btnAdsPower},
    {"SafeArea/Content/diamonds/diamondTimes", &AddPowerDialog::_diamondTimes},
    {"SafeArea/Content/diamonds/btnDiamondPower", &AddPowerDialog::_btnDiamondPower},
    {"SafeArea/Content/diamonds/btnDiamondPower/diamondPrice", &AddPowerDialog::_diamondPrice},
};

namespace {

constexpr const char* kRemaining = "剩余次数: ";

// The list's length is the daily gem limit and entry n is the price of purchase n + 1: {10, 20}
// would allow two purchases, the second for 20. A missing constants row or list gives the empty
// vector, which reads as sold out. That vector is static because a reference to it is returned.
const std::vector<int32_t>& Prices() {
    static const std::vector<int32_t> none;
    const GlobalDef* def = Global::Def();
    return def && def->PowerDiamonds ? *def->PowerDiamonds : none;
}

// Without the constants row the limit is 0, so a count of 0 already reaches it and no
// advertisement is started.
int32_t AdsLimit() {
    const GlobalDef* def = Global::Def();
    return def ? def->PowerAds : 0;
}

void GrantPower(ItemModel::ItemPlacement placement, int32_t num) {
    ItemModel::Instance().AddItem(placement, AddPowerDialog::kPowerItem, num, true);
}

}  // namespace

void AddPowerDialog::ParseComponentExt() {
    ListenButton(_btnClose.Get(), [this] { CloseAlert(); });
    ListenButton(_btnAdsPower.Get(), [this] { OnAdsClick(); });
    ListenButton(_btnDiamondPower.Get(), [this] { OnDiamondClick(); });
    _userData = LocalDataManager::Instance().UserData;
}

int32_t AddPowerDialog::AdsPurchases() const { return _userData ? _userData->powerData.adsTimes : 0; }
int32_t AddPowerDialog::DiamondPurchases() const { return _userData ? _userData->powerData.diamondTimes : 0; }

void AddPowerDialog::Refresh(const engine::Args&) { UpdateView(); }

void AddPowerDialog::UpdateView() {
    if (!_userData) return;
    PowerData& power = _userData->powerData;
    const int32_t today = HttpManager::Instance().GetServerDay();
    // Any difference counts as a new day, so a server day that moved backwards resets the counts
    // too. This has to run before the lines below, or the old day's counts would grey the buttons
    // and pick the price.
    if (power.powerDay != today) {
        power.powerDay = today;
        power.adsTimes = 0;
        power.diamondTimes = 0;
        _userData->Save();
    }
    const std::vector<int32_t>& prices = Prices();
    const int32_t gemWays = static_cast<int32_t>(prices.size());
    if (_btnAdsPower) UIExtensions::SetGray(_btnAdsPower->gameObject(), power.adsTimes >= AdsLimit());
    if (_btnDiamondPower) UIExtensions::SetGray(_btnDiamondPower->gameObject(), power.diamondTimes >= gemWays);
    if (_adsTimes) _adsTimes->SetText(kRemaining + std::to_string(AdsLimit() - power.adsTimes));
    if (_diamondTimes) _diamondTimes->SetText(kRemaining + std::to_string(gemWays - power.diamondTimes));
    if (!_diamondPrice) return;
    // The count of purchases made is the index of the next price: with three prices, 0 to 2 pick
    // an entry and 3 falls through to the sold-out text. The lower bound keeps a negative saved
    // count from turning into a huge index in the cast.
    if (power.diamondTimes >= 0 && power.diamondTimes < gemWays) {
        const int32_t price = prices[static_cast<size_t>(power.diamondTimes)];
        _diamondPrice->SetText(std::to_string(price));
        const bool enough = ItemModel::Instance().CheckItemEnough(ItemID::Diamond, price);
        _diamondPrice->SetColor(enough ? engine::Color{1, 1, 1, 1} : engine::Color{1, 0, 0, 1});
    } else {
        _diamondPrice->SetText(kSoldOut);
        _diamondPrice->SetColor(engine::Color{1, 1, 1, 1});
    }
}

void AddPowerDialog::OnAdsClick() {
    if (!_userData) return;
    if (AdsPurchases() >= AdsLimit()) {
        TipWindow::AddTips(kTomorrowTip);
        return;
    }
    // The callback may run after the dialog is gone, when reading _userData through this would
    // touch freed memory, so the record pointer is captured by itself.
    UserData* user = _userData;
    AdsModel::Instance().ShowRewardAds(
        ItemModel::GetDescription(ItemModel::ItemPlacement::AdsGetPower),
        [this, user, alive = Alive()] {
            // Watched: the energy is the player's, whether the dialog is still there or not.
            user->powerData.adsTimes += 1;
            GrantPower(ItemModel::ItemPlacement::AdsGetPower, kAdsPower);
            // Only the redraw needs the dialog, so only the redraw depends on the token; the lines
            // after it use the captured record and singletons.
            if (!alive.expired()) UpdateView();
            TaskModel::Instance().CompleteTask(TaskModel::TaskEnum::PowerBuy, 1);
            Report::Build("power_buy").AddProperties("daily_num", user->powerData.adsTimes).AddProperties("type", std::string("ad")).Track();
        },
        nullptr);
}

void AddPowerDialog::OnDiamondClick() {
    if (!_userData) return;
    const std::vector<int32_t>& prices = Prices();
    const int32_t bought = DiamondPurchases();
    // The same number is the index of the next price, so this test guards the lookup below as well
    // as the daily limit.
    if (bought < 0 || bought >= static_cast<int32_t>(prices.size())) {
        TipWindow::AddTips(kTomorrowTip);
        return;
    }
    const int32_t price = prices[static_cast<size_t>(bought)];
    ItemModel& items = ItemModel::Instance();
    if (!items.CheckItemEnough(ItemID::Diamond, price)) {
        TipWindow::AddTips(kNoGemsTip);
        return;
    }
    // Spent first: a refused spend (a price of 0 or less in the table) buys nothing.
    if (!items.UseItem(ItemModel::ItemPlacement::DiamondGetPower, ItemID::Diamond, price, true)) return;
    // Raised only once the spend went through, so a refused one uses up none of the day's
    // purchases. UpdateView needs the new count to show the next price: with {10, 20}, the first
    // purchase charges 10 and the label then reads 20.
    _userData->powerData.diamondTimes += 1;
    GrantPower(ItemModel::ItemPlacement::DiamondGetPower, kDiamondPower);
    UpdateView();
    TaskModel::Instance().CompleteTask(TaskModel::TaskEnum::PowerBuy, 1);
    Report::Build("power_buy").AddProperties("daily_num", _userData->powerData.diamondTimes).AddProperties("type", std::string("diamond")).Track();
}

}  // namespace Hotfix
