/*
 * Checks the seven-day sign-in, the milestones at 5, 10, 15 and 20 sign-ins, and what is left of
 * both without a table row. The helpers turn the statuses into short strings, so one comparison
 * covers a whole week or cycle. Week and milestones derive from the same count of sign-ins in the
 * user record, while the saved last day decides whether today is still open. Tests move `today` or
 * edit the record and then read the strings again.
 */
#include <gtest/gtest.h>

#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Shop/ShopFixture.h"
#include "Hotfix/Data/SignIn/Event/SignInEvent.h"
#include "Hotfix/LocalData/Data/UserData.h"

namespace {

using namespace Hotfix;

class SignInModelTest : public shop::ShopTest {
protected:
    // Starts the collection models and the sign-in model but leaves the shop alone, so no goods
    // draws need to be scripted.
    void StartSignIn(const std::string& record = "{}") {
        CollectionTest::Start(record);
        SignIn().Init();
    }
    // The week as the screen shows it: c claimed, n not yet, r to claim; today's day in capitals.
    static std::string Week() {
        std::string week;
        for (int32_t day = 1; day <= SignInModel::WeekDays; ++day) {
            // Set afresh for each day, so a true from one day cannot carry over to the next.
            bool isToday = false;
            const RewardStatus s = SignIn().GetSignRewardStatus(day, isToday);
            const char c = s == RewardStatus::Claimed ? 'c' : s == RewardStatus::Reward ? 'r' : 'n';
            // Shifts the letter into capitals, so 'r' becomes 'R' when the day is today's.
            week += isToday ? static_cast<char>(c - 'a' + 'A') : c;
        }
        return week;
    }
    static std::string Milestones() {
        std::string out;
        for (int32_t times : SignInModel::TotalTimes) {
            const RewardStatus s = SignIn().GetSignRewardsStatus(times);
            out += s == RewardStatus::Claimed ? 'c' : s == RewardStatus::Reward ? 'r' : 'n';
        }
        return out;
    }
    // Maps the count of sign-ins to the next day of the week: 0 gives day 1, 6 gives day 7 and 7
    // gives day 1 again. The rewards are looked up here because SignIn is handed the list to
    // grant.
    void SignInToday() { SignIn().SignIn(SignIn().GetSignRewards().at(SignIn().GetSignTimes() % 7 + 1)); }
};

TEST_F(SignInModelTest, TheWeekOpensOneDayEachServerDay) {
    StartSignIn();
    Record(SignIn(), {SignInEvent::ProgressChange, SignInEvent::RedChange});
    EXPECT_EQ(Week(), "Rnnnnnn");
    EXPECT_EQ(Milestones(), "nnnn");
    EXPECT_TRUE(SignIn().CheckSignRed());

    SignInToday();
    EXPECT_EQ(Week(), "Cnnnnnn");
    EXPECT_FALSE(SignIn().CheckSignRed());
    EXPECT_EQ(Items().GetItemNum(ItemID::Gold), 510);
    EXPECT_EQ(dialogs.back().items, std::vector<ItemData>{ItemData(ItemID::Gold, 10)});
    EXPECT_EQ(analytics->Named("item_get").back().Text("placement"), ItemModel::GetDescription(ItemModel::ItemPlacement::SignIn));
    EXPECT_EQ(raised, (std::vector<std::string>{SignInEvent::ProgressChange, SignInEvent::RedChange}));
    EXPECT_EQ(Records().UserData->signInData.lastSignDay, 19000);

    // Missing days does not reset the week.
    today = 19005;
    EXPECT_EQ(Week(), "cRnnnnn");
    EXPECT_TRUE(SignIn().CheckSignRed());
    // Six sign-ins on days 19005 to 19010 complete the week. The loop leaves `today` one day
    // further, at 19011.
    for (int i = 2; i <= 7; ++i) {
        SignInToday();
        ++today;
    }
    --today;  // still the day of the seventh sign-in
    EXPECT_EQ(Week(), "ccccccC");
    EXPECT_EQ(SignIn().GetTotalSignTimes(), 7);
    EXPECT_EQ(Milestones(), "rnnn");
    ++today;
    // After seven sign-ins the finished week stays on show for the rest of that day and gives way
    // to a fresh one on the next.
    EXPECT_EQ(Week(), "Rnnnnnn");

    // A random box among the rewards is opened ([20, 70) of box 105 is 100 gold).
    random.values = {30};
    const int32_t gold = Items().GetItemNum(ItemID::Gold);
    SignIn().SignIn({ItemData(ItemID::SliverBox, 1)});
    EXPECT_EQ(Items().GetItemNum(ItemID::Gold), gold + 100);
    EXPECT_EQ(Items().GetItemNum(ItemID::SliverBox), 0);
}

TEST_F(SignInModelTest, MilestonesOpenEveryFiveSignInsAndStartANewCycleOfTwenty) {
    StartSignIn(R"({"UserData":{"signInData":{"lastSignDay":19000,"totalSignTimes":23,"totalClaimed":[5,10,15],"totalCycles":0}}})");
    Record(SignIn(), {SignInEvent::ProgressChange});
    EXPECT_EQ(SignIn().GetSignTimes(), 23);
    // 23 sign-ins reach all four milestones, and 20 is the one not yet claimed.
    EXPECT_EQ(Milestones(), "cccr");
    EXPECT_TRUE(SignIn().CheckSignRed());  // signed today, but a milestone is open
    const std::map<int32_t, std::vector<ItemData>> totals = SignIn().GetSignTotalRewards();
    ASSERT_EQ(totals.size(), 4u);
    EXPECT_EQ(totals.begin()->first, 5);

    // Claiming the last open milestone adds 20 gems to the starting 50 and closes the cycle: the
    // claimed list is emptied and the cycle count goes up. The sign-ins then read 23 - 20 = 3,
    // short of the first milestone.
    SignIn().ClaimTotalRewards(20, totals.at(20));
    EXPECT_EQ(Items().GetItemNum(ItemID::Diamond), 70);
    EXPECT_EQ(analytics->Named("item_get").back().Text("placement"),
              ItemModel::GetDescription(ItemModel::ItemPlacement::SignInProgress));
    EXPECT_EQ(raised, std::vector<std::string>{SignInEvent::ProgressChange});
    // The sign-ins beyond 20 carry over into the new cycle.
    EXPECT_EQ(SignIn().GetSignTimes(), 3);
    EXPECT_EQ(Records().UserData->signInData.totalCycles, 1);
    EXPECT_TRUE(Records().UserData->signInData.totalClaimed.empty());
    EXPECT_EQ(Milestones(), "nnnn");
    EXPECT_FALSE(SignIn().CheckSignRed());

    // A claim within the cycle is marked and raises no progress change.
    Records().UserData->signInData.totalSignTimes = 30;
    EXPECT_EQ(Milestones(), "rrnn");
    SignIn().ClaimTotalRewards(5, totals.at(5));
    EXPECT_EQ(Milestones(), "crnn");
    EXPECT_EQ(raised.size(), 1u);
}

TEST_F(SignInModelTest, WithoutTheTableRowTheDaysOfferNothing) {
    // Replaces the table loaded by SetUp with an empty one, which has to happen before the model
    // starts.
    ASSERT_TRUE(SignInConfig().Deserialize(configrows::Rows<SignInDef>({})));
    StartSignIn();
    EXPECT_EQ(log.CountContaining("the SignIn table has no row 1"), 1);
    const std::map<int32_t, std::vector<ItemData>> days = SignIn().GetSignRewards();
    ASSERT_EQ(days.size(), 7u);
    for (const auto& [day, rewards] : days) EXPECT_TRUE(rewards.empty()) << day;
    EXPECT_EQ(SignIn().GetSignTotalRewards().size(), 4u);
    // The statuses come from the sign-in record, so the first day is still open to claim although
    // it has no rewards.
    EXPECT_EQ(Week(), "Rnnnnnn");
}

}  // namespace
