// The daily shop on a settable server clock: the day's roll when the page shows and when the
// countdown crosses midnight of UTC+8 while it is up, the gem gift's marks and guarded claims, goods
// bought with exactly the price or refused, and the advertised re-roll.
#include <gtest/gtest.h>

#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/Data/Shop/Event/ShopEvent.h"
#include "Hotfix/UI/Home/ShopScreensFixture.h"
#include "Hotfix/UI/Home/Shop/DailyShopItem.h"
#include "Hotfix/UI/Home/Shop/DailyShopView.h"
#include "Hotfix/UI/Home/Shop/DiamondShopItem1.h"
#include "Hotfix/UI/Home/Shop/DiamondShopView.h"
#include "Hotfix/UI/Home/Shop/StageShopView.h"
#include "Hotfix/UI/Icon/ItemIcon.h"
#include "BaseLib/Timer/TimerHeap.h"

namespace {

using namespace Hotfix;
using shoptest::ShopScreensFixture;

constexpr int64_t kDayMs = 86400000;
constexpr int64_t kHourMs = 3600000;
// Midnight of UTC+8 that starts server day 19000, on the server's UTC clock.
constexpr int64_t kMidnightUtc = 19000 * kDayMs - 8 * kHourMs;

class DailyShopViewTest : public ShopScreensFixture {
protected:
    DailyShopView& Daily() { return *page->Daily(); }
    const DailyShopItem& Cell(size_t i) { return *Daily().Items().at(i); }
    // A record of server day `day` with the gem gifts and every good taken.
    static std::string SpentDay(int32_t day) {
        const std::string d = std::to_string(day);
        return R"({"ShopData":{"dailyShop":{"serverDay":)" + d + R"(,"diamondGetTimes":4,"shopItems":[{"CId":1,"Num":0},{"CId":2,"Num":0},{"CId":3,"Num":0},{"CId":4,"Num":0},{"CId":5,"Num":0}]},"diamondShop":{"serverDay":)" +
               d + R"(,"adsGetTimes":6},"stageShop":{"stageRewardsDay":)" + d +
               R"(,"stageClaimNum":4,"StageRewards":[{"CId":1,"Num":1},{"CId":1,"Num":1},{"CId":1,"Num":1},{"CId":1,"Num":1}]}}})";
    }
    static bool AllInStock() {
        for (const ItemData& e : ShopRecord().dailyShop.shopItems)
            if (e.Num != 1) return false;
        return ShopRecord().dailyShop.shopItems.size() == 5;
    }
};

TEST_F(DailyShopViewTest, TheDayRollsOnTheServerClockOnceAndTheCountdownNeverGoesBelowZero) {
    struct Case {
        const char* what;
        int64_t serverUtc;
        double advance;  // seconds the page stays up
        const char* countdown;
        bool rolled;
        int rolls;  // goods rolls raised while the page was up
    };
    const Case cases[] = {
        {"a second before midnight UTC+8", kMidnightUtc - 1000, 0, "Resets in:00:01", false, 0},
        {"the countdown crosses midnight while up", kMidnightUtc - 1000, 2.5, "Resets in:23:59:59", true, 1},
        {"just after midnight UTC+8", kMidnightUtc + 500, 0, "Resets in:24:00:00", true, 1},
        {"a week on", kMidnightUtc + 7 * kDayMs + 5 * kHourMs, 0, "Resets in:19:00:00", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClosePage();
        ShopModel::ResetForTests();
        SetServerUtc(kMidnightUtc - 5000);  // logged in on the last day's evening
        StartShop(SpentDay(18999));
        int rolls = 0;
        Shop().AddEventListener(ShopEvent::DailyShopChange, [&rolls](const BaseEvent&) { ++rolls; });
        SetServerUtc(c.serverUtc);
        OpenPage();
        Advance(c.advance);
        EXPECT_EQ(Text(Daily(), "refresh/refreshTime"), c.countdown);
        EXPECT_EQ(AllInStock(), c.rolled);
        EXPECT_EQ(rolls, c.rolls);
        EXPECT_EQ(ShopRecord().dailyShop.serverDay, c.rolled ? Today() : 18999);
        ASSERT_EQ(Daily().Items().size(), 6u);
        EXPECT_EQ(Shown(Cell(0), "free"), c.rolled) << "the gem gift is free again on a new day";
        EXPECT_EQ(Shown(Cell(0), "saleOut"), !c.rolled);
        for (size_t i = 1; i < 6; ++i) EXPECT_EQ(Shown(Cell(i), "saleOut"), !c.rolled) << i;
        // The rest of the page turns with the day: the gold gift is free and the stage rewards start over.
        EXPECT_EQ(Shown(*page->Diamond()->Item1(), "free"), c.rolled);
        EXPECT_EQ(Shown(*page->Stage(), "btnFree"), c.rolled);
        ASSERT_EQ(page->Stage()->Icons().size(), 4u);
        EXPECT_EQ(page->Stage()->Icons()[0]->ItemNum(), c.rolled ? 100 : 1) << "the new day's first reward";
        EXPECT_EQ(Shown(*page->Stage()->Icons()[3], "select"), !c.rolled);
    }
    // Before any server answer the countdown shows a whole day.
    EXPECT_EQ(DailyShopView::CountdownText(0), "Resets in:24:00:00");
}

TEST_F(DailyShopViewTest, TheGemGiftIsFreeThenAdvertisedThreeTimesAndNeverPastFourADay) {
    struct Case {
        int32_t taken;
        bool free;
        const char* ads;  // "" when the advertisement mark is hidden
        bool soldOut;
    };
    const Case cases[] = {{0, true, "", false}, {1, false, "3/3", false}, {2, false, "2/3", false}, {3, false, "1/3", false}, {4, false, "", true}};
    StartShop();
    OpenPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken);
        ShopRecord().dailyShop.diamondGetTimes = c.taken;
        page->Show({});
        Frames(2);
        EXPECT_EQ(Shown(Cell(0), "free"), c.free);
        EXPECT_EQ(Shown(Cell(0), "ads"), *c.ads != 0);
        if (*c.ads) {
            EXPECT_EQ(Text(Cell(0), "ads/adsNum"), c.ads);
        }
        EXPECT_EQ(Shown(Cell(0), "saleOut"), c.soldOut);
        EXPECT_EQ(Text(Cell(0), "num"), "x50");
        EXPECT_EQ(Text(Cell(0), "name"), "Gems");

        const int32_t gems = Count(ItemID::Diamond);
        const int sounds = Played(DailyShopItem::kBuySound);
        TapOn(Cell(0));
        AdsDone();
        EXPECT_EQ(Played(DailyShopItem::kBuySound), sounds + 1);
        const bool claims = c.taken < DailyShopItem::DiamondLimit;
        EXPECT_EQ(Count(ItemID::Diamond), gems + (claims ? 50 : 0));
        EXPECT_EQ(ShopRecord().dailyShop.diamondGetTimes, c.taken + (claims ? 1 : 0));
    }
    EXPECT_EQ(analytics->Named("daily_shop").size(), 4u);
    EXPECT_EQ(analytics->Named("daily_shop")[0].Int("goods_id"), -1);
    EXPECT_EQ(ads->ShowCount(BaseLib::AdFormat::Rewarded), 3) << "the free claim needs no advertisement";

    // The last gift taken elsewhere while its advertisement plays: the advertisement grants nothing.
    ShopRecord().dailyShop.diamondGetTimes = 3;
    page->Show({});
    Frames(2);
    const int32_t gems = Count(ItemID::Diamond);
    ads->SetLatencyMs(500);  // the advertisement takes its time
    TapOn(Cell(0));
    ASSERT_EQ(AdsModel::Instance().WaitingCount(), 1u);
    ShopRecord().dailyShop.diamondGetTimes = 4;
    AdsDone();
    EXPECT_EQ(Count(ItemID::Diamond), gems);
    EXPECT_EQ(ShopRecord().dailyShop.diamondGetTimes, 4);
    EXPECT_TRUE(Shown(Cell(0), "saleOut"));
}

TEST_F(DailyShopViewTest, GoodsAreBoughtWithExactlyThePriceAndRefusedWithOneLess) {
    // The goods are rows 1 to 5 in cell order: 100 gold -> 10 gems, 5 gems -> shards of hero 201, ...
    StartShop();
    ItemModel::Instance().GetItem(ItemID::Gold).Num = 100;
    OpenPage();
    EXPECT_TRUE(Shown(Cell(1), "gold"));
    EXPECT_EQ(Text(Cell(1), "gold/goldNum"), "100");
    EXPECT_EQ(Text(Cell(1), "num"), "x10");
    EXPECT_EQ(Text(Cell(1), "name"), "Gems");
    EXPECT_EQ(Sprite(Cell(1), ""), "Shop/UI_sc_card4") << "the frame of the reward's quality";
    EXPECT_TRUE(Shown(Cell(2), "diamond"));

    TapOn(Cell(1));
    Frames(2);
    EXPECT_EQ(Count(ItemID::Gold), 0);
    EXPECT_EQ(Count(ItemID::Diamond), 60);
    EXPECT_EQ(Shop().GetDailyShopItem(0)->Num, 0);
    EXPECT_TRUE(Shown(Cell(1), "saleOut"));
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].items, std::vector<ItemData>{ItemData(ItemID::Diamond, 10)});
    ASSERT_EQ(analytics->Named("daily_shop").size(), 1u);
    EXPECT_EQ(analytics->Named("daily_shop")[0].Int("goods_id"), 1);

    // Row 3 costs 200 gold and the player has none: the tip, and nothing changes.
    const int32_t tickets = Count(ItemID::Ticket);
    TapOn(Cell(3));
    Frames(2);
    EXPECT_EQ(Tips().back(), "Not enough Coins");
    EXPECT_EQ(Count(ItemID::Ticket), tickets);
    EXPECT_EQ(Shop().GetDailyShopItem(2)->Num, 1);
    EXPECT_FALSE(Shown(Cell(3), "saleOut"));
    // A sold-out cell only plays its sound.
    TapOn(Cell(1));
    Frames(2);
    EXPECT_EQ(Count(ItemID::Diamond), 60);
    EXPECT_EQ(rewards.size(), 1u);

    // Hero shards show the hero's figure instead of a picture, and the hero-rewards dialog.
    EXPECT_TRUE(Shown(Cell(2), "spine"));
    EXPECT_FALSE(Shown(Cell(2), "icon"));
    TapOn(Cell(2));
    Frames(2);
    ASSERT_EQ(heroRewards.size(), 1u);
    EXPECT_EQ(heroRewards[0], std::vector<ItemData>{ItemData(201, 3)});
    EXPECT_EQ(Count(ItemID::Diamond), 55);
}

TEST_F(DailyShopViewTest, TheAdvertisedReRollReplacesEveryGoodAndKeepsTheGemGiftCount) {
    StartShop();
    ItemModel::Instance().GetItem(ItemID::Gold).Num = 100;
    OpenPage();
    page->Show({});  // shown again: still six cells and one countdown
    Frames(2);
    EXPECT_EQ(Daily().Items().size(), 6u);
    EXPECT_EQ(Daily().Find<engine::RectTransform>("content")->ChildCount(), 6);
    EXPECT_NE(Daily().TimerKey(), 0u);
    TapOn(Cell(1));
    ShopRecord().dailyShop.diamondGetTimes = 2;
    Frames(2);
    const int timersBefore = BaseLib::TimerHeap::LiveTimerCount();

    TapIn(Daily(), "btnRefresh");
    AdsDone();
    std::vector<int32_t> rows;
    for (const ItemData& e : ShopRecord().dailyShop.shopItems) rows.push_back(e.CId);
    EXPECT_EQ(rows, (std::vector<int32_t>{5, 4, 3, 2, 1}));
    EXPECT_TRUE(AllInStock()) << "the bought entry is for sale again";
    EXPECT_EQ(ShopRecord().dailyShop.diamondGetTimes, 2);
    EXPECT_FALSE(Shown(Cell(5), "saleOut"));
    EXPECT_EQ(Text(Cell(1), "diamond/diamondNum"), "30");
    EXPECT_EQ(BaseLib::TimerHeap::LiveTimerCount(), timersBefore);

    page->Hide(true);
    EXPECT_TRUE(Daily().Items().empty());
    EXPECT_EQ(Daily().TimerKey(), 0u);
}

}  // namespace
