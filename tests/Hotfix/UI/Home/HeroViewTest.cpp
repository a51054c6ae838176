// The hero tab: the grid of listed heroes, each card's lock, level and shards, the summon panel's
// texts, the draws against the record (guarded by the page) and the panel's fade while dragging.
#include <gtest/gtest.h>

#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/LocalData/Data/TowerData.h"
#include "Hotfix/UI/Home/Hero/HeroRewardsDialog.h"
#include "Hotfix/UI/Home/Hero/HeroView.h"
#include "Hotfix/UI/Home/HeroScreensFixture.h"
#include "engine/UI/CanvasGroup.h"

namespace {

using namespace Hotfix;

// Drives the hero tab through its real layout and checks what the player would see. Each test on
// the page starts from a saved record, opens the page, advances time so the delayed grid build can
// finish, and then reads texts, fills and positions by path. The fixture's tables decide the
// expected values, so a changed row there shows up here as a different text or count. Taps and
// drags go through the driver, and their effects are read back from the models, the tips and the
// analytics recorder.
class HeroViewTest : public herotest::HeroScreensFixture {
protected:
    HeroView& Page() { return ShowPage<HeroView>(); }
    std::string P(const HeroView& v, const std::string& child) const { return PathIn(v, child); }
    // An empty child gives the path of the card itself, without a trailing slash.
    std::string Card(const HeroView& v, int id, const std::string& child) const {
        return P(v, "SafeArea/bot/ScrollView/Viewport/Content/HeroItem_" + std::to_string(id) + (child.empty() ? "" : "/" + child));
    }
};

TEST_F(HeroViewTest, ContentHeightFollowsTheRowsOfFourCards) {
    // A base of 400 plus 380 for each started row: five cards need two rows, 400 + 2 * 380 = 1160,
    // and nine need three, 1540. Four and five cards sit on either side of the row break.
    for (auto [cards, height] : {std::pair{0, 400.0f}, {1, 780.0f}, {4, 780.0f}, {5, 1160.0f}, {9, 1540.0f}})
        EXPECT_EQ(HeroView::ContentHeight(cards), height) << cards;
}

TEST_F(HeroViewTest, TheGridListsTheTableHeroesButTheRoleFourARowAndTheFirstDrawsOnTop) {
    Start(R"({"UserData":{"maxLevel":3}})");
    HeroView& v = Page();
    Advance(0.3);
    EXPECT_EQ(HeroView::ListedHeroes(), (std::vector<int32_t>{201, 202, 203, 204, 1010}));
    ASSERT_EQ(v.Items().size(), 5u);
    // The width holds four columns of 270, and the height is that of two rows, since the fifth
    // hero opens a second one.
    EXPECT_EQ(*driver.Size(P(v, "SafeArea/bot/ScrollView/Viewport/Content")), engine::Vector2(1080, 1160));
    const engine::Vector2 first = *driver.AnchoredPosition(Card(v, 201, ""));
    const engine::Vector2 fourth = *driver.AnchoredPosition(Card(v, 204, ""));
    const engine::Vector2 fifth = *driver.AnchoredPosition(Card(v, 1010, ""));
    EXPECT_FLOAT_EQ(fourth.y, first.y);
    EXPECT_FLOAT_EQ(fourth.x - first.x, 3 * 270.0f);
    // Positions further down have a smaller y, so the lower row is subtracted from the upper one.
    EXPECT_FLOAT_EQ(first.y - fifth.y, HeroView::kRowPitch);
    EXPECT_FLOAT_EQ(fifth.x, first.x);
    // The drawing order is reversed: the first card is the last sibling.
    engine::Transform* content = driver.Find(P(v, "SafeArea/bot/ScrollView/Viewport/Content"))->transform();
    EXPECT_EQ(content->GetChild(content->ChildCount() - 1)->gameObject()->Name(), "HeroItem_201");
}

TEST_F(HeroViewTest, EachCardShowsItsLockLevelAndShards) {
    // Top level 2 reaches the chapter of hero 203, who can be rescued, but not those of 204 and
    // 1010. Hero 202 sits at level 20, the last in the table.
    Start(R"({"UserData":{"maxLevel":2},"TowerData":{"towerLevels":[{"lv":1,"id":201,"clip":1},{"lv":20,"id":202,"clip":3}]}})");
    HeroView& v = Page();
    Advance(0.3);
    // Owned below the top level: level, shards against the need, the bar's fill.
    EXPECT_EQ(Text(Card(v, 201, "unlock/level")), "Lv.1");
    EXPECT_EQ(Text(Card(v, 201, "unlock/progress/progressText")), "1/3");
    EXPECT_FLOAT_EQ(*driver.Fill(Card(v, 201, "unlock/progress/progressBar")), 1.0f / 3);
    // One shard of the three needed, so the level-up mark stays off.
    EXPECT_FALSE(driver.IsShown(Card(v, 201, "unlock/spLvUp")));
    EXPECT_FALSE(driver.IsShown(Card(v, 201, "lock")));
    // The top level: a full bar.
    EXPECT_EQ(Text(Card(v, 202, "unlock/progress/progressText")), "已满级");
    // The last level needs 0 shards, so there is no share to work out; the bar is full whatever
    // number is held, here 3.
    EXPECT_FLOAT_EQ(*driver.Fill(Card(v, 202, "unlock/progress/progressBar")), 1.0f);
    struct Locked {
        int id;
        bool rescue;
        const char* anim;
        const char* lockText;  // shown only while the chapter is ahead
    };
    // Heroes 204 and 1010 have the same unlock type in the table, yet 1010 points to the pass
    // instead of a chapter, so the text cannot rest on that type alone.
    for (const Locked& c : {Locked{203, true, "idle", nullptr}, Locked{204, false, "mask", "Unlock at 1-3"},
                            Locked{1010, false, "mask", "Unlock via Pass"}}) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(driver.IsShown(Card(v, c.id, "lock")));
        EXPECT_FALSE(driver.IsShown(Card(v, c.id, "unlock")));
        EXPECT_EQ(driver.IsShown(Card(v, c.id, "btnRescue")), c.rescue);
        EXPECT_EQ(driver.SkeletonTrack0(Card(v, c.id, "spine/figure" + std::to_string(c.id) + "(Clone)"))->animation, c.anim);
        EXPECT_EQ(driver.IsShown(Card(v, c.id, "lock/lockLevel")), c.lockText != nullptr);
        if (c.lockText) EXPECT_EQ(Text(Card(v, c.id, "lock/lockLevel")), c.lockText);
    }
    EXPECT_TRUE(driver.IsShown(Card(v, 203, "btnRescue/_/adsResuce")));
    EXPECT_FALSE(driver.IsShown(Card(v, 203, "btnRescue/_/claimRescue")));
}

TEST_F(HeroViewTest, TheSummonPanelWritesCostsAndFreeDrawsAsTheGoldAndTheDayAllow) {
    struct Case {
        const char* record;
        int32_t gold;
        bool summon;
        const char* one;
        const char* ten;
        bool tenRed;
        const char* free;
        const char* clips;
    };
    // The gold values sit on the price limits: 100 and 900 are just enough for one and for ten
    // draws, and 99 is one short. The second record has used five free draws, which leaves 0. The
    // third stops at level 2, where the summon panel is still hidden.
    const Case cases[] = {
        {R"({"UserData":{"maxLevel":3}})", 100, true, "<color=white> 100</color>", "<color=red> 900</color>", false,
         "Free Left:<color=green> 5</color>", "Get x10"},
        {R"({"UserData":{"maxLevel":3},"TowerData":{"totalAdNum":45,"heroAdsDay":0,"heroAdNum":5}})", 900, true,
         "<color=white> 100</color>", "<color=white> 900</color>", true, "Free Left:<color=red> 0</color>", "Get x50"},
        {R"({"UserData":{"maxLevel":2}})", 99, false, "<color=red> 100</color>", "<color=red> 900</color>", false,
         "Free Left:<color=green> 5</color>", "Get x10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Start(c.record);
        SetItem(1, c.gold);
        HeroView& v = Page();
        Advance(0.3);
        // Reads the panel's own flag. In the last case the panel is off, but its texts are written
        // all the same and are checked below.
        EXPECT_EQ(driver.ActiveSelf(P(v, "SafeArea/bot/summon")), c.summon);
        EXPECT_EQ(Text(P(v, "SafeArea/bot/summon/btnDrawOne/oneCost")), c.one);
        EXPECT_EQ(Text(P(v, "SafeArea/bot/summon/btnDrawTen/tenCost")), c.ten);
        EXPECT_EQ(driver.ActiveSelf(P(v, "SafeArea/bot/summon/btnDrawTen/spTenRed")), c.tenRed);
        EXPECT_EQ(Text(P(v, "SafeArea/bot/summon/btnDrawAds/adsNum")), c.free);
        EXPECT_EQ(Text(P(v, "SafeArea/bot/summon/btnDrawAds/totalClipNum")), c.clips);
        // Each button is judged by its own price, so with 100 gold the single draw keeps its
        // colour while the ten draw is gray.
        EXPECT_EQ(*driver.MaterialName(P(v, "SafeArea/bot/summon/btnDrawOne")), c.gold >= 100 ? "" : "Gray");
        EXPECT_EQ(*driver.MaterialName(P(v, "SafeArea/bot/summon/btnDrawTen")), c.gold >= 900 ? "" : "Gray");
        // The view v refers to ends here. The world is then rebuilt so that no gold or record
        // carries over into the next case, and the closing SetUp leaves a complete fixture for the
        // TearDown that the framework runs after the test.
        pages.clear();
        TearDown();
        SetUp();
    }
}

TEST_F(HeroViewTest, AGoldDrawSpendsDrawsShowsAndReportsAndAShortOneOnlyTips) {
    Start(R"({"UserData":{"maxLevel":3}})");
    collection::RecordingAnalytics* recorder = analytics;
    // Enough for one draw at 100; the 50 left over is too little for either button.
    SetItem(1, 150);
    HeroView& v = Page();
    Advance(0.3);
    // Adds up the shards of all listed heroes, because the test does not fix which hero a draw
    // picks, only how many shards it brings.
    auto allShards = [] {
        int32_t n = 0;
        for (int32_t id : HeroView::ListedHeroes()) n += HeroModel::Instance().GetTowerLevel(id, false).clip;
        return n;
    };
    const int32_t shards = allShards();
    Tap(P(v, "SafeArea/bot/summon/btnDrawOne"));
    Frames(3);
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(allShards(), shards + 1);
    ASSERT_NE(Current<HeroRewardsDialog>(), nullptr);
    EXPECT_EQ(Current<HeroRewardsDialog>()->Cards().size(), 1u);
    ASSERT_EQ(recorder->Named("hero_chest").size(), 1u);
    EXPECT_EQ(recorder->Named("hero_chest")[0].Text("way"), "chest_one");
    // Closed before the next taps, so that the null check further down proves the short draws
    // opened nothing.
    Current<HeroRewardsDialog>()->DoCloseAlert();
    Frames(2);
    // Short: the grey buttons still take the taps, which change nothing.
    for (const char* button : {"btnDrawOne", "btnDrawTen"}) {
        Tap(P(v, std::string("SafeArea/bot/summon/") + button));
        Frames(2);
    }
    EXPECT_EQ(Gold(), 50);
    // One tip per refused tap; the name in it is that of item 1 in the fixture's table.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"Not enough Coins", "Not enough Coins"}));
    EXPECT_EQ(Current<HeroRewardsDialog>(), nullptr);
    EXPECT_EQ(recorder->Named("hero_chest").size(), 1u);
}

TEST_F(HeroViewTest, TheSummonPanelFadesOutWhileTheGridIsDraggedAndComesBackAfter) {
    Start(R"({"UserData":{"maxLevel":3}})");
    HeroView& v = Page();
    Advance(0.3);
    // A panel without a CanvasGroup counts as fully visible.
    auto alpha = [&] {
        auto* group = driver.Find(P(v, "SafeArea/bot/summon"))->GetComponent<engine::CanvasGroup>();
        return group ? group->Alpha() : 1.0f;
    };
    const engine::Vector2 from = *driver.ScreenPoint(P(v, "SafeArea/bot/ScrollView"));
    // The last argument says whether the pointer is released at the end. It stays down here, so
    // the page is still being dragged while the fade runs.
    driver.Drag(from, from + engine::Vector2(0, 200), 40, false);
    Advance(0.5);
    EXPECT_TRUE(v.IsDragging());
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    // Picks up where the first drag stopped, moves a little further and lets go, which ends the
    // drag and brings the panel back.
    driver.Drag(from + engine::Vector2(0, 200), from + engine::Vector2(0, 210), 2, true);
    Advance(0.5);
    EXPECT_FALSE(v.IsDragging());
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
}

TEST_F(HeroViewTest, TwoRebuildsCloseTogetherLeaveOneGridPlacedByTheLayout) {
    Start(R"({"UserData":{"maxLevel":3}})");
    HeroView& v = Page();
    Frames(1);
    // ShowPage has already shown the page once, so with the two calls here three rebuilds overlap.
    v.Show({});  // a second show while the first rebuild waits
    Frames(1);
    v.Show({});
    Advance(0.4);
    engine::Transform* content = driver.Find(P(v, "SafeArea/bot/ScrollView/Viewport/Content"))->transform();
    int live = 0;
    // Destroyed cards can still be listed as children, so only the live ones are counted. Five is
    // one grid; ten or more would mean that an earlier rebuild left its cards behind.
    for (int i = 0; i < content->ChildCount(); ++i) live += content->GetChild(i)->gameObject()->IsDestroyed() ? 0 : 1;
    EXPECT_EQ(live, 5);
    EXPECT_FLOAT_EQ(driver.AnchoredPosition(Card(v, 201, ""))->y - driver.AnchoredPosition(Card(v, 1010, ""))->y, HeroView::kRowPitch);
    // The record holds no shards, so the bar stands at 0 of 3.
    EXPECT_FLOAT_EQ(*driver.Fill(Card(v, 201, "unlock/progress/progressBar")), 0.0f);
}

}  // namespace
