// The gem shop's gold cells and the stage shop: the daily gold gifts' marks and guarded claims,
// gold bought for gems with exactly the price or refused, and the day's four stage rewards claimed
// in order with their marks, glow, frames and bar.
#include <gtest/gtest.h>

#include <algorithm>

#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/UI/Home/Shop/DiamondShopItem1.h"
#include "Hotfix/UI/Home/Shop/DiamondShopItem2.h"
#include "Hotfix/UI/Home/Shop/DiamondShopItem3.h"
#include "Hotfix/UI/Home/Shop/DiamondShopView.h"
#include "Hotfix/UI/Home/Shop/StageShopView.h"
#include "Hotfix/UI/Home/ShopScreensFixture.h"
#include "Hotfix/UI/Icon/ItemIcon.h"

namespace {

using namespace Hotfix;
using shoptest::ShopScreensFixture;

// Drives the gem shop and stage shop sections of a real shop page by taps and checks what each tap
// leaves in the item counts, the shop record, the rewards dialog and the analytics. Both accessors
// dereference the fixture's page, so they may be used only after OpenPage() has filled it.
class GemAndStageShopTest : public ShopScreensFixture {
protected:
    DiamondShopView& Gems() { return *page->Diamond(); }
    StageShopView& Stage() { return *page->Stage(); }
};

// Each case writes a count into the record and taps once. The label tells what is left of the five
// advertised gifts, 6 - taken: 1 taken gives "5/5", 5 taken gives "1/5". With 0 taken the gift is
// free; with 6 the cell is sold out and the tap must change nothing.
TEST_F(GemAndStageShopTest, TheDailyGoldIsFreeThenFiveAdvertisementsAndNeverASeventh) {
    struct Case {
        int32_t taken;
        bool free;
        const char* ads;
        bool soldOut;
    };
    const Case cases[] = {{0, true, "", false}, {1, false, "5/5", false}, {5, false, "1/5", false}, {6, false, "", true}};
    StartShop();
    OpenPage();
    ScrollTo(ShopView::kDiamondPath);
    DiamondShopItem1& cell = *Gems().Item1();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taken);
        ShopRecord().diamondShop.adsGetTimes = c.taken;
        // The count went straight into the record, so the page is shown again to make the cell
        // draw from it.
        page->Show({});
        Frames(2);
        EXPECT_EQ(Text(cell, "num"), "300");
        EXPECT_EQ(Shown(cell, "free"), c.free);
        EXPECT_EQ(Shown(cell, "ads"), *c.ads != 0);
        if (*c.ads) {
            EXPECT_EQ(Text(cell, "ads/adsNum"), c.ads);
        }
        EXPECT_EQ(Shown(cell, "saleOut"), c.soldOut);
        // Gold carries over from case to case, so each case measures from its own starting amount.
        const int32_t gold = Count(ItemID::Gold);
        TapOn(cell);
        AdsDone();
        const bool claims = c.taken < DiamondShopItem1::kDailyLimit;
        EXPECT_EQ(Count(ItemID::Gold), gold + (claims ? 300 : 0));
        EXPECT_EQ(ShopRecord().diamondShop.adsGetTimes, c.taken + (claims ? 1 : 0));
    }
    // Only the taps with 1 and 5 taken play an advertisement. Reports follow the claims instead,
    // so the free claim makes it three below.
    EXPECT_EQ(ads->ShowCount(BaseLib::AdFormat::Rewarded), 2);
    ASSERT_EQ(analytics->Named("coin_shop").size(), 3u);
    EXPECT_EQ(analytics->Named("coin_shop")[0].Int("coin_id"), 1);

    // The last gift taken elsewhere while its advertisement plays: the advertisement grants nothing.
    ShopRecord().diamondShop.adsGetTimes = 5;
    page->Show({});
    Frames(2);
    const int32_t gold = Count(ItemID::Gold);
    ads->SetLatencyMs(500);  // the advertisement takes its time
    TapOn(cell);
    // The advertisement must still be waiting here. Had it ended already, the claim would be
    // settled before the count rises to 6, and the check at its end would go untested.
    ASSERT_EQ(AdsModel::Instance().WaitingCount(), 1u);
    ShopRecord().diamondShop.adsGetTimes = 6;
    AdsDone();
    EXPECT_EQ(Count(ItemID::Gold), gold);
    EXPECT_EQ(ShopRecord().diamondShop.adsGetTimes, 6);
    EXPECT_TRUE(Shown(cell, "saleOut"));
}

// Each price is tried exactly and one gem short: 50 gems become 800 gold and 0 gems, while 49 gems
// stay 49 and add no gold.
TEST_F(GemAndStageShopTest, GoldIsBoughtForExactlyThePriceInGemsAndRefusedWithLess) {
    struct Case {
        const char* cell;
        int32_t gems;
        int32_t gemsLeft;
        int32_t goldAdded;
        int32_t coinId;  // 0: refused
    };
    const Case cases[] = {{DiamondShopView::kItem2Path, 50, 0, 800, 2},
                          {DiamondShopView::kItem2Path, 49, 49, 0, 0},
                          {DiamondShopView::kItem3Path, 200, 0, 4000, 3},
                          {DiamondShopView::kItem3Path, 199, 199, 0, 0}};
    StartShop();
    OpenPage();
    ScrollTo(ShopView::kDiamondPath);
    EXPECT_EQ(Text(*Gems().Item2(), "num"), "800");
    EXPECT_EQ(Text(*Gems().Item2(), "diamond/diamondNum"), "50");
    // Large amounts are abbreviated on the cell: 4000 reads "4K", while 800 above is written out.
    EXPECT_EQ(Text(*Gems().Item3(), "num"), "4K");
    EXPECT_EQ(Text(*Gems().Item3(), "diamond/diamondNum"), "200");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " with " + std::to_string(c.gems));
        // Gems are set outright, so no case depends on what the one before it spent.
        ItemModel::Instance().GetItem(ItemID::Diamond).Num = c.gems;
        const int32_t gold = Count(ItemID::Gold);
        // Dialogs and reports pile up over the loop, so a refusal is proved by sizes that stay the
        // same and a purchase by exactly one more dialog.
        const size_t shown = rewards.size();
        const size_t reports = analytics->Named("coin_shop").size();
        TapIn(Gems(), c.cell);
        Frames(2);
        EXPECT_EQ(Count(ItemID::Diamond), c.gemsLeft);
        EXPECT_EQ(Count(ItemID::Gold), gold + c.goldAdded);
        if (c.coinId == 0) {
            EXPECT_EQ(Tips().back(), "Not enough Gems");
            EXPECT_EQ(rewards.size(), shown);
            EXPECT_EQ(analytics->Named("coin_shop").size(), reports);
        } else {
            // Fatal on purpose: back() on an empty list is undefined, so the case must stop here
            // if no dialog came.
            ASSERT_EQ(rewards.size(), shown + 1);
            EXPECT_EQ(rewards.back().items, std::vector<ItemData>{ItemData(ItemID::Gold, c.goldAdded)});
            EXPECT_EQ(analytics->Named("coin_shop").back().Int("coin_id"), c.coinId);
        }
    }
}

TEST_F(GemAndStageShopTest, TheStageRewardsAreClaimedInOrderWithTheirMarksGlowAndBar) {
    StartShop();
    OpenPage();
    ScrollTo(ShopView::kStagePath);
    // Checks the whole row for a number of claims. With 2 claimed, icons 0 and 1 are ticked, icon
    // 2 glows as the next one and icon 3 has neither mark; with 4 claimed all are ticked and none
    // glows. A failed ASSERT leaves only this lambda, and the test goes on after it.
    auto expectRow = [&](int32_t claimed) {
        SCOPED_TRACE(claimed);
        ASSERT_EQ(Stage().Icons().size(), 4u);
        const int32_t ids[] = {ItemID::Gold, ItemID::Diamond, ItemID::Ticket, ItemID::SliverBoxKey};
        // The frames do not follow the quality in the item table: gems have quality 4 there but
        // take card1 here, and the ticket has quality 1 but takes card2.
        const char* frames[] = {"Icon/UI_cp_card1", "Icon/UI_cp_card1", "Icon/UI_cp_card2", "Icon/UI_cp_card3"};
        for (int32_t i = 0; i < 4; ++i) {
            const ItemIcon& icon = *Stage().Icons()[static_cast<size_t>(i)];
            EXPECT_EQ(icon.ItemId(), ids[i]);
            EXPECT_EQ(Shown(icon, "select"), i < claimed) << i;
            EXPECT_EQ(Shown(icon, "glow"), i == claimed) << i;
            EXPECT_EQ(Sprite(icon, "item/Image"), frames[i]) << i;
        }
        // 0.3 a claim; four claims (1.2) fill the bar.
        EXPECT_FLOAT_EQ(Stage().Find<engine::Image>("progress/progressBar")->FillAmount(), std::min(1.0f, 0.3f * static_cast<float>(claimed)));
        EXPECT_EQ(Shown(Stage(), "btnFree"), claimed < 4);
        EXPECT_EQ(Shown(Stage(), "btnSaleOut"), claimed == 4);
    };
    expectRow(0);
    const int32_t gold = Count(ItemID::Gold);
    // The row is checked after every claim, so a reward given out of order shows at the claim
    // where it happens. Reported reward ids count from 1, unlike the icon indexes.
    for (int32_t n = 1; n <= 4; ++n) {
        TapIn(Stage(), "btnFree");
        AdsDone();
        expectRow(n);
        ASSERT_EQ(analytics->Named("stage_reward").size(), static_cast<size_t>(n));
        EXPECT_EQ(analytics->Named("stage_reward").back().Int("reward_id"), n);
    }
    // Only the first of the four rewards is gold, so the whole run adds 100.
    EXPECT_EQ(Count(ItemID::Gold), gold + 100);
    EXPECT_EQ(Count(ItemID::SliverBoxKey), 1);
    // All claimed: the button that replaced the claim does nothing.
    TapIn(Stage(), "btnSaleOut");
    AdsDone();
    // Each stage claim costs one advertisement, the first included. Still four after the extra tap
    // means that the tap requested none.
    EXPECT_EQ(ads->ShowCount(BaseLib::AdFormat::Rewarded), 4);

    // Redraws that overtake each other leave one row of four.
    Stage().Redraw();
    // No frame runs between these calls, so a redraw can start before the previous one has
    // finished.
    Stage().Redraw();
    page->Show({});
    Frames(4);
    EXPECT_EQ(Stage().Icons().size(), 4u);
    // The children are counted besides the icon list, because an icon dropped from the list could
    // still stand in the row.
    EXPECT_EQ(Stage().Find<engine::RectTransform>("rewards")->ChildCount(), 4);
}

}  // namespace
