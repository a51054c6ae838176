/*
 * Checks the user model's advertisement rewards, daily claims, test groups and win streak against
 * the stored user record. A test loads a document through StartMeta, calls the model, and then
 * compares the record, the bag and the collected dialogs, events and analytics. Some cases write
 * counts straight into the record, because the model reads them from there.
 */
#include "Hotfix/Data/User/Model/UserModel.h"

#include <gtest/gtest.h>

#include "Hotfix/Data/Common/MetaFixture.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/User/Event/UserEvent.h"
#include "Hotfix/LocalData/Data/UserData.h"

namespace {

using namespace Hotfix;

// Nothing is started here: each test calls StartMeta itself, since most need a document of their
// own.
class UserModelTest : public meta::MetaTest {};

TEST_F(UserModelTest, TheAdvertisementCountersRollOnTheFirstReadOfANewServerDay) {
    StartMeta(R"({"UserData":{"adsDay":18999,"adsNum":17,"adsClaim":3,"popAdsDialog":true}})");
    // This read has to come first, because it does the rolling: the record is from day 18999 and
    // today is 19000, so the counts and the dialog flag are cleared and the new day is stamped.
    EXPECT_EQ(User().GetAdsRewardInfo(), std::make_pair(0, 0));
    EXPECT_FALSE(UserRecord().popAdsDialog);
    EXPECT_EQ(UserRecord().adsDay, 19000);
    User().AddAdsNum();
    User().AddAdsNum();
    EXPECT_EQ(User().GetAdsRewardInfo(), std::make_pair(2, 0));
}

TEST_F(UserModelTest, TheRewardSignsFollowTheWatchedAndClaimedCounts) {
    struct Case {
        int32_t watched, claimed;
        bool red, icon, pop;
    };
    // The red dot needs the next unclaimed reward to be reached, at 5, 10 and 15 watched: 9/1 is
    // one short, 10/1 is enough. The icon already shows at 4/0 and goes once three are claimed,
    // while the dialog is still wanted at 20/3.
    const Case cases[] = {{2, 0, false, false, false}, {4, 0, false, true, true}, {5, 0, true, true, true},
                          {9, 1, false, true, true},   {10, 1, true, true, true}, {15, 2, true, true, true},
                          {20, 3, false, false, true}};
    StartMeta();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.watched) + "/" + std::to_string(c.claimed));
        UserRecord().adsNum = c.watched;
        UserRecord().adsClaim = c.claimed;
        EXPECT_EQ(User().CheckAdsRed(), c.red);
        EXPECT_EQ(User().HasAdsRewardIcon(), c.icon);
        EXPECT_EQ(User().NeedPopAdsRewards(), c.pop);
    }
    // The last case, 20/3, wanted the dialog, so the flag alone turns the answer around.
    UserRecord().popAdsDialog = true;
    EXPECT_FALSE(User().NeedPopAdsRewards());
}

TEST_F(UserModelTest, EachClaimGrantsTheNextRewardAndTheFourthNothing) {
    StartMeta();
    Record(User(), {UserEvent::AdsRewardClaimChange});
    // 15 watched advertisements reach all three rewards at once, so the claims can follow each
    // other directly.
    UserRecord().adsNum = 15;
    random.values = {30.0f};  // box 105 of the third reward opens to 100 gold
    for (int i = 0; i < 4; ++i) User().ClaimAdsReward();
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[0].items, (std::vector<ItemData>{{ItemID::Gold, 300}}));
    EXPECT_EQ(dialogs[1].items, (std::vector<ItemData>{{ItemID::Diamond, 20}}));
    // The box is opened before the dialog is shown: its 100 gold stands in the list beside the
    // reward's other item.
    EXPECT_EQ(dialogs[2].items, (std::vector<ItemData>{{ItemID::Gold, 100}, {3, 2}}));
    EXPECT_EQ(InBag(ItemID::Gold), 500 + 300 + 100);
    EXPECT_EQ(UserRecord().adsClaim, 3);
    EXPECT_EQ(raised.size(), 3u);
    const auto reports = analytics->Named("ad_reward");
    ASSERT_EQ(reports.size(), 3u);
    // Rewards are reported counting from 1, so the second report carries 2.
    EXPECT_EQ(reports[1].Int("reward_id"), 2);
}

TEST_F(UserModelTest, TheEntryAndSubscriptionRewardsGrantOnEveryCallAndStampToday) {
    StartMeta(R"({"UserData":{"entryRewardDay":19000}})");
    Record(User(), {UserEvent::UpdateEntryReward, UserEvent::UpdateSubscribeReward});
    // The record already carries today's stamp, yet the 50 diamonds are paid: the claim does not
    // look at the day, so a caller has to check it beforehand.
    User().ClaimEntryReward(50);
    User().ClaimSubscribeReward(30);
    EXPECT_EQ(UserRecord().entryRewardDay, 19000);
    EXPECT_EQ(UserRecord().subscribeDay, 19000);
    EXPECT_EQ(InBag(ItemID::Diamond), 50 + 50 + 30);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].items, (std::vector<ItemData>{{ItemID::Diamond, 50}}));
    EXPECT_EQ(raised, (std::vector<std::string>{UserEvent::UpdateEntryReward, UserEvent::UpdateSubscribeReward}));
    const auto gets = analytics->Named("item_get");
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[0].Text("placement"), ItemModel::GetDescription(ItemModel::ItemPlacement::EntryReward));
    EXPECT_EQ(analytics->Named("sidebar_reward").size(), 1u);
    EXPECT_EQ(analytics->Named("subscribe_reward").size(), 1u);
}

TEST_F(UserModelTest, ThePlayerIdSetsTheTestGroupAndReachesTheLogInAndAnalytics) {
    struct Case {
        int32_t id;
        const char* text;
    };
    StartMeta(R"({"UserData":{"maxLevel":6}})");
    for (const Case& c : {Case{7, "C"}, Case{8, "A"}, Case{-3, "A"}}) {
        User().UpdatePlayerId(c.id);
        EXPECT_EQ(User().GetAbSchemeText(), c.text);
        EXPECT_EQ(User().GetAbSchemeSFText(), std::string("user") + c.text);
    }
    BaseLib::AnalyticsProperties properties;
    // Track writes the common properties into the map it is given, which is how the test can read
    // the level afterwards.
    AnalyticsModel::Instance().Track("any", properties);
    EXPECT_EQ(std::any_cast<int32_t>(properties.at("user_level")), 6);
    // With the model reset there is no record to take a level from: it reads as -1, and the
    // property is left out instead of being sent with that value.
    UserModel::ResetForTests();
    EXPECT_EQ(UserModel::Instance().GetLevel(), -1);
    BaseLib::AnalyticsProperties before;
    AnalyticsModel::Instance().Track("any", before);
    EXPECT_FALSE(before.count("user_level"));
}

TEST_F(UserModelTest, TheWinStreakCountsFromChapterEightOnAndStopsAtThree) {
    struct Case {
        int32_t top;
        std::vector<bool> results;
        int32_t streak;
        int32_t lastBefore;
    };
    // The last number is what the final call returned, the streak before that battle: a fourth win
    // returns 3 and stays at 3, and a loss after two wins returns 2 and leaves 0.
    const Case cases[] = {{7, {true, true}, 0, 0},
                          {8, {true, true, true}, 3, 2},
                          {8, {true, true, true, true}, 3, 3},
                          {12, {true, true, false}, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        // The highest chapter comes from the loaded document, so each case clears the models and
        // loads its own.
        Reset();
        meta::ResetMetaModels();
        StartMeta(R"({"UserData":{"maxLevel":)" + std::to_string(c.top) + "}}");
        int32_t before = -1;
        for (bool victory : c.results) before = User().SettleWinStreak(victory);
        EXPECT_EQ(User().GetComboTimes(), c.streak);
        EXPECT_EQ(before, c.lastBefore);
    }
}

}  // namespace
