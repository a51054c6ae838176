/*
 * Tracks sign-ins with a running total that is never reset and derives both the week day and the
 * progress towards the cumulative rewards from it. The week is that total modulo 7, while the
 * cycle subtracts 20 for each completed cycle, so the two run independently. The status methods
 * only read the saved record; SignIn and ClaimTotalRewards change it, save it, grant the rewards
 * and raise events, upon which screens ask for the states again. DoInit must come first, as it
 * sets the record and the table row.
 */
#include "Hotfix/Data/SignIn/Model/SignInModel.h"

#include <algorithm>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/SignInConfig.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/SignIn/Event/SignInEvent.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/Utils/DateHelper.h"

namespace Hotfix {

namespace {

constexpr int32_t kSignInRow = 1;

// Boxes are opened once, before both uses, so the dialog shows exactly what was added to the bag.
void Grant(ItemModel::ItemPlacement placement, const std::vector<ItemData>& rewards) {
    ItemModel& items = ItemModel::Instance();
    const std::vector<ItemData> opened = items.ConvertItems(rewards);
    items.AddItems(placement, opened, true);
    DataServices::Rewards(opened, RewardType::Item);
}

}  // namespace

void SignInModel::DoInit() {
    _userData = LocalDataManager::Instance().UserData;
    Def = SignInConfig::Get(kSignInRow);
    if (!Def) BaseLib::Logger::LogError("SignInModel: the SignIn table has no row 1; the sign-in offers no rewards");
}

int32_t SignInModel::GetTotalSignTimes() const { return _userData->signInData.totalSignTimes; }

int32_t SignInModel::GetSignTimes() const {
    const SignInData& data = _userData->signInData;
    // With 23 sign-ins and one closed cycle this gives 3. If no cycle has been closed yet it gives
    // 23, so the count can pass 20 while claims are outstanding.
    return data.totalSignTimes - data.totalCycles * CycleSignTimes;
}

RewardStatus SignInModel::GetSignRewardStatus(int32_t day, bool& isToday) const {
    const SignInData& data = _userData->signInData;
    // The remainder takes the sign of the total in C++, so a negative total is lifted back into 0
    // to 6: -1 becomes 6. A total of 10 gives 3 days signed.
    int32_t signedThisWeek = data.totalSignTimes % WeekDays;
    if (signedThisWeek < 0) signedThisWeek += WeekDays;
    if (data.lastSignDay >= DateHelper::ServerDay()) {
        // After the seventh sign-in the whole week stays claimed until the next server day.
        const int32_t todays = signedThisWeek == 0 ? WeekDays : signedThisWeek;
        isToday = day == todays;
        return day <= todays ? RewardStatus::Claimed : RewardStatus::NoReward;
    }
    // Not signed today: with a total of 10, days 1 to 3 are claimed, day 4 can be claimed and the
    // rest must wait. With 14 the remainder is 0, so a new week starts at day 1.
    isToday = day == signedThisWeek + 1;
    if (day <= signedThisWeek) return RewardStatus::Claimed;
    return isToday ? RewardStatus::Reward : RewardStatus::NoReward;
}

RewardStatus SignInModel::GetSignRewardsStatus(int32_t times) const {
    const std::vector<int32_t>& claimed = _userData->signInData.totalClaimed;
    // Claims are looked up before the count, because a claimed milestone also satisfies the count
    // and would otherwise be offered again.
    if (std::find(claimed.begin(), claimed.end(), times) != claimed.end()) return RewardStatus::Claimed;
    return GetSignTimes() < times ? RewardStatus::NoReward : RewardStatus::Reward;
}

std::vector<ItemData> SignInModel::GetRewards(const std::optional<std::vector<RewardClass>>& list) {
    std::vector<ItemData> items;
    if (!list) return items;
    items.reserve(list->size());
    for (const RewardClass& reward : *list) items.emplace_back(reward.Id, reward.Num);
    return items;
}

std::map<int32_t, std::vector<ItemData>> SignInModel::GetSignRewards() const {
    std::map<int32_t, std::vector<ItemData>> days;
    if (!Def) {
        for (int32_t day = 1; day <= WeekDays; ++day) days[day] = {};
        return days;
    }
    // The table has one column per day, so this array maps day 1 to index 0 and day 7 to index 6.
    // It holds pointers to avoid copying the lists, and its order must follow the days.
    const std::optional<std::vector<RewardClass>>* columns[WeekDays] = {&Def->Day1, &Def->Day2, &Def->Day3, &Def->Day4,
                                                                        &Def->Day5, &Def->Day6, &Def->Day7};
    for (int32_t day = 1; day <= WeekDays; ++day) days[day] = GetRewards(*columns[day - 1]);
    return days;
}

std::map<int32_t, std::vector<ItemData>> SignInModel::GetSignTotalRewards() const {
    std::map<int32_t, std::vector<ItemData>> totals;
    if (!Def) {
        for (int32_t times : TotalTimes) totals[times] = {};
        return totals;
    }
    // These keys must stay equal to TotalTimes, which the branch without a row and the red dot
    // check use.
    totals[5] = GetRewards(Def->Total5);
    totals[10] = GetRewards(Def->Total10);
    totals[15] = GetRewards(Def->Total15);
    totals[20] = GetRewards(Def->Total20);
    return totals;
}

void SignInModel::SignIn(const std::vector<ItemData>& rewards) {
    SignInData& data = _userData->signInData;
    // Total and day change together and are saved before the grant and the events, so a listener
    // that asks for the states sees today as claimed.
    ++data.totalSignTimes;
    data.lastSignDay = DateHelper::ServerDay();
    _userData->Save();
    Grant(ItemModel::ItemPlacement::SignIn, rewards);
    DispatchEvent(SignInEvent::ProgressChange);
    CheckRed();
}

void SignInModel::ClaimTotalRewards(int32_t times, const std::vector<ItemData>& rewards) {
    SignInData& data = _userData->signInData;
    data.totalClaimed.push_back(times);
    // Four claims close the cycle (more only in a record that holds more: it closes as well).
    if (data.totalClaimed.size() >= TotalTimes.size()) {
        // Closing a cycle takes 20 off the count and frees the four milestones: with 22 sign-ins
        // and the fourth claim, GetSignTimes drops from 22 to 2. Without the clear, the next
        // cycle's milestones would already read as claimed.
        ++data.totalCycles;
        data.totalClaimed.clear();
        DispatchEvent(SignInEvent::ProgressChange);
    }
    _userData->Save();
    Grant(ItemModel::ItemPlacement::SignInProgress, rewards);
    CheckRed();
}

bool SignInModel::CheckSignRed() const {
    for (int32_t day = 1; day <= WeekDays; ++day) {
        bool isToday = false;
        if (GetSignRewardStatus(day, isToday) == RewardStatus::Reward) return true;
    }
    // Milestones are tested even when today's sign-in is done, so an unclaimed one keeps the dot
    // lit over the following days.
    for (int32_t times : TotalTimes)
        if (GetSignRewardsStatus(times) == RewardStatus::Reward) return true;
    return false;
}

void SignInModel::CheckRed() { DispatchEvent(SignInEvent::RedChange); }

}  // namespace Hotfix
