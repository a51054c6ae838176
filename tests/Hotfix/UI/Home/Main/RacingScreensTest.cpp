// The race on screen: the announcement, the race screen's standings and settlement, and the ranks
// the widget and the race screen share, on a settable server clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Hotfix/Data/User/Model/UserModel.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/UI/Common/RewardsDialog.h"
#include "Hotfix/UI/Home/Main/Racing/RacingOpenDialog.h"
#include "Hotfix/UI/Home/Main/Racing/RacingStandings.h"
#include "Hotfix/UI/Home/Main/Racing/RacingStartDialog.h"
#include "Hotfix/UI/Play/RacingPlays.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "Hotfix/Config/ConfigRows.h"

namespace {

using namespace Hotfix;

constexpr int64_t kOpen = 1'700'000'000;

class RacingScreensTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        ASSERT_TRUE(configrows::LoadGlobal({{"RacingGoldReward", "2,50"}, {"RacingSilverReward", "2,30"}, {"RacingBronzeReward", "2,10"}}));
        At(0);
        Start();
        StageManager::Instance().EnterStage(StageType::HomeStage);
        Frames(2);
    }
    static void At(int64_t secondsIn) { HttpManager::Instance().UpdateServerTime((kOpen + secondsIn) * 1000 - HttpManager::kZoneOffsetMs); }
    static UserModel& User() { return UserModel::Instance(); }
    // A race opened at kOpen against rivals with these times per level.
    static void Race(const std::vector<int32_t>& times, int32_t level) {
        RacingData& r = User().GetRacingData();
        r.openTime = kOpen;
        r.endTime = 0;
        r.level = level;
        r.players.clear();
        for (size_t k = 0; k < times.size(); ++k) r.players.push_back({"rival" + std::to_string(k), times[k], static_cast<int32_t>(k)});
    }
    template <class D>
    D* Up() { return dynamic_cast<D*>(AlertDialogView::CurrentStacked()); }
};

TEST_F(RacingScreensTest, TheAnnouncementStartsARaceOnlyFromItsStartButton) {
    struct Case {
        const char* button;
        bool starts;
    };
    for (const Case& c : {Case{"SafeArea/btnLater", false}, Case{"SafeArea/btnClose", true}}) {
        // The announcement a victory at top level 8 opens is the same dialog.
        AlertDialogView::Launch(std::make_shared<RacingStartDialog>(), {});
        Advance(0.5);
        auto* start = Up<RacingStartDialog>();
        ASSERT_NE(start, nullptr) << c.button;
        Tap(PathIn(*start, c.button));
        Advance(0.5);
        EXPECT_EQ(User().HasOpenRacing(), c.starts) << c.button;
        EXPECT_EQ(Up<RacingOpenDialog>() != nullptr, c.starts) << c.button;
    }
    // A new race: everyone at level 0, the player ranked behind the rivals.
    auto* race = Up<RacingOpenDialog>();
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->MyRank(), 5);
    EXPECT_EQ(race->BoxAnimation(), "idle");
}

TEST_F(RacingScreensTest, BothScreensRankEqualLevelsAlikeWithTheRivalsAhead) {
    Race({600, 600, 0, 0}, 2);  // after 20 minutes: two rivals at 2 with the player, two at 0
    At(1200);
    const std::vector<RacingRunner> runners = RacingStandings(User());
    ASSERT_EQ(runners.size(), 5u);
    EXPECT_EQ(runners[0].level, 2);
    std::vector<int32_t> ranks;
    for (const RacingRunner& r : runners) ranks.push_back(r.rank);
    EXPECT_EQ(ranks, (std::vector<int32_t>{1, 2, 4, 5, 3}));
    // The same ranks on a second reading: reading the levels changes nothing.
    std::vector<int32_t> again;
    for (const RacingRunner& r : RacingStandings(User())) again.push_back(r.rank);
    EXPECT_EQ(again, ranks);
}

TEST_F(RacingScreensTest, ASettledRaceGrantsTheRankRewardsOnlyForTheTopThree) {
    struct Case {
        std::vector<int32_t> times;
        int32_t rank;
        const char* button;
        bool rewards;
    };
    // The player reaches level 5 at 30 minutes; rivals with 300 s per level are already there.
    const Case cases[] = {
        {{300, 0, 0, 0}, 2, "SafeArea/settle/btnRewards", true},
        {{300, 300, 300, 0}, 4, "SafeArea/settle/btnContinue", false},
    };
    for (const Case& c : cases) {
        Race(c.times, 5);
        At(1800);
        AlertDialogView::Launch(std::make_shared<RacingOpenDialog>(), {});
        Advance(0.5);
        auto* race = Up<RacingOpenDialog>();
        ASSERT_NE(race, nullptr);
        EXPECT_EQ(race->MyRank(), c.rank);
        EXPECT_EQ(race->BoxAnimation(), c.rewards ? "idle" + std::to_string(c.rank) : "idle");
        const int32_t gems = ItemModel::Instance().GetItemNum(2);
        Tap(PathIn(*race, c.button));
        if (c.rewards) {
            EXPECT_EQ(race->BoxAnimation(), "open2");
            EXPECT_TRUE(User().HasSettleRacing());  // not before the box has opened
            Advance(2.5);
        } else {
            Advance(0.5);
        }
        EXPECT_EQ(User().GetRacingData().openTime, 0) << c.rank;
        EXPECT_EQ(ItemModel::Instance().GetItemNum(2) > gems, c.rewards) << c.rank;
        EXPECT_EQ(Up<RewardsDialog>() != nullptr, c.rewards) << c.rank;
        AlertDialogView::CloseAll();
        Advance(0.5);
    }
}

// The scripted player on the race: it starts the race the announcement offers, looks at a running
// race and closes it, and claims the rank's rewards of a decided one.
TEST_F(RacingScreensTest, TheScriptedPlayerStartsARaceAndClaimsTheRankOfADecidedOne) {
    ScriptedPlayer player;
    AddRacingPlays(player);
    const auto play = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            ASSERT_TRUE(player.Step(driver)) << player.Failure();
            Advance(1.0 / 60);
        }
    };
    AlertDialogView::Launch(std::make_shared<RacingStartDialog>(), {});
    play(2);
    EXPECT_TRUE(User().HasOpenRacing());
    EXPECT_EQ(AlertDialogView::CurrentStacked(), nullptr) << "the running race was looked at and closed";

    Race({300, 0, 0, 0}, 5);  // decided: the player second
    At(1800);
    const int32_t gems = ItemModel::Instance().GetItemNum(2);
    AlertDialogView::Launch(std::make_shared<RacingOpenDialog>(), {});
    play(4);
    EXPECT_EQ(User().GetRacingData().openTime, 0) << "settled";
    EXPECT_EQ(ItemModel::Instance().GetItemNum(2), gems + 30) << "the second rank's gems";
    const std::vector<std::string>& moves = player.History();
    EXPECT_EQ(moves, (std::vector<std::string>{"starts a race", "looks at the race and closes it", "claims the race's rank rewards"}));
}

}  // namespace
