/*
 * Checks how the map model moves the player through the chapters and hands out the chapter boxes.
 * The current and the top chapter come from the record given at the start, a victory or a jump
 * changes them, and the table's MaxChapter is the upper end. Claiming a box passes its content on
 * to the item and hero models, so the tests follow it into the bag, the hero's shards, the dialogs
 * and the analytics.
 */
#include "Hotfix/Data/Map/Model/MapModel.h"

#include <gtest/gtest.h>

#include "Hotfix/Data/Common/CollectionFixture.h"
#include "Hotfix/Data/Map/Event/MapEvent.h"
#include "Hotfix/LocalData/Data/TowerData.h"
#include "Hotfix/LocalData/Data/UserData.h"

namespace {

using namespace Hotfix;

class MapModelTest : public collection::CollectionTest {};

TEST_F(MapModelTest, AVictoryOnTheTopChapterMovesTheCurrentAndTheTopChapterOn) {
    struct Case {
        int32_t cur, top, maxChapter;
        int32_t curAfter, topAfter;
    };
    // Moving the current chapter too is what lets the player reach the next chapter at all.
    const Case cases[] = {{5, 5, 40, 6, 6}, {3, 6, 40, 3, 6}, {40, 40, 40, 40, 40}};
    // At 5/5 both numbers move to 6. At 3/6 an older chapter is replayed and neither moves. At
    // 40/40 the last chapter is reached and both stay.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cur) + "/" + std::to_string(c.top));
        Reset();
        // The table comes before Start, and its limit is overridden per row, so that the last row
        // sits exactly on it.
        collection::LoadCollectionTables({{"MaxChapter", std::to_string(c.maxChapter)}});
        Start("{\"UserData\":{\"curLevel\":" + std::to_string(c.cur) + ",\"maxLevel\":" + std::to_string(c.top) + "}}");
        Map().GameVictory();
        EXPECT_EQ(Map().GetLevel(), c.curAfter);
        EXPECT_EQ(Map().GetTopLevel(), c.topAfter);
        EXPECT_EQ(Map().IsTopLevel(), c.curAfter == c.topAfter);
    }
}

TEST_F(MapModelTest, TheJumpsStayBetweenChapterOneAndTheTop) {
    // With the top at 2 there is room for one jump forward: the jump back from 1 is refused, the
    // first jump forward lands on 2, and the second is refused.
    Start(R"({"UserData":{"curLevel":1,"maxLevel":2}})");
    EXPECT_FALSE(Map().JumpPreviousLevel());
    EXPECT_TRUE(Map().JumpNextLevel());
    EXPECT_FALSE(Map().JumpNextLevel());
    EXPECT_EQ(Map().GetLevel(), 2);
    EXPECT_EQ(Map().GetMapChapterDef()->ID, 2);
    EXPECT_EQ(MapModel::GetDifficultyDesc(1), "<color=#E47DFF>Hard</color>");
}

TEST_F(MapModelTest, AChapterBoxIsClaimedOnceAndOnlyWhenThereIsOne) {
    Start();
    Record(Map(), {MapEvent::ChapterRewardChange});
    EXPECT_EQ(Map().GetChapterBoxStatus(1), RewardStatus::Reward);
    EXPECT_EQ(Map().GetChapterBoxStatus(3), RewardStatus::NoReward);

    EXPECT_TRUE(Map().ClaimChapterBox(1, true));
    EXPECT_FALSE(Map().ClaimChapterBox(1, true));
    EXPECT_EQ(InBag(105), 1) << "the box is granted once, unopened";
    EXPECT_EQ(Map().GetChapterBoxStatus(1), RewardStatus::Claimed);
    // Two claims but one dialog: the refused one shows nothing.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].items, (std::vector<ItemData>{{105, 1}}));

    // A box of hero shards shows no rewards dialog (the hero's own pop-up does) but is reported.
    EXPECT_TRUE(Map().ClaimChapterBox(2, true));
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].what, "hero unlock");
    // Hero 203 was not owned, so one shard of the box went into making the hero and 9 are left.
    EXPECT_EQ(Heroes().GetTowerLevel(203, false).clip, 9);
    ASSERT_EQ(analytics->Named("level_chest").size(), 2u);
    EXPECT_EQ(analytics->Named("level_chest")[1].Int("level_id"), 2);

    // A chapter without a box has nothing to claim: it stays unclaimed.
    EXPECT_FALSE(Map().ClaimChapterBox(3, false));
    EXPECT_EQ(Map().GetChapterBoxStatus(3), RewardStatus::NoReward);
    EXPECT_EQ(raised, (std::vector<std::string>{"MapEvent.ChapterRewardChange 1", "MapEvent.ChapterRewardChange 2"}));
    // Two entries for the two claimed boxes; the refused claim on chapter 3 stores none.
    EXPECT_EQ(Records().UserData->levels.size(), 2u);
}

}  // namespace
