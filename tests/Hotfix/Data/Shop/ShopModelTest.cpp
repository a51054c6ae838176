/*
 * Exercises the shop from the daily goods to gifts, boxes and stage rewards, with the server day,
 * the clock and the random draws under the test's control. StartShop scripts the goods draws and
 * starts the collection models before the shop, whose Init draws the day's goods. Box contents
 * come from the separate source `random`, so a test can script the two independently. Outcomes are
 * read from the items, the saved record, the dialogs, the events and the analytics. Moving `today`
 * forward makes the next access roll the day's state, so new goods draws must be scripted first.
 */
#include <gtest/gtest.h>

#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Shop/Event/ShopEvent.h"
#include "Hotfix/Data/Shop/ShopFixture.h"
#include "Hotfix/LocalData/Data/ShopData.h"
#include "Hotfix/LocalData/Data/UserData.h"

namespace {

using namespace Hotfix;
using Placement = ItemModel::ItemPlacement;

// The scripted draws of the goods, with the total each draw was taken over.
class GoodsDraws : public collection::ScriptedRandom {
public:
    std::vector<float> totals;
    // Notes the upper bound before handing the draw on. For the goods that bound is the summed
    // weight of the rows on sale, which shows how many rows took part.
    float Range(float minInclusive, float maxInclusive) override {
        totals.push_back(maxInclusive);
        return ScriptedRandom::Range(minInclusive, maxInclusive);
    }
};

// Extends the shop fixture with the reward type of each plain rewards dialog and with a goods
// source of its own.
class ShopModelTest : public shop::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Assigned after the base SetUp so that this callback is the one in force. Hero rewards do
        // not pass through it, so `dialogs` can hold more entries than `rewardTypes`, and equal
        // indexes need not belong together.
        DataServices::Installed().ShowRewards = [this](const std::vector<ItemData>& items, RewardType type) {
            dialogs.push_back({"rewards", items});
            rewardTypes.push_back(type);
        };
    }
    // Starts with the goods drawn from `draws` (rows 1 and 2 are on sale: [0, 10) row 1, [10, 20) row 2).
    void StartShop(std::deque<float> draws, const std::string& record = "{}") {
        // The draws and the source must be in place before Init, which takes five draws when the
        // saved day is not today. CollectionTest::Start is called directly because ShopTest::Start
        // would install `random` as the source and start the sign-in model as well.
        goods.values = std::move(draws);
        CollectionTest::Start(record);
        Shop().SetRandomSource(&goods);
        Shop().Init();
    }
    // Returns a copy, so a list taken earlier is not changed by a later roll or purchase.
    static std::vector<ItemData> Goods() { return ShopRecord().dailyShop.shopItems; }
    // The placements of the item grants reported so far.
    std::vector<std::string> GrantPlacements() const {
        std::vector<std::string> out;
        for (const auto& e : analytics->Named("item_get")) out.push_back(e.Text("placement"));
        return out;
    }

    GoodsDraws goods;
    std::vector<RewardType> rewardTypes;
};

TEST_F(ShopModelTest, TheDailyShopRollsOnceAServerDayFromTheGoodsOnSale) {
    Record(Shop(), {ShopEvent::DailyShopChange});
    // The record is from day 18999 with used counters and a sold-out entry, while today is 19000.
    // Init must therefore replace the goods and clear the counters. A draw of 5 falls in row 1,
    // and 15 and 19.9 fall in row 2.
    StartShop({5, 15, 5, 15, 19.9f},
              R"({"ShopData":{"dailyShop":{"serverDay":18999,"diamondGetTimes":4,"ticketGetTimes":2,"shopItems":[{"CId":1,"Num":0}]},
                              "diamondShop":{"serverDay":18999,"adsGetTimes":6}}})");
    // Rows 3 (shards of a hero not owned) and 4 (from chapter 2) are not on sale: each draw is over 20.
    EXPECT_EQ(Goods(), (std::vector<ItemData>{{1, 1}, {2, 1}, {1, 1}, {2, 1}, {2, 1}}));
    // Two rows of weight 10 give 20 for each of the five draws. The total does not shrink after a
    // draw, so the same row can come up again.
    EXPECT_EQ(goods.totals, std::vector<float>(5, 20.0f));
    const DailyShop& daily = ShopRecord().dailyShop;
    EXPECT_EQ(daily.serverDay, 19000);
    EXPECT_EQ(daily.diamondGetTimes, 0);
    EXPECT_EQ(daily.ticketGetTimes, 0);
    EXPECT_EQ(ShopRecord().diamondShop.serverDay, 19000);
    EXPECT_EQ(Shop().GetDiamondTimes(), 0);
    EXPECT_EQ(raised, std::vector<std::string>{ShopEvent::DailyShopChange});

    Shop().RefreshData();  // the same day: no draw (an unscripted draw fails the test)
    EXPECT_EQ(raised.size(), 1u);

    // The next day, at chapter 2 and owning hero 203, all four rows are on sale.
    Items().AddItem(Placement::Gm, 203, 1, false);
    Records().UserData->maxLevel = 2;
    today = 19001;
    // Four rows of weight 10 give a total of 40. The zeros pick row 1, and 39.9 falls in [30, 40),
    // which is row 4.
    goods.values = {0, 0, 0, 0, 39.9f};
    goods.totals.clear();
    // Reading the counter is enough to roll the day; RefreshData is not called here.
    EXPECT_EQ(Shop().GetDailyDiamondTimes(), 0);
    EXPECT_EQ(goods.totals, std::vector<float>(5, 40.0f));
    EXPECT_EQ(Goods().back(), ItemData(4, 1));
    EXPECT_EQ(ShopRecord().dailyShop.serverDay, 19001);
}

TEST_F(ShopModelTest, GoodsAreBoughtOnceEachAndOnlyWhenPaidFor) {
    StartShop({5, 15, 5, 5, 5});  // rows 1, 2, 1, 1, 1
    ASSERT_EQ(Items().GetItemNum(ItemID::Gold), 500);

    EXPECT_TRUE(Shop().ClaimItems(0));
    // Row 1 costs 100 of the 500 gold and adds 10 gems to the starting 50.
    EXPECT_EQ(Items().GetItemNum(ItemID::Gold), 400);
    EXPECT_EQ(Items().GetItemNum(ItemID::Diamond), 60);
    // A sold entry stays in the list with a count of 0, so the indexes of the other goods do not
    // move.
    EXPECT_EQ(Shop().GetDailyShopItem(0), ItemData(1, 0));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].items, std::vector<ItemData>{ItemData(ItemID::Diamond, 10)});
    ASSERT_EQ(analytics->Named("daily_shop").size(), 1u);
    EXPECT_EQ(analytics->Named("daily_shop")[0].Int("goods_id"), 1);

    // Sold out: nothing happens and nothing is reported.
    EXPECT_FALSE(Shop().ClaimItems(0));
    EXPECT_EQ(Items().GetItemNum(ItemID::Gold), 400);
    EXPECT_EQ(analytics->Named("daily_shop").size(), 1u);

    // Hero shards are shown with the hero-rewards dialog.
    EXPECT_TRUE(Shop().ClaimItems(1));
    EXPECT_EQ(Heroes().GetTowerLevel(201, false).clip, 3);
    EXPECT_EQ(dialogs.back().what, "hero rewards");
    // Two purchases have gone through by now, but there is a single item_get event.
    EXPECT_EQ(GrantPlacements(), std::vector<std::string>(1, ItemModel::GetDescription(Placement::DailyShop)));

    // Without the price: the tip, and the entry stays for sale.
    Items().UseItem(Placement::Gm, ItemID::Gold, 350, false);
    EXPECT_FALSE(Shop().ClaimItems(2));
    EXPECT_EQ(tips, std::vector<std::string>{"Not enough Coins"});
    EXPECT_EQ(Shop().GetDailyShopItem(2), ItemData(1, 1));
    EXPECT_EQ(Items().GetItemNum(ItemID::Diamond), 55);

    // An index outside today's goods is refused.
    for (int32_t index : {-1, 5}) {
        // Five goods make 0 to 4 the valid indexes, so -1 and 5 lie just outside. The log count of
        // two below comes from ClaimItems; the lookups and the sold-out attempt add nothing to it.
        EXPECT_FALSE(Shop().ClaimItems(index));
        EXPECT_FALSE(Shop().GetDailyShopItem(index));
    }
    EXPECT_EQ(log.CountContaining("ShopModel.ClaimItems: no goods entry"), 2);
}

TEST_F(ShopModelTest, GiftsCountOnTheServerDayAndLightTheRedDot) {
    StartShop({0, 0, 0, 0, 0});
    Record(Shop(), {ShopEvent::RedChange});
    EXPECT_TRUE(Shop().GetShopRed());

    // The gem gift adds 50 to the starting 50, and the gold gift adds the 300 passed in. Each
    // counts on its own counter and raises one RedChange.
    Shop().ClaimDiamond();
    Shop().AddGoldByAds(300);
    EXPECT_EQ(Items().GetItemNum(ItemID::Diamond), 100);
    EXPECT_EQ(Items().GetItemNum(ItemID::Gold), 800);
    EXPECT_EQ(Shop().GetDailyDiamondTimes(), 1);
    EXPECT_EQ(Shop().GetDiamondTimes(), 1);
    EXPECT_EQ(GrantPlacements(), (std::vector<std::string>{ItemModel::GetDescription(Placement::DailyShop),
                                                           ItemModel::GetDescription(Placement::DiamondShop)}));
    ASSERT_EQ(analytics->Named("coin_shop").size(), 1u);
    EXPECT_EQ(analytics->Named("coin_shop")[0].Int("coin_id"), 1);
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_FALSE(Shop().GetShopRed());

    struct Case {
        int32_t diamondTimes, adsTimes, silverKeys, goldKeys;
        bool red;
    };
    // The dot is lit when either counter is still 0 or a key of either kind is in stock. The first
    // row has neither and stays dark, and each of the others meets at least one of these
    // conditions.
    for (const Case& c : {Case{1, 2, 0, 0, false}, Case{1, 2, 0, 1, true}, Case{1, 2, 1, 0, true}, Case{0, 6, 0, 0, true},
                          Case{4, 0, 0, 0, true}}) {
        // Writing straight to the record and the items raises no event, so GetShopRed has to work
        // its answer out from the current values.
        ShopRecord().dailyShop.diamondGetTimes = c.diamondTimes;
        ShopRecord().diamondShop.adsGetTimes = c.adsTimes;
        Items().GetItem(ItemID::SliverBoxKey).Num = c.silverKeys;
        Items().GetItem(ItemID::GoldBoxKey).Num = c.goldKeys;
        EXPECT_EQ(Shop().GetShopRed(), c.red) << c.diamondTimes << " " << c.adsTimes << " " << c.silverKeys << " " << c.goldKeys;
    }

    // A new server day: the first read rolls both counters, even without the shop being shown.
    ShopRecord().dailyShop.diamondGetTimes = 4;
    ShopRecord().diamondShop.adsGetTimes = 6;
    Items().GetItem(ItemID::GoldBoxKey).Num = 0;
    today = 19001;
    // The roll also redraws the goods, so five draws must be ready. Without the roll, counters of
    // 4 and 6 with no keys would leave the dot dark.
    goods.values = {0, 0, 0, 0, 0};
    EXPECT_TRUE(Shop().GetShopRed());
    EXPECT_EQ(Shop().GetDailyDiamondTimes(), 0);
    EXPECT_EQ(Shop().GetDiamondTimes(), 0);
}

TEST_F(ShopModelTest, BoxesOpenForKeysGemsOrAdvertisements) {
    constexpr int64_t kNow = 1700000000000;
    BaseLib::TimeUtil::SetClockForTests([] { return kNow; });
    // Server time is set to the same instant as the fixed clock, so the free time can be compared
    // exactly: now, plus the zone offset, plus one hour in milliseconds.
    HttpManager::Instance().UpdateServerTime(kNow);
    int32_t progress = 0;
    // The callback holds a reference to a local of this test. The fixture's TearDown clears it
    // through ResetShopModels, so it does not stay installed for the next test.
    ShopModel::SetDrawBoxProgress([&](int32_t num) { progress += num; });
    StartShop({0, 0, 0, 0, 0});

    // Silver box 105 for an advertisement: [0, 20) hero 201 x5, [20, 70) gold 100.
    random.values = {30};
    Shop().DrawSliverBox(true, false);
    EXPECT_EQ(Shop().GetSliverFreeTime(), kNow + HttpManager::kZoneOffsetMs + 3600000);
    EXPECT_EQ(Items().GetItemNum(ItemID::Gold), 600);
    EXPECT_EQ(Items().GetItemNum(ItemID::SliverBox), 0);  // opened, not kept
    EXPECT_EQ(dialogs.back().items, std::vector<ItemData>{ItemData(ItemID::Gold, 100)});
    EXPECT_EQ(rewardTypes.back(), RewardType::SliverBox);
    EXPECT_EQ(sounds, std::vector<std::string>{"ui/chest_open_1"});

    random.values = {10, 30};
    // The first flag stands for an advertisement and the second for a key; with neither set the
    // box is paid for in gems. The draw of 10 gives five shards of hero 201 and the draw of 30
    // gives gold.
    Shop().DrawSliverBox(false, true);
    Shop().DrawSliverBox(false, false);
    EXPECT_EQ(Shop().GetSliverFreeTime(), kNow + HttpManager::kZoneOffsetMs + 3600000);  // only the advertisement starts the hour
    EXPECT_EQ(Heroes().GetTowerLevel(201, false).clip, 5);

    // Gold box 106 (no owned hero in it, so both: [0, 70) hero 204 x5, [70, 100) hero 203 x10).
    EXPECT_TRUE(Shop().CheckGoldDrawAds());
    random.values = {10};
    Shop().DrawGoldBox(true, false);
    EXPECT_FALSE(Shop().CheckGoldDrawAds());
    EXPECT_TRUE(Heroes().CheckHeroUnLock(204));
    EXPECT_EQ(rewardTypes.back(), RewardType::GoldBox);
    EXPECT_EQ(sounds.back(), "ui/chest_open_2");
    // The free gold box goes by the server day and not by a waiting time: the clock stays fixed,
    // and a new day alone makes it available again.
    today = 19001;
    EXPECT_TRUE(Shop().CheckGoldDrawAds());

    std::vector<std::string> methods;
    for (const auto& e : analytics->Named("equip_smallbox")) methods.push_back(e.Text("method"));
    EXPECT_EQ(methods, (std::vector<std::string>{"ad", "key", "diamond"}));
    ASSERT_EQ(analytics->Named("equip_bigbox").size(), 1u);
    EXPECT_EQ(analytics->Named("equip_bigbox")[0].Text("method"), "ad");
    // Three silver boxes and one gold box, each counted as one.
    EXPECT_EQ(progress, 4);
    const std::vector<std::string> placements = GrantPlacements();
    EXPECT_EQ(placements.front(), ItemModel::GetDescription(Placement::SliverBox));
}

TEST_F(ShopModelTest, FourStageRewardsADayEachClaimedOnce) {
    StartShop({0, 0, 0, 0, 0});
    auto [claimed, rewards] = Shop().GetStageRewards();
    EXPECT_EQ(claimed, 0);
    ASSERT_EQ(rewards.size(), 4u);
    EXPECT_EQ(std::vector<ItemData>(rewards.begin(), rewards.begin() + 3),
              (std::vector<ItemData>{{ItemID::Gold, 100}, {ItemID::Diamond, 10}, {ItemID::SliverBox, 1}}));
    // The fourth constant offers two alternatives and the test does not script the choice, so
    // either is accepted.
    EXPECT_TRUE(rewards[3] == ItemData(ItemID::Gold, 200) || rewards[3] == ItemData(ItemID::Diamond, 20));

    random.values = {30};  // the silver box opens into 100 gold
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Shop().ClaimStageRewards());
    EXPECT_FALSE(Shop().HasStageRewards());
    EXPECT_FALSE(Shop().ClaimStageRewards());
    EXPECT_EQ(Items().GetItemNum(ItemID::SliverBox), 0);
    // Gold and gems are added together so that one sum fits both outcomes of the fourth reward:
    // 760 + 200 = 960 with gold, or 760 + 20 = 780 with gems. The second 100 is the gold from the
    // box.
    EXPECT_EQ(Items().GetItemNum(ItemID::Gold) + Items().GetItemNum(ItemID::Diamond),
              500 + 100 + 100 + 50 + 10 + rewards[3].Num);
    std::vector<int32_t> ids;
    for (const auto& e : analytics->Named("stage_reward")) ids.push_back(e.Int("reward_id"));
    EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(GrantPlacements().front(), ItemModel::GetDescription(Placement::ShopStageRewards));

    // The next server day a claim takes the first of the new rewards, whether or not they were shown.
    today = 19001;
    // The claim rolls the new day by itself, so the count starts again from 0 and then reads 1.
    EXPECT_TRUE(Shop().ClaimStageRewards());
    EXPECT_EQ(ShopRecord().stageShop->stageRewardsDay, 19001);
    EXPECT_EQ(Shop().GetStageRewards().first, 1);
}

TEST_F(ShopModelTest, AStageRewardConstantWithoutEntriesIsLeftOut) {
    collection::Cells global = shop::ShopGlobal();
    global["StageReward2"] = "";
    // Reloads the tables that SetUp filled, before the models start, so that the rewards are built
    // from the emptied constant.
    shop::LoadShopTables(global);
    // The null also checks that a saved record without stage data still yields rewards.
    StartShop({0, 0, 0, 0, 0}, R"({"ShopData":{"stageShop":null}})");
    const std::vector<ItemData> rewards = Shop().GetStageRewards().second;
    ASSERT_EQ(rewards.size(), 3u);
    // The box moves up from index 2 to index 1; no placeholder is left for the empty constant.
    EXPECT_EQ(rewards[1], ItemData(ItemID::SliverBox, 1));
    EXPECT_EQ(log.CountContaining("StageReward2 is empty"), 1);
}

}  // namespace
