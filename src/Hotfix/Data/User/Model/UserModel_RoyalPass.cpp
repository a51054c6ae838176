// The season pass: cycles of seven server days in which keys dropped in battle fill the levels of
// the table BattlePass one after another; each completed level has a free reward and one for
// watching an advertisement. claimList keeps one entry per level with a claim: level x 100, + 10
// for the free reward, + 1 for the advertisement reward.
#include <algorithm>
#include <vector>

#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Config/BattlePassConfig.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Common/DataServices.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Data/User/Event/UserEvent.h"
#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/LocalData/Data/UserData.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/Utils/DateHelper.h"

namespace Hotfix {

namespace {

constexpr int32_t kFreeClaim = 10;
constexpr int32_t kAdsClaim = 1;
constexpr int32_t kOpenChapter = 10;  // the pass opens above this top chapter

int32_t ClaimFlag(bool isAds) { return isAds ? kAdsClaim : kFreeClaim; }

bool HasFlag(int32_t entry, bool isAds) { return isAds ? entry % 2 == 1 : (entry / 10) % 2 == 1; }

}  // namespace

bool UserModel::HasOpenRoyalPass() const { return _userData->maxLevel > kOpenChapter; }

void UserModel::RollRoyalPass() {
    RoyalPass& pass = *_userData->royalPass;
    const int32_t today = DateHelper::ServerDay();
    if (today - pass.openDay < RoyalPassCycleDay) return;
    pass.openDay = today;
    pass.exp = 0;
    ++pass.round;
    pass.claimList.clear();
    _userData->Save();
    ResetRoyalPassLevel();
}

RoyalPass& UserModel::GetRoyalPass() {
    RollRoyalPass();
    return *_userData->royalPass;
}

int32_t UserModel::GetRoyalPassRemSec() {
    const RoyalPass& pass = GetRoyalPass();
    const int64_t today = DateHelper::ServerDay();
    const int64_t intoDay = HttpManager::Instance().GetServerSec() % 86400;
    return static_cast<int32_t>((pass.openDay + RoyalPassCycleDay - today) * 86400 - intoDay);
}

void UserModel::AddRoyalPassExp(int32_t add) {
    // Keys of a battle that ends after the cycle's last day belong to the next cycle: the roll comes
    // first, so they are not wiped with the old cycle's.
    RollRoyalPass();
    ResetRoyalPassLevel();
    AddRoyalExp = add;
    _userData->royalPass->exp += add;
    _userData->Save();
}

int32_t UserModel::GetRoyalPassLevel() {
    if (_royalPassLevel > 0) return _royalPassLevel;
    int32_t rest = _userData->royalPass->exp;
    const int32_t rows = static_cast<int32_t>(BattlePassConfig::GetDefDic().Size());
    int32_t level = rows;
    for (int32_t id = 1; id <= rows; ++id) {
        const BattlePassDef* row = BattlePassConfig::Get(id);
        // Levels are the rows 1, 2, 3 ... in a row; a gap ends them.
        if (!row || rest < row->Exp) {
            level = id - 1;
            break;
        }
        rest -= row->Exp;
    }
    RoyalPassLevelExp = rest;
    _royalPassLevel = level;
    return level;
}

void UserModel::ResetRoyalPassLevel() {
    _royalPassLevel = 0;
    DispatchEvent(UserEvent::UpdateRoyalPass);
    DispatchEvent(UserEvent::UpdateRoyalPassRed);
}

bool UserModel::CheckRoyalItemClaim(int32_t level, bool isAds) const {
    for (int32_t entry : _userData->royalPass->claimList)
        if (entry / 100 == level) return HasFlag(entry, isAds);
    return false;
}

void UserModel::ClaimRoyalItem(int32_t level, bool isAds) {
    RoyalPass& pass = *_userData->royalPass;
    std::vector<int32_t>& claims = pass.claimList;
    auto it = std::find_if(claims.begin(), claims.end(), [level](int32_t e) { return e / 100 == level; });
    if (it == claims.end()) {
        claims.push_back(level * 100 + ClaimFlag(isAds));
    } else if (!HasFlag(*it, isAds)) {
        const int32_t entry = *it + ClaimFlag(isAds);
        claims.erase(it);
        claims.push_back(entry);
    }
    // A second claim of the same reward leaves the entry as it is: adding its flag again would carry
    // into the other flag and show a claimed reward as unclaimed.

    std::vector<ItemData> items;
    if (const BattlePassDef* row = BattlePassConfig::Get(level)) {
        if (isAds && row->Reward2) items.emplace_back(row->Reward2->Key, row->Reward2->value);
        if (!isAds && row->Reward1) items.emplace_back(row->Reward1->Key, row->Reward1->value);
    }
    if (items.empty()) {
        BaseLib::Logger::LogError("UserModel.ClaimRoyalItem() => the season pass has no reward for level " +
                                  std::to_string(level));
    } else {
        ItemModel& itemModel = ItemModel::Instance();
        items = itemModel.ConvertItems(items);
        itemModel.AddItems(ItemModel::ItemPlacement::RoyalPassClaim, items, true);
        DataServices::Rewards(items, RewardType::Item);
    }
    _userData->Save();
    DispatchEvent(UserEvent::UpdateRoyalPassRed);
    Report::Build("battle_pass_reward")
        .AddProperties("round", pass.round)
        .AddProperties("reward_id", level)
        .AddProperties("reward_type", isAds ? 2 : 1)
        .Track();
}

bool UserModel::HasRoyalPassReward() {
    const int32_t level = GetRoyalPassLevel();
    for (int32_t l = 1; l <= level; ++l)
        if (!CheckRoyalItemClaim(l, false)) return true;
    return false;
}

}  // namespace Hotfix
