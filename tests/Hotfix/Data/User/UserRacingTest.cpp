// The race on a settable server clock.
#include <gtest/gtest.h>

#include <set>

#include "Hotfix/Data/Common/MetaFixture.h"
#include "Hotfix/Data/User/Event/UserEvent.h"
#include "Hotfix/LocalData/Data/UserData.h"

namespace {

using namespace Hotfix;

// The race is kept in the user record, and its state follows from the opening time, the end time,
// the level and the server clock. Tests therefore place a race with Race, move the clock with At,
// and then ask the model.
class UserRacingTest : public meta::MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        StartMeta();
        // Read after StartMeta; the seconds given to At count from this moment.
        open = ServerSec();
    }
    // A race that began at `open` with these rival times per level.
    void Race(std::vector<int32_t> times, int32_t level = 0) {
        // Written straight into the record, because OpenRacing draws its rivals and the cases need
        // known times. An endTime of 0 means that no end has been recorded yet.
        RacingData& r = User().GetRacingData();
        r.openTime = open;
        r.endTime = 0;
        r.level = level;
        r.players.clear();
        for (size_t k = 0; k < times.size(); ++k) r.players.push_back({"rival", times[k], static_cast<int32_t>(k)});
    }
    void At(int64_t secondsIn) { SetServerSec(open + secondsIn); }
    // The rival need not be in the race: its level is worked out from its time and the clock.
    int32_t Level(int32_t time) { return User().GetRacingPlayerLevel(RacingPlayer{"rival", time, 0}); }
    // The player's row has no time. Its level comes from the race's own count, where a rival with
    // time 0 would stay at level 0.
    int32_t MyLevel() { return User().GetRacingPlayerLevel(RacingPlayer{"You", 0, UserModel::kPlayerSpine}); }

    int64_t open = 0;
};

TEST_F(UserRacingTest, ARaceDrawsOneRivalOfEachTypeAndStartsNow) {
    Record(User(), {UserEvent::UpdateRacingRed});
    ASSERT_TRUE(User().OpenRacing());
    const RacingData& r = User().GetRacingData();
    EXPECT_EQ(r.openTime, open);
    EXPECT_EQ(r.level, 0);
    ASSERT_EQ(r.players.size(), 4u);
    std::set<int32_t> spines;
    std::set<std::string> names;
    for (const RacingPlayer& p : r.players) {
        spines.insert(p.spine);
        names.insert(p.name);
    }
    EXPECT_EQ(spines, (std::set<int32_t>{0, 1, 2, 3}));
    EXPECT_TRUE(names.count("Ben") && names.count("Cleo") && names.count("Dan"));
    EXPECT_TRUE(names.count("Ava") != names.count("Eve"));  // one of the two of type 1
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_TRUE(User().HasOpenRacing());
}

TEST_F(UserRacingTest, WithFewerThanFourRivalTypesNoRaceStarts) {
    // Three rows but just two types: the count that matters is that of the types, since a race
    // takes one rival from each of four.
    ASSERT_TRUE(RobotNameConfig().Deserialize(configrows::Rows<RobotNameDef>(
        {{{"ID", "1"}, {"Name", "Ava"}, {"Type", "1"}}, {{"ID", "2"}, {"Name", "Ben"}, {"Type", "2"}},
         {{"ID", "3"}, {"Name", "Eve"}, {"Type", "1"}}})));
    EXPECT_FALSE(User().OpenRacing());
    // The refused start leaves the record as it was, and an opening time of 0 stands for no race,
    // so there is nothing to settle either.
    EXPECT_EQ(User().GetRacingData().openTime, 0);
    EXPECT_TRUE(User().GetRacingData().players.empty());
    EXPECT_FALSE(User().HasOpenRacing());
    EXPECT_FALSE(User().HasSettleRacing());
}

TEST_F(UserRacingTest, ARivalAdvancesWithTheServerClockUntilTheHourEnds) {
    struct Case {
        int32_t time;
        int64_t at;
        int32_t level;
    };
    // The level is the elapsed time divided by the rival's time, rounded down: 2000 / 700 gives 2.
    // The elapsed time stops at 3600, so 1000 still gives 3 at 9000. A time of 0 or less gives
    // level 0 and is never a divisor.
    const Case cases[] = {{700, 2000, 2}, {700, 3600, 5}, {1000, 3600, 3}, {1000, 9000, 3},
                          {700, 0, 0},    {0, 3000, 0},   {-5, 3000, 0}};
    Race({700, 700, 700, 700});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.time) + " at " + std::to_string(c.at));
        At(c.at);
        EXPECT_EQ(Level(c.time), c.level);
    }
    At(3590);
    EXPECT_EQ(User().GetRacingRemTime(), 10);
    At(3700);
    EXPECT_EQ(User().GetRacingRemTime(), 0);
}

TEST_F(UserRacingTest, ThreeRivalsAtTheEndDecideTheRaceAndTheirLevelsStay) {
    // At 2400 seconds the first three rivals stand at 2400 / 400 = 6, 2400 / 450 = 5 and 2400 /
    // 480 = 5, which decides the race; the fourth is at 2.
    Race({400, 450, 480, 1000});
    At(2400);
    // This question also records the end, so the clock has to be at the wanted moment before it is
    // asked.
    EXPECT_FALSE(User().HasOpenRacing());
    EXPECT_EQ(User().GetRacingData().endTime, open + 2400);
    EXPECT_TRUE(User().HasSettleRacing());
    At(3000);
    EXPECT_EQ(Level(1000), 2);  // 2400 / 1000, not 3000 / 1000
    // A decided race takes no more levels, and the flag for a new level stays unset.
    User().AddRacingLevel();
    EXPECT_EQ(User().GetRacingData().level, 0);
    EXPECT_FALSE(User().HasAddRacing);
}

TEST_F(UserRacingTest, ThePlayersFifthLevelEndsTheRaceAtItsFirstQuery) {
    Race({3000, 3000, 3000, 3000}, 4);
    At(600);
    User().AddRacingLevel();
    EXPECT_EQ(User().GetRacingData().level, 5);
    EXPECT_TRUE(User().HasAddRacing);
    // Cleared by hand, so that the next call can show that it neither passes level 5 nor sets the
    // flag again.
    User().HasAddRacing = false;
    User().AddRacingLevel();
    EXPECT_EQ(User().GetRacingData().level, 5);
    EXPECT_FALSE(User().HasAddRacing);
    EXPECT_FALSE(User().HasOpenRacing());
    EXPECT_TRUE(User().HasSettleRacing());
    At(900);
    // The checks at 600 seconds reported the race as over without recording an end. Asking for the
    // player's own level at 900 does record it, which is why the total time below is 900.
    EXPECT_EQ(MyLevel(), 5);
    EXPECT_EQ(User().GetRacingData().endTime, open + 900);

    User().SettleRacing(1);
    const auto end = analytics->Named("race_end");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].Int("rank"), 1);
    // The cast needs the exact stored type; any other integer type would throw.
    EXPECT_EQ(std::any_cast<int64_t>(end[0].properties.at("total_time")), 900);
    EXPECT_EQ(end[0].Int("level_num"), 5);
    const RacingData& r = User().GetRacingData();
    // Settling empties the whole race, so the record again reads as no race and cannot be settled
    // twice.
    EXPECT_EQ(r.openTime, 0);
    EXPECT_EQ(r.endTime, 0);
    EXPECT_EQ(r.level, 0);
    EXPECT_TRUE(r.players.empty());
    EXPECT_FALSE(User().HasSettleRacing());
}

TEST_F(UserRacingTest, ARaceThatRunsOutItsHourSettlesWithTheWholeHour) {
    Race({3000, 3000, 3000, 3000}, 2);
    At(1000);
    EXPECT_TRUE(User().HasOpenRacing());
    EXPECT_FALSE(User().HasSettleRacing());
    At(3600);
    EXPECT_FALSE(User().HasOpenRacing());
    EXPECT_TRUE(User().HasSettleRacing());
    // Running out of time records no end. Settling then takes the full 3600 seconds, whereas a
    // recorded end would give the time up to it.
    EXPECT_EQ(User().GetRacingData().endTime, 0);
    User().SettleRacing(4);
    EXPECT_EQ(std::any_cast<int64_t>(analytics->Named("race_end")[0].properties.at("total_time")), 3600);
}

TEST_F(UserRacingTest, NoRaceSeemsOpenBeforeTheFirstServerAnswer) {
    HttpManager::ResetForTests();
    // Without an answer the clock reads 0, and so does the opening time. Their difference of 0
    // lies within the hour, so the zero itself has to count as no race.
    EXPECT_EQ(ServerSec(), 0);
    EXPECT_FALSE(User().HasOpenRacing());
    EXPECT_FALSE(User().HasSettleRacing());
}

}  // namespace
