// The player's meta state outside the collections, on the user record of the saved player record:
// the daily advertisement rewards (three rewards unlocked by 5, 10 and 15 advertisements watched in
// a server day), the side-bar entry and subscription rewards, the deletion of the account on the
// game server, the language switch, the test group, the level reported to analytics, the win
// streak, and the race and the season pass (UserModel_Racing.cpp, UserModel_RoyalPass.cpp).
//
// What callers rely on:
// - Models grant, screens gate: every claim grants when called; the screens check the day stamps
//   and counts first. Grants go through the item model and are shown with the rewards dialog.
// - Daily counters run on the server day (DateHelper::ServerDay) and roll lazily, on the first read
//   of a new day; the roll is saved.
// - Race times are seconds of the server clock (HttpManager::GetServerSec); the race is decided
//   lazily, by the queries that find it decided. Season-pass cycles are seven server days; keys
//   gathered after a cycle ended count toward the next cycle.
// - After DeleteAccountRequest nothing more of the record is saved in this run (the saved-data
//   manager refuses), so the next start begins as a fresh player.
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "Hotfix/LocalData/Data/RacingData.h"
#include "Hotfix/LocalData/Data/RoyalPass.h"
#include "HotfixFramework/Model/ModelBase.h"

namespace Hotfix {

class UserData;

class UserModel : public ModelBase<UserModel> {
public:
    enum class AbScheme : int32_t { A = 0, B = 1, C = 2 };

    static constexpr int32_t RacingTime = 3600;      // seconds of a race
    static constexpr int32_t RoyalPassCycleDay = 7;  // server days of a season-pass cycle
    static constexpr int32_t kRacingLevels = 5;      // levels that complete a race
    static constexpr int32_t kRivals = 4;
    static constexpr int32_t kPlayerSpine = 4;       // the player's own entry of the standings
    static constexpr int32_t kAdsRewardSteps[3] = {5, 10, 15};
    static constexpr int32_t kComboChapter = 8;      // the win streak counts from this top chapter on
    static constexpr int32_t kMaxComboTimes = 3;

    // Set when a won battle raised the race level; the home page plays its animation and clears it.
    bool HasAddRacing = false;
    // The keys added by the last AddRoyalPassExp; the home page shows them and sets it back to 0.
    int32_t AddRoyalExp = 0;
    // Keys gathered inside the current season-pass level (set by GetRoyalPassLevel).
    int32_t RoyalPassLevelExp = 0;

    // ---- the player
    int32_t PlayerId() const { return m_playerId; }
    // The top chapter; -1 when the model has no record.
    int32_t GetLevel() const;
    void UpdatePlayerId(int32_t playerId);
    AbScheme GetAbScheme() const { return _abScheme; }
    std::string GetAbSchemeText() const;
    std::string GetAbSchemeSFText() const;
    void SwitchLanguage(int32_t language);

    // ---- daily advertisement rewards
    // Today's (watched, claimed), after the day roll.
    std::pair<int32_t, int32_t> GetAdsRewardInfo();
    void AddAdsNum();
    bool NeedPopAdsRewards();
    bool HasAdsRewardIcon();
    bool CheckAdsRed();
    // Grants the next of the three rewards; nothing after the third of the day.
    void ClaimAdsReward();

    // ---- side bar, subscription, account
    void ClaimEntryReward(int32_t diamondNum);
    void ClaimSubscribeReward(int32_t diamondNum);
    void RegisterSubscribe();
    // Asks the game server to delete the player's data; nothing of the record is saved afterwards.
    void DeleteAccountRequest();

    // ---- win streak (the battle's settlement)
    int32_t GetComboTimes() const;
    // Applies a battle's result to the win streak from top chapter kComboChapter on (a victory adds
    // one up to kMaxComboTimes, a defeat resets it; a change is saved); below it nothing changes.
    // Answers the streak before the result.
    int32_t SettleWinStreak(bool victory);

    // ---- race (UserModel_Racing.cpp)
    // Starts a new race against one rival of each of four types. False, changing nothing, when the
    // rival table holds fewer than four types.
    bool OpenRacing();
    bool HasOpenRacing();
    int32_t GetRacingPlayerLevel(const RacingPlayer& player);
    void AddRacingLevel();
    bool HasSettleRacing();
    void SettleRacing(int32_t myRank);
    RacingData& GetRacingData();
    int32_t GetRacingRemTime() const;

    // ---- season pass (UserModel_RoyalPass.cpp)
    bool HasOpenRoyalPass() const;
    // The record after the cycle roll.
    RoyalPass& GetRoyalPass();
    int32_t GetRoyalPassRemSec();
    void AddRoyalPassExp(int32_t add);
    int32_t GetRoyalPassLevel();
    void ResetRoyalPassLevel();
    bool CheckRoyalItemClaim(int32_t level, bool isAds) const;
    void ClaimRoyalItem(int32_t level, bool isAds);
    bool HasRoyalPassReward();

protected:
    void DoInit() override;

private:
    friend ModelBase<UserModel>;
    UserModel() = default;

    // Starts a new cycle when the current one is over.
    void RollRoyalPass();
    int32_t RacingLength(const RacingData& r) const;

    UserData* _userData = nullptr;
    int32_t m_playerId = 0;
    AbScheme _abScheme = AbScheme::A;
    int32_t _royalPassLevel = 0;
};

}  // namespace Hotfix
