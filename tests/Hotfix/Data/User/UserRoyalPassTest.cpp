// The season pass on a settable server clock.
#include <gtest/gtest.h>

#include "Hotfix/Data/Common/MetaFixture.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/User/Event/UserEvent.h"
#include "Hotfix/LocalData/Data/UserData.h"

namespace {

using namespace Hotfix;

class UserRoyalPassTest : public meta::MetaTest {
protected:
    static constexpr int32_t kDay = 19000;
    // The pass of a cycle that began on day kDay, with `exp` keys.
    void StartPass(int32_t exp, const std::string& claims = "[]") {
        // The pass is put into the document as stored data, with a chapter of 11 so that the pass
        // is open. Claims are given as JSON text, such as [110].
        StartMeta(R"({"UserData":{"maxLevel":11,"royalPass":{"openDay":19000,"round":4,"exp":)" + std::to_string(exp) +
                  R"(,"claimList":)" + claims + "}}}");
    }
    // The day is widened to 64 bits before it is multiplied, so the seconds cannot overflow a
    // 32-bit number on later days.
    void Day(int32_t day, int64_t secondsIn = 0) { SetServerSec(int64_t{day} * 86400 + secondsIn); }
    // Valid only when the record holds a pass, as the field can be empty.
    RoyalPass& Pass() { return *UserRecord().royalPass; }
};

TEST_F(UserRoyalPassTest, KeysFillTheLevelsOneAfterAnother) {
    struct Case {
        int32_t exp, level, rest;
    };
    // A level takes 10 keys: 25 keys are two full levels and 5 over, 30 are exactly three with
    // nothing over, and 9 do not reach the first.
    for (const Case& c : {Case{0, 0, 0}, Case{25, 2, 5}, Case{30, 3, 0}, Case{35, 3, 5}, Case{9, 0, 9}}) {
        SCOPED_TRACE(c.exp);
        Reset();
        meta::ResetMetaModels();
        Day(kDay);
        StartPass(c.exp);
        EXPECT_EQ(User().GetRoyalPassLevel(), c.level);
        EXPECT_EQ(User().RoyalPassLevelExp, c.rest);
    }
    // Keys forget the level known so far.
    Record(User(), {UserEvent::UpdateRoyalPass, UserEvent::UpdateRoyalPassRed});
    // The last case left 9 keys, so 16 more make 25. The level worked out before has to be
    // dropped, or it would still read 0.
    User().AddRoyalPassExp(16);
    EXPECT_EQ(User().GetRoyalPassLevel(), 2);
    EXPECT_EQ(User().RoyalPassLevelExp, 5);
    EXPECT_EQ(User().AddRoyalExp, 16);
    EXPECT_EQ(raised, (std::vector<std::string>{UserEvent::UpdateRoyalPass, UserEvent::UpdateRoyalPassRed}));
}

TEST_F(UserRoyalPassTest, BothRewardsOfALevelAreClaimedIntoOneEntry) {
    StartPass(30);
    random.values = {80.0f};  // level 3's advertisement reward is box 105: 100 gold
    EXPECT_TRUE(User().HasRoyalPassReward());
    User().ClaimRoyalItem(3, false);
    User().ClaimRoyalItem(3, true);
    // One entry holds a level and both its claims: 3 * 100 for the level, 10 for the free reward
    // and 1 for the advertisement reward make 311.
    EXPECT_EQ(Pass().claimList, std::vector<int32_t>{311});
    EXPECT_TRUE(User().CheckRoyalItemClaim(3, false));
    EXPECT_TRUE(User().CheckRoyalItemClaim(3, true));
    // Level 4 has no entry in the list, which reads as unclaimed for both rewards.
    EXPECT_FALSE(User().CheckRoyalItemClaim(4, false));
    EXPECT_FALSE(User().CheckRoyalItemClaim(4, true));
    EXPECT_EQ(InBag(ItemID::Gold), 500 + 100 + 100);
    const auto rewards = analytics->Named("battle_pass_reward");
    ASSERT_EQ(rewards.size(), 2u);
    EXPECT_EQ(rewards[1].Int("round"), 4);
    EXPECT_EQ(rewards[1].Int("reward_id"), 3);
    EXPECT_EQ(rewards[1].Int("reward_type"), 2);

    // A second claim of a claimed reward leaves the entry as it was (311 + 10 would read as unclaimed).
    User().ClaimRoyalItem(3, false);
    EXPECT_EQ(Pass().claimList, std::vector<int32_t>{311});

    // Advertisement rewards do not light the red dot; an unclaimed free one does.
    User().ClaimRoyalItem(1, true);
    // Levels 1 and 2 still have their free rewards open. Once these are claimed the dot goes out,
    // although the advertisement reward of level 2 is still there.
    EXPECT_TRUE(User().HasRoyalPassReward());
    User().ClaimRoyalItem(1, false);
    User().ClaimRoyalItem(2, false);
    EXPECT_FALSE(User().HasRoyalPassReward());
}

TEST_F(UserRoyalPassTest, ACycleLastsSevenServerDays) {
    struct Case {
        int32_t day;
        int64_t secondsIn;
        int32_t round, exp;
        int32_t remSec;
    };
    // The cycle ends at the start of the seventh day after its opening: one second is left at
    // 86399 on day 6. Thirty days away still add just one round, and the new cycle counts from the
    // start of the current day, so an hour into it 3600 seconds are already gone.
    const Case cases[] = {{kDay, 0, 4, 25, 7 * 86400},
                          {kDay + 6, 86399, 4, 25, 1},
                          {kDay + 7, 0, 5, 0, 7 * 86400},
                          {kDay + 30, 3600, 5, 0, 7 * 86400 - 3600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day - kDay);
        Reset();
        meta::ResetMetaModels();
        Day(c.day, c.secondsIn);
        StartPass(25, "[110]");
        // Asked first, because the countdown is what starts a new cycle; the pass is read after
        // it.
        EXPECT_EQ(User().GetRoyalPassRemSec(), c.remSec);
        EXPECT_EQ(Pass().round, c.round);
        EXPECT_EQ(Pass().exp, c.exp);
        EXPECT_EQ(Pass().claimList.empty(), c.round == 5);
        EXPECT_EQ(Pass().openDay, c.round == 5 ? c.day : kDay);
    }
    // A record made fresh rolls on its first countdown.
    Reset();
    meta::ResetMetaModels();
    Day(kDay);
    StartMeta();
    // The fresh pass has no opening day in reach, so it is rolled once, to round 2, and stamped
    // with today.
    EXPECT_EQ(User().GetRoyalPass().round, 2);
    EXPECT_EQ(User().GetRoyalPass().exp, 0);
    EXPECT_EQ(Pass().openDay, kDay);
}

TEST_F(UserRoyalPassTest, KeysGatheredAfterTheCycleEndedCountTowardTheNextCycle) {
    Day(kDay + 8);
    StartPass(25, "[110]");
    // The cycle is rolled before the keys are added: the old 25 go and the 6 stay. In the other
    // order the roll would wipe the new keys as well.
    User().AddRoyalPassExp(6);
    EXPECT_EQ(Pass().round, 5);
    EXPECT_EQ(Pass().openDay, kDay + 8);
    EXPECT_EQ(Pass().exp, 6);
    EXPECT_TRUE(Pass().claimList.empty());
    // The dialog's countdown then keeps them.
    User().GetRoyalPassRemSec();
    EXPECT_EQ(Pass().exp, 6);
    EXPECT_EQ(User().AddRoyalExp, 6);
}

TEST_F(UserRoyalPassTest, ThePassOpensAboveChapterTen) {
    StartMeta(R"({"UserData":{"maxLevel":10}})");
    EXPECT_FALSE(User().HasOpenRoyalPass());
    // The limit is strict, and the chapter is read from the record at each question, so this
    // change acts without a reload.
    UserRecord().maxLevel = 11;
    EXPECT_TRUE(User().HasOpenRoyalPass());
}

}  // namespace
