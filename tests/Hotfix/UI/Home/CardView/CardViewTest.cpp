// The card tab: where the grid puts the cards and in which order, the two draws guarded against
// the record, the shard bar of a card whose level-up costs nothing, and the grid's debounced
// rebuild.
#include <gtest/gtest.h>

#include <cmath>

#include "BaseLib/Utils/TimeUtil.h"
#include "engine/Core/Time.h"
#include "Hotfix/Config/CardLevelConfig.h"
#include "Hotfix/Data/Card/Event/CardEvent.h"
#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/LocalData/Data/CardData.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Home/CardScreensFixture.h"
#include "Hotfix/UI/Home/CardView/CardDetailDialog.h"
#include "Hotfix/UI/Home/CardView/CardItem.h"
#include "Hotfix/Utils/DateHelper.h"

namespace {

using namespace Hotfix;
using cardtest::CardScreensFixture;

// Covers the card tab at two levels: the static layout and fill arithmetic is called directly with
// numbers, and the page is then opened on a record to show that its cells and buttons follow the
// same rules. The draws are tapped like a player would and judged by item counts, the record and
// the tips, not by the labels alone. The rebuild test instead sends change events through the card
// model and moves the clock, since the grid waits for a delay before it builds its cells again.
class CardViewTest : public CardScreensFixture {};

TEST_F(CardViewTest, TheGridPutsOwnedCardsFirstThenHigherQualityInFourColumns) {
    struct Case {
        int32_t i;
        engine::Vector2 at;
    };
    // Expected are x = 180 + 240 * (i % 4) and y = -160 - 300 * (i / 4) with whole division. Index
    // 13 is column 1 of row 3, so x = 420 and y = -1060.
    for (const Case& c : {Case{0, {180, -160}}, Case{3, {900, -160}}, Case{4, {180, -460}}, Case{13, {420, -1060}}}) {
        EXPECT_EQ(CardView::CellPosition(c.i).x, c.at.x) << c.i;
        EXPECT_EQ(CardView::CellPosition(c.i).y, c.at.y) << c.i;
    }
    // Up to three full rows, which is 12 cards, the height stays at 1330, even for an empty grid;
    // the 13th card opens a fourth row and raises it to 1490.
    for (const auto& [n, height] : {std::pair{0, 1330.0f}, {5, 1330.0f}, {12, 1330.0f}, {13, 1490.0f}})
        EXPECT_EQ(CardView::ContentHeight(n), height) << n;

    // 302 (quality 0) and 303 (quality 2) owned, 301 not: 303, 302, then 301 under its mask.
    Start(R"({"CardData":{"cardLevels":[{"lv":1,"id":302},{"lv":2,"id":303}],"unLockIds":[303]}})");
    CardView& view = OpenPage();
    ASSERT_EQ(view.Cells().size(), 3u);
    // Ownership outranks quality and quality decides among the owned: 303 has quality 2, 302 has
    // 0.
    const int32_t order[] = {303, 302, 301};
    for (size_t i = 0; i < 3; ++i) {
        const CardItem& cell = *view.Cells()[i];
        EXPECT_EQ(cell.Id(), order[i]);
        const engine::Vector3 pos = cell.DisplayObject()->transform()->LocalPosition();
        // All three cells lie in the first row, so x alone tells their places apart.
        EXPECT_EQ(pos.x, CardView::CellPosition(static_cast<int32_t>(i)).x);
        EXPECT_EQ(Shown(cell, "unlock/mask"), order[i] == 301) << order[i];
    }
    const CardItem& unowned = *view.Cells()[2];
    EXPECT_EQ(Text(unowned, "unlock/level/levelTxt"), "0");
    EXPECT_EQ(Text(unowned, "unlock/level/progress/progressTxt"), "0/2");  // against the level-1 cost
    EXPECT_EQ(Text(*view.Cells()[0], "unlock/level/levelTxt"), "2");
    EXPECT_TRUE(Shown(*view.Cells()[0], "new")) << "a new card is marked during the visit it is first seen in";
    // Showing the page takes the id off the record while the mark stays on the cell, so the next
    // visit would not mark the card again.
    EXPECT_TRUE(CardRecord().unLockIds.empty());
    // Tapping a card not owned still opens its detail.
    TapIn(unowned, "unlock");
    Frames(3);
    auto* detail = dynamic_cast<CardDetailDialog*>(AlertDialogView::CurrentStacked());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->CardId(), 301);
    EXPECT_TRUE(Shown(*detail, "SafeArea/Content/lockTips"));
    // A card not owned can be looked at, but neither levelled up nor deployed.
    EXPECT_FALSE(Shown(*detail, "SafeArea/Content/btnLevelUp"));
    EXPECT_FALSE(Shown(*detail, "SafeArea/Content/btnFormat"));
}

TEST_F(CardViewTest, TheTicketDrawStatesItsCountAndSpendsExactlyWhatItDraws) {
    struct Case {
        int32_t tickets;
        bool grey;
        const char* cost;
        const char* times;
        int32_t drawn;  // cards granted by one tap
        int32_t left;
    };
    // A card costs 20 tickets and one tap draws as many as the tickets pay for, up to 10. 19
    // tickets pay for none, yet the button still states the price of one; 40 pay for two; 250
    // would pay for 12, so the cap leaves 250 - 200 = 50.
    const Case cases[] = {{19, true, "20", "Get x1", 0, 19}, {40, false, "40", "Get x2", 2, 0}, {250, false, "200", "Get x10", 10, 50}};
    Start();
    CardView& view = OpenPage();
    // A first copy adds a level entry and a repeat adds a shard, so the sum grows by one per card
    // whichever way the luck falls. 303 can be left out because the fixture's weights draw quality
    // 0 only.
    auto owned = [] { return Count(301) + Count(302) + static_cast<int32_t>(CardRecord().cardLevels.size()); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tickets);
        // The count is set directly on the item, and showing the tab again makes the button read
        // it.
        ItemModel::Instance().GetItem(ItemID::Ticket).Num = c.tickets;
        view.Show({});  // the tab shown again
        Frames(2);
        EXPECT_EQ(Grey(view, "SafeArea/bot/btnTicketDraw"), c.grey);
        EXPECT_EQ(Shown(view, "SafeArea/bot/btnTicketDraw/drawRed"), !c.grey);
        EXPECT_EQ(Text(view, "SafeArea/bot/btnTicketDraw/drawCost"), c.cost);
        EXPECT_EQ(Text(view, "SafeArea/bot/btnTicketDraw/drawTimes"), c.times);
        // The cases share one world and cards of earlier draws stay, so cards and tips are
        // compared with their counts before the tap.
        const int32_t before = owned();
        const size_t tips = Tips().size();
        TapIn(view, "SafeArea/bot/btnTicketDraw");
        Frames(2);
        // A refused draw opens no rewards, so there is nothing to close.
        if (c.drawn > 0) CloseRewards();
        EXPECT_EQ(Count(ItemID::Ticket), c.left);
        EXPECT_EQ(owned() - before, c.drawn) << "every drawn card is a first copy (unlocking it) or a shard";
        if (c.drawn == 0) {
            // The size is asserted first, so that an older tip cannot pass for the answer to this
            // tap.
            ASSERT_EQ(Tips().size(), tips + 1);
            EXPECT_EQ(Tips().back(), "Not enough items");
        }
    }
}

TEST_F(CardViewTest, TheAdvertisementDrawIsRefusedWithoutADrawLeftAndCountsOneWhenWatched) {
    // The record must carry today's server day for its four draws to count as today's; with the
    // fixture's limit of 5 that leaves one.
    const int32_t today = DateHelper::ServerDay();
    Start(R"({"CardData":{"cardAdsDay":)" + std::to_string(today) + R"(,"carAdsTimes":4}})");
    CardView& view = OpenPage();
    EXPECT_EQ(Text(view, "SafeArea/bot/btnAdsDraw/ads/adsNum"), "Free Left:<color=green>1</color>");
    TapIn(view, "SafeArea/bot/btnAdsDraw");
    // The draw is granted only after the advertisement has ended, so the queue has to empty before
    // the rewards are closed.
    ASSERT_TRUE(engine::Application::RunUntil([] { return AdsModel::Instance().WaitingCount() == 0; }, 10));
    Frames(3);
    CloseRewards();
    EXPECT_EQ(CardRecord().carAdsTimes, 5);
    EXPECT_EQ(CardRecord().cardLevels.size(), 1u) << "one card drawn";
    EXPECT_EQ(Text(view, "SafeArea/bot/btnAdsDraw/ads/adsNum"), "Free Left:<color=red>0</color>");
    EXPECT_TRUE(Grey(view, "SafeArea/bot/btnAdsDraw"));

    // Taken before the refused tap, so that the advertisement already watched does not blur the
    // check.
    const int32_t shows = ads->ShowCount(BaseLib::AdFormat::Rewarded);
    TapIn(view, "SafeArea/bot/btnAdsDraw");  // grey but tappable
    Frames(3);
    ASSERT_FALSE(Tips().empty());
    EXPECT_EQ(Tips().back(), "No attempts left");
    EXPECT_EQ(ads->ShowCount(BaseLib::AdFormat::Rewarded), shows) << "no advertisement starts";
    EXPECT_EQ(CardRecord().carAdsTimes, 5);
}

TEST_F(CardViewTest, AShardBarIsAClampedFillEvenWhenTheLevelUpCostsNothing) {
    // The fill is have / cost clamped to the range 0 to 1: 1 of 2 gives 0.5 and 3 of 2 stays at 1.
    // A cost of 0 counts as full and must not reach the division, where 0 / 0 would give NaN.
    for (const auto& [have, cost, fill] : {std::tuple{0, 0, 1.0f}, {7, 0, 1.0f}, {1, 2, 0.5f}, {3, 2, 1.0f}, {0, 4, 0.0f}})
        EXPECT_EQ(CardItem::ProgressFill(have, cost), fill) << have << "/" << cost;
    // A last level whose row costs nothing for the card's quality.
    using collection::Cells;
    // The table is replaced before the page draws its cells. Card 301 stands at level 2, whose
    // cost for quality 0 is 0.
    ASSERT_TRUE(CardLevelConfig().Deserialize(configrows::Rows<CardLevelDef>(
        {Cells{{"ID", "1"}, {"Cost0", "2"}}, Cells{{"ID", "2"}, {"Cost0", "0"}}})));
    Start(R"({"CardData":{"cardLevels":[{"lv":2,"id":301}]}})");
    CardView& view = OpenPage();
    const CardItem& cell = *view.Cells()[0];
    ASSERT_EQ(cell.Id(), 301);
    EXPECT_EQ(Text(cell, "unlock/level/progress/progressTxt"), "0/0");
    const float f = Fill(cell, "unlock/level/progress/progressBar");
    // Fill returns -1 for a missing image, which is finite too, so the exact comparison below is
    // needed as well.
    EXPECT_TRUE(std::isfinite(f));
    EXPECT_EQ(f, 1.0f);
}

TEST_F(CardViewTest, ABurstOfChangesRebuildsTheGridOnceAndAHiddenTabNotAtAll) {
    // The device clock follows the frames' unscaled time, so that a slow machine keeps the 50 ms.
    BaseLib::TimeUtil::SetClockForTests([] { return static_cast<int64_t>(engine::Time::UnscaledTime() * 1000.0); });
    Start();
    CardView& view = OpenPage();
    // Kept as an address to compare with. The rebuild replaces the cell, so this pointer must not
    // be dereferenced afterwards.
    const CardItem* first = view.Cells()[0].get();
    // Five events arrive within one frame and have to share a single rebuild.
    for (int i = 0; i < 5; ++i) CardModel::Instance().DispatchEvent(CardEvent::CardChange);
    Frames(1);
    EXPECT_EQ(view.Cells()[0].get(), first) << "not before the 50 ms have passed";
    Advance(0.2);
    ASSERT_FALSE(view.Cells().empty());
    const CardItem* rebuilt = view.Cells()[0].get();
    EXPECT_NE(rebuilt, first);
    // A second rebuild still pending from the burst would run within this time and change the
    // cell's address.
    Advance(0.2);
    EXPECT_EQ(view.Cells()[0].get(), rebuilt) << "one rebuild for the burst";

    CardModel::Instance().DispatchEvent(CardEvent::CardChange);
    // The tab is hidden while the rebuild of the event above is still waiting, so the delay runs
    // out on a hidden page and must not fill the grid.
    view.Hide(true);
    Advance(0.3);
    EXPECT_TRUE(view.Cells().empty()) << "the hidden tab builds no cells";
}

}  // namespace
