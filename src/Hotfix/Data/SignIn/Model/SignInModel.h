// The seven-day sign-in, on the sign-in record of the saved user record: once a server day the
// player claims the next day of a seven-day week (day 1 again after day 7), and cumulative rewards
// open at 5, 10, 15 and 20 sign-ins of the current cycle; claiming all four starts a new cycle of
// 20, into which sign-ins beyond 20 carry over. The rewards are row 1 of the sign-in table.
//
// What callers rely on:
// - "Today" is the server day (DateHelper::ServerDay); a sign-in on or after today's server day
//   counts as signed today. Missing days does not reset the week.
// - Models grant, screens gate: the screen calls SignIn or ClaimTotalRewards only for a state of
//   RewardStatus::Reward and passes the rewards it shows; the model grants them (random boxes
//   opened) and shows them in the rewards dialog without checking the state again.
// - A missing table row gives empty reward lists (logged once at init); the states still answer.
// - "SignInEvent.ProgressChange" follows every sign-in and the claim that completes a cycle;
//   "SignInEvent.RedChange" follows every sign-in and claim.
// Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Hotfix/Config/Def/RewardClass.h"
#include "Hotfix/Data/Common/RewardStatus.h"
#include "Hotfix/Data/Item/ItemData.h"
#include "HotfixFramework/Model/ModelBase.h"

namespace Hotfix {

struct SignInDef;
class UserData;

class SignInModel : public ModelBase<SignInModel> {
public:
    static constexpr int32_t WeekDays = 7;
    static constexpr int32_t CycleSignTimes = 20;
    static constexpr std::array<int32_t, 4> TotalTimes{5, 10, 15, 20};

    int32_t GetTotalSignTimes() const;
    // Sign-ins in the current cycle.
    int32_t GetSignTimes() const;
    // The state of week day `day` (1 to 7); `isToday` is set for the day that is today's (the one to
    // claim, or the one claimed today).
    RewardStatus GetSignRewardStatus(int32_t day, bool& isToday) const;
    // The state of the cumulative reward at `times` sign-ins (5, 10, 15 or 20).
    RewardStatus GetSignRewardsStatus(int32_t times) const;
    // Day 1..7 to its rewards, in day order.
    std::map<int32_t, std::vector<ItemData>> GetSignRewards() const;
    // 5, 10, 15, 20 to their rewards, in that order.
    std::map<int32_t, std::vector<ItemData>> GetSignTotalRewards() const;
    static std::vector<ItemData> GetRewards(const std::optional<std::vector<RewardClass>>& list);

    // Signs in today and grants `rewards`.
    void SignIn(const std::vector<ItemData>& rewards);
    // Claims the cumulative reward at `times` and grants `rewards`.
    void ClaimTotalRewards(int32_t times, const std::vector<ItemData>& rewards);

    // A week day or a cumulative reward is claimable.
    bool CheckSignRed() const;
    void CheckRed();

protected:
    void DoInit() override;

private:
    friend ModelBase<SignInModel>;
    SignInModel() = default;

    UserData* _userData = nullptr;
    const SignInDef* Def = nullptr;
};

}  // namespace Hotfix
