// The formation row and the card detail against the record: where the slots stand, opening slots
// for gems and for advertisements, levelling a card up, deploying and replacing, the attribute
// lines and the attribute-change pop-up.
#include <gtest/gtest.h>

#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/LocalData/Data/CardData.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Home/CardScreensFixture.h"
#include "Hotfix/UI/Home/CardView/AttributeChangeTips.h"
#include "Hotfix/UI/Home/CardView/CardDetailDialog.h"
#include "Hotfix/UI/Home/CardView/CardFormatView.h"
#include "Hotfix/UI/Home/CardView/CardItem.h"

namespace {

using namespace Hotfix;
using cardtest::CardScreensFixture;

// Drives the formation row, the card cells and the detail dialog together, since an action in one
// shows in the others. A test starts from a JSON record, opens the page, taps a slot, a cell or a
// dialog button, and then compares both the drawn texts and the record. Slots are reached by
// index, cells by card id and the dialog through the alert stack. Rewards of advertisements arrive
// over several frames, so these steps wait for the advertisement queue to empty before anything is
// read.
class CardFormatViewTest : public CardScreensFixture {
protected:
    // Looked up on every call, so it follows the page after a reopening; at() throws on a bad
    // index instead of reading past the end.
    CardItem& Slot(size_t i) { return *page->Formation()->Slots().at(i); }
    // Searches by id because a cell's place depends on ownership and quality. An unknown id
    // records a failure and falls back to the first cell, since a reference has to be returned;
    // the grid must therefore hold at least one cell.
    CardItem& Cell(int32_t id) {
        for (const auto& cell : page->Cells())
            if (cell->Id() == id) return *cell;
        ADD_FAILURE() << "no cell of card " << id;
        return *page->Cells().front();
    }
    // Null when the top dialog is of another type or none is open, which is how a test sees that
    // the detail has closed.
    CardDetailDialog* Detail() { return dynamic_cast<CardDetailDialog*>(AlertDialogView::CurrentStacked()); }
    // The three extra frames give the views time to redraw after the last reward. A failed ASSERT
    // leaves only this helper, so the calling test goes on to its own checks.
    void WaitForAds() {
        ASSERT_TRUE(engine::Application::RunUntil([] { return AdsModel::Instance().WaitingCount() == 0; }, 10));
        Frames(3);
    }
};

TEST_F(CardFormatViewTest, SlotsAreCentred208ApartWithEveryOtherRaised) {
    struct Case {
        int32_t n;
        std::vector<engine::Vector2> at;
    };
    // The expected x is (i - (n - 1) / 2) * 208 and y is 100 for an even index, 0 for an odd one.
    // With four slots the first stands at -1.5 * 208 = -312 and the second at -0.5 * 208 = -104.
    const Case cases[] = {{1, {{0, 100}}},
                          {3, {{-208, 100}, {0, 0}, {208, 100}}},
                          {4, {{-312, 100}, {-104, 0}, {104, 100}, {312, 0}}}};
    for (const Case& c : cases)
        for (int32_t i = 0; i < c.n; ++i) {
            EXPECT_EQ(CardFormatView::SlotPosition(i, c.n).x, c.at[static_cast<size_t>(i)].x) << c.n << " slot " << i;
            EXPECT_EQ(CardFormatView::SlotPosition(i, c.n).y, c.at[static_cast<size_t>(i)].y) << c.n << " slot " << i;
        }
    Start();
    OpenPage();
    ASSERT_EQ(page->Formation()->Slots().size(), 4u);  // the four rows of the formation table
    // Ties the drawn row to the arithmetic above: slot 3 of 4 stands at 1.5 * 208 = 312.
    EXPECT_EQ(Slot(3).DisplayObject()->transform()->LocalPosition().x, 312);
    // Two open and empty, the third offers its advertisements, the fourth is a plain lock.
    EXPECT_TRUE(Shown(Slot(0), "empty"));
    EXPECT_FALSE(Shown(Slot(0), "format"));
    EXPECT_TRUE(Shown(Slot(2), "lock/locking/btnAdsUnlock"));
    EXPECT_EQ(Text(Slot(2), "lock/locking/btnAdsUnlock/adsNum"), "0/3");
    EXPECT_TRUE(Shown(Slot(3), "lock/toLock"));
    EXPECT_FALSE(Shown(Slot(3), "lock/locking"));
}

TEST_F(CardFormatViewTest, SlotsOpenForGemsAndForWatchedAdvertisementsInTheRecord) {
    // The length of cardTemplates is the number of open slots and -1 marks an empty one. Three
    // entries therefore make the fourth slot the next to open, and 150 gems cover its price of 100
    // with 50 left.
    Start(R"({"UserData":{"Item":[{"CId":2,"Num":150}]},"CardData":{"cardTemplates":[-1,-1,-1]}})");
    OpenPage();
    ASSERT_TRUE(Shown(Slot(3), "lock/locking/btnDiamondUnlock"));
    EXPECT_EQ(Text(Slot(3), "lock/locking/btnDiamondUnlock/diamondNum"), "100");
    TapIn(Slot(3), "lock/locking/btnDiamondUnlock");
    Frames(2);
    EXPECT_EQ(CardRecord().cardTemplates.size(), 4u);
    EXPECT_EQ(Count(ItemID::Diamond), 50);
    EXPECT_TRUE(Shown(Slot(3), "empty")) << "the slot redraws on its own unlock";

    // The advertisement slot of a record with two open slots: three watched advertisements.
    ClosePage();
    // The record is changed while no page is open, so the new page draws all its slots from two
    // open ones.
    CardRecord().cardTemplates = {-1, -1};
    OpenPage();
    for (int watched = 1; watched <= 3; ++watched) {
        TapIn(Slot(2), "lock/locking/btnAdsUnlock");
        WaitForAds();
        // The third advertisement opens the slot and the counter gives way to the empty slot, so
        // only 1/3 and 2/3 can be read.
        if (watched < 3) EXPECT_EQ(Text(Slot(2), "lock/locking/btnAdsUnlock/adsNum"), std::to_string(watched) + "/3");
    }
    EXPECT_EQ(CardRecord().cardTemplates.size(), 3u);
    // The progress is back to 0 once the slot is open, so these three advertisements do not count
    // towards a later slot.
    EXPECT_EQ(CardRecord().adsUnLockNum, 0);
    EXPECT_TRUE(Shown(Slot(2), "empty"));
    EXPECT_TRUE(Shown(Slot(3), "lock/locking/btnDiamondUnlock")) << "the next slot offers itself";
}

TEST_F(CardFormatViewTest, TheDetailLevelsACardUpAndShowsItsAttributeLines) {
    // 301 (quality 0): level 1 costs 2 shards, level 2 costs 4.
    Start(R"({"UserData":{"Item":[{"CId":301,"Num":3}]},"CardData":{"cardLevels":[{"lv":1,"id":301}]}})");
    OpenPage();
    TapIn(Cell(301), "unlock");
    Frames(3);
    CardDetailDialog* detail = Detail();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(Text(*detail, "SafeArea/Content/quality"), "<color=green>Common</color>");
    EXPECT_EQ(Text(*detail, "SafeArea/Content/unlock/level/progressTxt"), "3/2");
    EXPECT_TRUE(Shown(*detail, "SafeArea/Content/unlock/level/spLvUp"));
    EXPECT_FALSE(Shown(*detail, "SafeArea/Content/btnClaim"));
    // A line holds the current value, the gain of the next level in green and the attribute's
    // name. The 5% with its gain of 1% turns into the 6% checked after the level-up.
    EXPECT_EQ(Text(*detail, "SafeArea/Content/attrNode/attrTxt"),
              "+5%<color=green>(+1%)</color>Attack\n+1000%<color=green>(+200%)</color>未识别\n");

    TapIn(*detail, "SafeArea/Content/btnLevelUp");
    Frames(3);
    EXPECT_EQ(CardRecord().cardLevels[0].lv, 2);
    // 3 shards less the level-1 cost of 2 leave 1, which the bar then sets against the level-2
    // cost as 1/4.
    EXPECT_EQ(Count(301), 1);
    EXPECT_TRUE(Shown(*detail, "SafeArea/Content/level_up"));
    EXPECT_EQ(Text(*detail, "SafeArea/Content/unlock/level/levelTxt"), "2");
    EXPECT_EQ(Text(*detail, "SafeArea/Content/unlock/level/progressTxt"), "1/4");
    // rfind with position 0 is a starts-with test, so only the first attribute line is pinned
    // here.
    EXPECT_EQ(Text(*detail, "SafeArea/Content/attrNode/attrTxt").rfind("+6%<color=green>(+1%)</color>Attack\n", 0), 0u);
    // Short of shards now, with shard advertisements left today: the claim replaces the level-up.
    EXPECT_TRUE(Shown(*detail, "SafeArea/Content/btnClaim"));
    EXPECT_FALSE(Shown(*detail, "SafeArea/Content/btnLevelUp"));
    EXPECT_EQ(Text(*detail, "SafeArea/Content/adTimes"), "<color=green>Common Pet</color>Collect: <color=green>2</color>");
    EXPECT_EQ(Text(*detail, "SafeArea/Content/btnClaim/claimTips"), "x5");
    TapIn(*detail, "SafeArea/Content/btnClaim");
    WaitForAds();
    CloseRewards();
    // 1 shard left plus the 5 of the claim makes 6, enough for the cost of 4, so the level-up
    // button returns.
    EXPECT_EQ(Count(301), 6);
    EXPECT_TRUE(Shown(*detail, "SafeArea/Content/btnLevelUp")) << "enough shards again";
    EXPECT_EQ(Detail(), detail) << "the dialog stays open";
}

TEST_F(CardFormatViewTest, AFullFormationWaitsForASlotTapAndTheReplacementIsInTheRecord) {
    // Both open slots are taken, so card 303 has no empty one to go to and the deploy has to ask
    // which card it replaces.
    Start(R"({"CardData":{"cardLevels":[{"lv":1,"id":301},{"lv":1,"id":302},{"lv":1,"id":303}],"cardTemplates":[301,302]}})");
    OpenPage();
    EXPECT_TRUE(Shown(Slot(0), "format"));
    EXPECT_EQ(Text(Slot(0), "format/formatLv"), "Lv.1");
    TapIn(Cell(303), "unlock");
    Frames(3);
    ASSERT_NE(Detail(), nullptr);
    EXPECT_EQ(Text(*Detail(), "SafeArea/Content/btnFormat/formatStatus"), "Deploy");
    TapIn(*Detail(), "SafeArea/Content/btnFormat");
    // Long enough for the detail to close, so that the slots below can be checked and tapped.
    Advance(0.5);
    EXPECT_EQ(Detail(), nullptr) << "a deploy closes the detail";
    EXPECT_TRUE(CardModel::Instance().IsWaitReplace());
    EXPECT_TRUE(Shown(Slot(0), "format/replace"));
    EXPECT_TRUE(Shown(Slot(1), "format/replace"));

    // While a replacement is awaited, a tap on a filled slot chooses it: index 1 changes from 302
    // to 303 and index 0 keeps 301.
    TapIn(Slot(1), "format");
    Frames(3);
    EXPECT_FALSE(CardModel::Instance().IsWaitReplace());
    EXPECT_EQ(CardRecord().cardTemplates, (std::vector<int32_t>{301, 303}));
    EXPECT_FALSE(Shown(Slot(0), "format/replace"));
    // The formation's attributes changed: the pop-up lists them and then shrinks away.
    AttributeChangeTips* tips = page->Tips();
    ASSERT_TRUE(tips->IsShow());
    // Gains are listed in green with a plus, losses in red with a minus.
    EXPECT_EQ(Text(*tips, "node/attrText"), "<color=green>+10%</color>Attack\n<color=red>-5%</color>Tower HP\n");
    const engine::RectTransform* plate = Child(*tips, "node/bg")->GetComponent<engine::RectTransform>();
    EXPECT_EQ(plate->SizeDelta().y, 220);
    // Covers both the time the pop-up stands and its shrinking.
    Advance(2.5);
    EXPECT_FALSE(tips->IsShow());
}

}  // namespace
