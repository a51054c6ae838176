/*
 * Keeps the player's daily counters, claims and win streak on the user record and announces
 * changes through user events. DoInit takes the record from the local data manager and must run
 * first, since nearly all other methods dereference it unchecked. The advertisement methods read
 * their counts through GetAdsRewardInfo, which starts a new server day when needed, so none of
 * them works with yesterday's numbers. Claims write the record, grant through the item model, show
 * the rewards and then dispatch an event and a report.
 */
#include "Hotfix/Data/User/Model/UserModel.h"

#include <vector>

#include "BaseLib/Location/LocationManager.h"
#include "BaseLib/SDK/DeviceUtil.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Data/Analytics/AnalyticsModel.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/Login/LoginModel.h"
#include "Hotfix/Data/User/Event/UserEvent.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/LocalData/ServerDataManager.h"
#include "Hotfix/Utils/DateHelper.h"

namespace Hotfix {

namespace {

using Placement = ItemModel::ItemPlacement;

// The user model while it is initialised, else nullptr.
const UserModel* Running() {
    // Guards the callbacks that can run outside the model's lifetime: the two sources registered
    // in DoInit and the subscription answer.
    const UserModel* user = UserModel::Existing();
    return user && user->IsInitialized() && !user->Disposed() ? user : nullptr;
}

// A diamond reward stamped with today's server day, granted and shown.
void ClaimDayReward(UserData& user, int64_t& day, Placement placement, int32_t diamondNum) {
    // The day is a reference to a field of the record, so the stamp has to be set before Save to
    // be part of it. An existing stamp of today is not checked here; a second call grants again.
    day = DateHelper::ServerDay();
    user.Save();
    ItemModel::Instance().AddItem(placement, ItemID::Diamond, diamondNum, true);
    DataServices::Rewards({ItemData(ItemID::Diamond, diamondNum)}, RewardType::Item);
}

}  // namespace

void UserModel::DoInit() {
    _userData = LocalDataManager::Instance().UserData;
    // The race and season-pass methods dereference these two without a check, so both must hold a
    // value from here on.
    if (!_userData->racingData) _userData->racingData = RacingData{};
    if (!_userData->royalPass) _userData->royalPass = RoyalPass{};
    // The lambda captures nothing and looks the model up on each call, so it stays valid after
    // this run of the model ends. An empty answer keeps "no model" apart from a real level.
    AnalyticsModel::SetUserLevelSource([]() -> std::optional<int32_t> {
        const UserModel* user = Running();
        if (!user) return std::nullopt;
        return user->GetLevel();
    });
    LoginModel::SetPlayerIdSource([]() -> int64_t {
        const UserModel* user = Running();
        return user ? user->PlayerId() : 0;
    });
}

// ---- the player

int32_t UserModel::GetLevel() const { return _userData ? _userData->maxLevel : -1; }

void UserModel::UpdatePlayerId(int32_t playerId) {
    m_playerId = playerId;
    // Odd ids get C and even ids get A, for example 7 gives C and 8 gives A; B is not assigned
    // here.
    _abScheme = playerId % 2 == 1 ? AbScheme::C : AbScheme::A;
}

std::string UserModel::GetAbSchemeText() const {
    switch (_abScheme) {
        case AbScheme::B:
            return "B";
        case AbScheme::C:
            return "C";
        default:
            return "A";
    }
}

std::string UserModel::GetAbSchemeSFText() const { return "user" + GetAbSchemeText(); }

void UserModel::SwitchLanguage(int32_t language) {
    BaseLib::LocationManager::Instance().SwitchLanguage(language);
    DispatchEvent(UserEvent::LanguageChange);
}

// ---- daily advertisement rewards

std::pair<int32_t, int32_t> UserModel::GetAdsRewardInfo() {
    const int32_t today = DateHelper::ServerDay();
    // Any difference starts a new day, not just a later date, so a stamp ahead of the server day
    // also resets the counts.
    if (_userData->adsDay != today) {
        _userData->adsDay = today;
        _userData->adsNum = 0;
        _userData->adsClaim = 0;
        _userData->popAdsDialog = false;
        // Saved at once: a roll left for a later save would bring yesterday's counts back after a
        // restart that comes first.
        _userData->Save();
    }
    return {_userData->adsNum, _userData->adsClaim};
}

void UserModel::AddAdsNum() {
    // Called for its day roll. Without it, the first advertisement after midnight would be added
    // to the old day's count and wiped by the next roll.
    GetAdsRewardInfo();
    ++_userData->adsNum;
    _userData->Save();
}

bool UserModel::NeedPopAdsRewards() { return GetAdsRewardInfo().first > 2 && !_userData->popAdsDialog; }

// Shows from the third advertisement on, before the first reward is reachable at five, and goes
// away once all three are claimed.
bool UserModel::HasAdsRewardIcon() {
    const auto [watched, claimed] = GetAdsRewardInfo();
    return claimed < 3 && watched > 2;
}

bool UserModel::CheckAdsRed() {
    const auto [watched, claimed] = GetAdsRewardInfo();
    // Keeps the index inside the three steps below.
    if (claimed < 0 || claimed >= 3) return false;
    // The claimed count is the index of the next reward: with 12 watched and 1 claimed the step is
    // 10, so true; after that claim the step is 15, so false.
    return watched >= kAdsRewardSteps[claimed];
}

void UserModel::ClaimAdsReward() {
    const int32_t claimed = GetAdsRewardInfo().second;
    // Only the daily limit is checked here; whether enough advertisements were watched is answered
    // by CheckAdsRed.
    if (claimed >= 3) return;
    std::vector<ItemData> items;
    if (const GlobalDef* global = Global::Def()) {
        const auto& rewards = claimed <= 0 ? global->AdReward1 : claimed == 1 ? global->AdReward2 : global->AdReward3;
        if (rewards)
            for (const RewardClass& r : *rewards) items.emplace_back(r.Id, r.Num);
    }
    ItemModel& itemModel = ItemModel::Instance();
    // The converted list replaces the configured one, so the dialog shows the same items that are
    // granted.
    items = itemModel.ConvertItems(items);
    itemModel.AddItems(Placement::AdsRewards, items, true);
    DataServices::Rewards(items, RewardType::Item);
    // Stored before the report is built, so reward_id is the number of the reward just claimed, 1
    // to 3.
    _userData->adsClaim = claimed + 1;
    _userData->Save();
    DispatchEvent(UserEvent::AdsRewardClaimChange);
    Report::Build("ad_reward").AddProperties("reward_id", _userData->adsClaim).Track();
}

// ---- side bar, subscription, account

void UserModel::ClaimEntryReward(int32_t diamondNum) {
    ClaimDayReward(*_userData, _userData->entryRewardDay, Placement::EntryReward, diamondNum);
    DispatchEvent(UserEvent::UpdateEntryReward);
    Report::Build("sidebar_reward").Track();
}

void UserModel::ClaimSubscribeReward(int32_t diamondNum) {
    ClaimDayReward(*_userData, _userData->subscribeDay, Placement::SubscribeReward, diamondNum);
    DispatchEvent(UserEvent::UpdateSubscribeReward);
    Report::Build("subscribe_reward").Track();
}

void UserModel::RegisterSubscribe() {
    // Players already subscribed are not asked again; a successful request only dispatches the
    // event and grants nothing itself.
    BaseLib::DeviceUtil::CheckFeedSubscribe([](bool subscribed) {
        if (subscribed) return;
        BaseLib::DeviceUtil::RequestFeedSubscribe([](bool ok) {
            // The answer may come after a new run of the model began: it goes to the live one.
            if (ok && Running()) UserModel::Instance().DispatchEvent(UserEvent::UpdateSubscribeReward);
        });
    });
}

void UserModel::DeleteAccountRequest() {
    ServerDataManager::Instance().ClearRecord([] {
        if (BaseLib::DeviceUtil::IsEditor())
            BaseLib::DeviceUtil::Quit();
        else if (BaseLib::DeviceUtil::IsInWxGame())
            DataServices::Tip("数据清理完毕，请刷新微信小程序");
    });
}

// ---- win streak

int32_t UserModel::GetComboTimes() const { return _userData->comboTimes; }

// The answer is the streak the battle was fought with. At 2, a victory stores 3 and returns 2; the
// next victory stays at 3 and returns 3; a defeat then stores 0 and still returns 3.
int32_t UserModel::SettleWinStreak(bool victory) {
    const int32_t before = _userData->comboTimes;
    if (_userData->maxLevel < kComboChapter) return before;
    if (victory) {
        if (_userData->comboTimes < kMaxComboTimes) ++_userData->comboTimes;
    } else {
        _userData->comboTimes = 0;
    }
    _userData->Save();
    return before;
}

}  // namespace Hotfix
