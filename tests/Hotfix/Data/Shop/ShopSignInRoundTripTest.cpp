// The shop and sign-in models against the local game server: started by the log-in, each change
// reaches the server with the push of the saved record, and a new start of the program reads it back.
#include <gtest/gtest.h>

#include <functional>

#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Shop/ShopFixture.h"
#include "Hotfix/LocalData/Data/ShopData.h"
#include "support/GameDataServerTest.h"

namespace {

using namespace Hotfix;
using nlohmann::json;

// Runs the real log-in against the test server, with the small shop tables and a fixed server day
// in place of live ones.
class ShopSignInRoundTripTest : public testsupport::GameDataServerTest {
protected:
    // Brings the process back to the state before a log-in: models reset, tables loaded, models
    // registered and silent services installed. The tables must be there before the log-in starts
    // the models, because the shop draws its goods then. The day stays at 19000 across a restart;
    // another day would roll the goods and the counters and the read-back checks would fail.
    void ResetGameData() override {
        GameDataServerTest::ResetGameData();
        collection::ResetCollectionModels();
        shop::ResetShopModels();
        shop::LoadShopTables();
        RegisterGameModels();
        collection::InstallSilentServices();
        DateHelper::SetServerDaySource([] { return 19000; });
    }
    // The day source and the services are global, so they are put back for tests that run later.
    void TearDown() override {
        GameDataServerTest::TearDown();
        shop::ResetShopModels();
        DataServices::ResetForTests();
        DateHelper::SetServerDaySource(nullptr);
    }

    static ShopModel& Shop() { return ShopModel::Instance(); }
    static SignInModel& SignIn() { return SignInModel::Instance(); }
    // The row ids of today's goods.
    static std::vector<int32_t> Goods() {
        std::vector<int32_t> goods;
        // GetDailyShopItem has no value for an index out of range; the loop stays below the count,
        // so the result can be dereferenced.
        for (int32_t i = 0; i < Shop().GetDailyShopCount(); ++i) goods.push_back(Shop().GetDailyShopItem(i)->CId);
        return goods;
    }
};

TEST_F(ShopSignInRoundTripTest, TheShopAndSignInStateReachesTheServerAndComesBack) {
    // These locals are filled by the changes and compared by the later checks. The rows capture
    // them by reference, so they must outlive ExpectRoundTrip.
    std::vector<int32_t> goods;
    std::vector<ItemData> stageRewards;
    int64_t silverFreeTime = 0;
    // Each row holds a name, a change, a check of the record on the server and a check after the
    // new start. The rows build on each other and their order matters. The last check has to hold
    // after the later rows too: the stage rewards are drawn with nothing claimed, yet are read
    // back with a claim count of 1 because the next row claims one.
    const std::vector<RoundTripRow> rows = {
        {"the goods drawn at the log-in", [&] { goods = Goods(); },
         [](const json& r) { return r["ShopData"]["dailyShop"]["serverDay"] == 19000 && r["ShopData"]["dailyShop"]["shopItems"].size() == 5; },
         [&] { return Goods() == goods; }},
        {"goods bought", [] { Shop().ClaimItems(0); },
         [](const json& r) { return r["ShopData"]["dailyShop"]["shopItems"][0]["Num"] == 0; },
         [] { return Shop().GetDailyShopItem(0)->Num == 0; }},
        {"a gem gift and a gold gift",
         [] {
             Shop().ClaimDiamond();
             Shop().AddGoldByAds(300);
         },
         [](const json& r) { return r["ShopData"]["dailyShop"]["diamondGetTimes"] == 1 && r["ShopData"]["diamondShop"]["adsGetTimes"] == 1; },
         [] { return Shop().GetDailyDiamondTimes() == 1 && Shop().GetDiamondTimes() == 1; }},
        {"the advertisement boxes",
         [&] {
             Shop().DrawSliverBox(true, false);
             Shop().DrawGoldBox(true, false);
             // The time depends on the running clock, so it is captured here and not written as a
             // constant.
             silverFreeTime = Shop().GetSliverFreeTime();
         },
         [&](const json& r) {
             // Being greater than the waiting time alone shows that the wait was added to a real
             // current time and not to zero.
             return r["ShopData"]["boxShop"]["sliverFreeTime"] == silverFreeTime && silverFreeTime > ShopModel::SliverBoxWaitMs &&
                    r["ShopData"]["boxShop"]["goldFreeDay"] == 19000;
         },
         [&] { return Shop().GetSliverFreeTime() == silverFreeTime && !Shop().CheckGoldDrawAds(); }},
        // Nothing but the shop's own save carries the roll.
        {"the stage rewards drawn", [&] { stageRewards = Shop().GetStageRewards().second; },
         [](const json& r) { return r["ShopData"]["stageShop"]["stageRewardsDay"] == 19000 && r["ShopData"]["stageShop"]["StageRewards"].size() == 4; },
         [&] { return Shop().GetStageRewards() == std::make_pair(1, stageRewards); }},
        {"a stage reward claimed", [] { Shop().ClaimStageRewards(); },
         [](const json& r) { return r["ShopData"]["stageShop"]["stageClaimNum"] == 1; },
         [] { return Shop().HasStageRewards(); }},
        {"a sign-in", [] { SignIn().SignIn(SignIn().GetSignRewards().at(1)); },
         [](const json& r) { return r["UserData"]["signInData"]["totalSignTimes"] == 1 && r["UserData"]["signInData"]["lastSignDay"] == 19000; },
         [] {
             // The status call also reports through this argument whether the day is today's, and
             // both answers must survive the restart.
             bool isToday = false;
             return SignIn().GetSignRewardStatus(1, isToday) == RewardStatus::Claimed && isToday;
         }},
        {"a milestone claimed",
         [] { SignIn().ClaimTotalRewards(5, SignIn().GetSignTotalRewards().at(5)); },
         [](const json& r) { return r["UserData"]["signInData"]["totalClaimed"] == json::array({5}); },
         [] { return SignIn().GetSignRewardsStatus(5) == RewardStatus::Claimed; }},
    };

    // The rows need started models, so a failed log-in ends the test here.
    ASSERT_TRUE(LogIn());
    EXPECT_TRUE(GameModelRegistry::IsRegistered(GameModelRegistry::Slot::Shop));
    EXPECT_TRUE(GameModelRegistry::IsRegistered(GameModelRegistry::Slot::SignIn));
    EXPECT_TRUE(Shop().IsInitialized());
    EXPECT_TRUE(SignIn().IsInitialized());
    ExpectRoundTrip(rows);
}

}  // namespace
