// The hero detail dialog: its texts in their formats, the skill steps, the level-up against the
// record (guarded by the dialog), the shard advertisement's place, and one figure for two fills.
#include <gtest/gtest.h>

#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/UI/Home/Hero/HeroDetailDialog.h"
#include "Hotfix/UI/Home/HeroScreensFixture.h"

namespace {

using namespace Hotfix;

// Opens the dialog for one hero on a given record and reads what it drew: texts, button states,
// skill rows and the figure's animation. The level-up tests follow a tap through to the hero
// model, the sounds and the analytics events, because the dialog itself decides whether the tap
// may spend anything. The last test holds back the figure's asset to make two fills overlap. Apart
// from the pure formatting checks, a record is started before the dialog opens.
class HeroDetailDialogTest : public herotest::HeroScreensFixture {
protected:
    // The local pointer ends with this call, so the reference is good only as long as the alert
    // view keeps the dialog.
    HeroDetailDialog& Open(int32_t hero) {
        auto dialog = std::make_shared<HeroDetailDialog>();
        AlertDialogView::Launch(dialog, engine::MakeArgs(hero));
        Advance(0.5);
        return *dialog;
    }
    std::string C(const HeroDetailDialog& d, const std::string& child) const { return PathIn(d, "SafeArea/Content/" + child); }
    // One flag per skill step in row order, so a test can compare the whole list at once.
    static std::vector<bool> Locks(const HeroDetailDialog& d) {
        std::vector<bool> out;
        for (const auto& row : d.Rows()) out.push_back(row->IsLock());
        return out;
    }
    // Matches part of the name, so the clip is found whatever folder or ending surrounds it. The
    // count runs over all recorded sounds, not just those since the last tap.
    static int Plays(const std::string& clip) {
        int n = 0;
        for (const std::string& s : Sounds()) n += s.find(clip) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(HeroDetailDialogTest, QualityTextsAndNumbersAreWrittenInTheirFormats) {
    struct Q {
        int32_t quality;
        const char* suffix;
        const char* name;
    };
    // Qualities 1 to 3 have names; 0 and 4, just outside on either side, give empty texts instead
    // of borrowing a neighbour's.
    for (const Q& q : {Q{1, "<color=#15cfec>(Common)</color>", "<color=#15cfec>Common Tower</color>"},
                       Q{2, "<color=#ec64ef>(Epic)</color>", "<color=#ec64ef>Epic Tower</color>"},
                       Q{3, "<color=#ffd400>(Legendary)</color>", "<color=#ffd400>Legendary Tower</color>"}, Q{0, "", ""},
                       Q{4, "", ""}}) {
        EXPECT_EQ(HeroDetailDialog::TitleSuffix(q.quality), q.suffix) << q.quality;
        EXPECT_EQ(HeroDetailDialog::GetQualityName(q.quality), q.name) << q.quality;
    }
    // The second number is the next level's value, written as a difference: 12 - 10 gives +2 and
    // 110.5 - 100 gives +10.5. Whole numbers carry no decimals.
    EXPECT_EQ(HeroDetailDialog::GainText(10, 12), "10 <color=green>(+2)</color>");
    EXPECT_EQ(HeroDetailDialog::GainText(100, 110.5f), "100 <color=green>(+10.5)</color>");
}

TEST_F(HeroDetailDialogTest, AnOwnedHeroShowsItsLevelAttributesStepsAndShortShards) {
    Start(R"({"UserData":{"maxLevel":2},"TowerData":{"towerLevels":[{"lv":1,"id":201,"clip":2}]}})");
    HeroDetailDialog& d = Open(201);
    EXPECT_EQ(Text(C(d, "title")), "Hero 201<color=#15cfec>(Common)</color>");
    EXPECT_EQ(Text(C(d, "level")), "lv.1");
    EXPECT_EQ(Text(C(d, "desc")), "About 201");
    EXPECT_EQ(Text(C(d, "attrs/attack/attackValue")), "10 <color=green>(+2)</color>");
    EXPECT_EQ(Text(C(d, "attrs/hp/hpValue")), "100 <color=green>(+10.5)</color>");
    EXPECT_EQ(Text(C(d, "attrs/speed/speedValue")), "1.5 s");
    // 2 shards against a cost of 3: the number owned is coloured because it falls short.
    EXPECT_EQ(Text(C(d, "clip/clipNum")), "<color=#F45A4B>2</color>/3");
    // An owned hero's figure plays idle; a locked one plays mask, as the next test shows.
    EXPECT_EQ(driver.SkeletonTrack0(C(d, "spine/figure201(Clone)"))->animation, "idle");
    // Top level 2: the grey level-up button, not the advertisement.
    EXPECT_TRUE(driver.IsShown(C(d, "btnLevelUp")));
    EXPECT_EQ(*driver.MaterialName(C(d, "btnLevelUp")), "Gray");
    EXPECT_FALSE(driver.IsShown(C(d, "btnClaim")));
    // Two steps, both above level 1; class 0 reads as 1.
    EXPECT_EQ(Locks(d), (std::vector<bool>{true, true}));
    // The scroll content grows with the number of rows, so that every step can be scrolled to.
    EXPECT_EQ(*driver.Size(C(d, "ScrollView/Viewport/Content")), engine::Vector2(0, 2 * HeroDetailDialog::kRowHeight));
    // Opening alone is silent; the sound belongs to a step that unlocks while the dialog is open.
    EXPECT_EQ(Plays("tower_upgrade_unlock"), 0);
}

TEST_F(HeroDetailDialogTest, ALockedHeroShowsItsUnlockAndEveryStepLocked) {
    // Two ways of unlocking with different texts: 204 by progress through the levels, 1010 by the
    // pass.
    for (auto [hero, text] : {std::pair{204, "Unlock at 1-3"}, {1010, "Unlock via Pass"}}) {
        SCOPED_TRACE(hero);
        Start(R"({"UserData":{"maxLevel":1}})");
        HeroDetailDialog& d = Open(hero);
        EXPECT_FALSE(driver.IsShown(C(d, "btnLevelUp")));
        EXPECT_FALSE(driver.IsShown(C(d, "clip")));
        EXPECT_EQ(Text(C(d, "unlockText")), text);
        EXPECT_EQ(Text(C(d, "level")), "lv.1");
        EXPECT_EQ(driver.SkeletonTrack0(C(d, "spine/figure" + std::to_string(hero) + "(Clone)"))->animation, "mask");
        // Closed before the world is taken down. The fixture is then rebuilt by hand, so the
        // second hero does not inherit the first one's state, and the last SetUp leaves a world
        // for the framework's own TearDown.
        d.DoCloseAlert();
        TearDown();
        SetUp();
    }
}

TEST_F(HeroDetailDialogTest, ALevelUpSpendsTheShardsOnlyAndUnlocksTheStepWithItsSound) {
    Start(R"({"UserData":{"maxLevel":2},"TowerData":{"towerLevels":[{"lv":1,"id":201,"clip":5}]}})");
    SetItem(1, 10);  // below the row's 200 gold: the button looks grey, the tap still levels
    HeroDetailDialog& d = Open(201);
    EXPECT_EQ(*driver.MaterialName(C(d, "btnLevelUp")), "Gray");
    Tap(C(d, "btnLevelUp"));
    Advance(0.3);
    const TowerLevel& t = HeroModel::Instance().GetTowerLevel(201, false);
    EXPECT_EQ(t.lv, 2);
    // 5 shards less the cost of 3 leave 2, while the 10 gold stay untouched.
    EXPECT_EQ(t.clip, 2);
    EXPECT_EQ(Gold(), 10);
    EXPECT_EQ(Text(C(d, "level")), "lv.2");
    // Reaching level 2 opens the first step only, hence exactly one unlock sound below.
    EXPECT_EQ(Locks(d), (std::vector<bool>{false, true}));
    EXPECT_EQ(Plays("tower_upgrade_unlock"), 1);
    EXPECT_TRUE(driver.IsShown(C(d, "level_up")));
    EXPECT_EQ(driver.SkeletonTrack0(C(d, "level_up"))->animation, "finger_fx_lv3");
    ASSERT_EQ(analytics->Named("hero_upgrade").size(), 1u);
    // The event carries the level reached, not the one left.
    EXPECT_EQ(analytics->Named("hero_upgrade")[0].Int("level"), 2);
    // Short now (2 of 4): the tip, nothing spent.
    Tap(C(d, "btnLevelUp"));
    Advance(0.3);
    EXPECT_EQ(HeroModel::Instance().GetTowerLevel(201, false).lv, 2);
    EXPECT_EQ(HeroModel::Instance().GetTowerLevel(201, false).clip, 2);
    EXPECT_EQ(Tips(), std::vector<std::string>{"Not enough Shards"});
    // The refused tap reports no upgrade either.
    EXPECT_EQ(analytics->Named("hero_upgrade").size(), 1u);
}

TEST_F(HeroDetailDialogTest, ShortShardsWithAdvertisementsLeftFromTopLevelThreeOfferTheClaim) {
    // The owned hero above is short of shards too, but at top level 2 it keeps the grey level-up
    // button; at 3 the claim takes its place.
    Start(R"({"UserData":{"maxLevel":3},"TowerData":{"towerLevels":[{"lv":1,"id":201,"clip":1}]}})");
    HeroDetailDialog& d = Open(201);
    EXPECT_FALSE(driver.IsShown(C(d, "btnLevelUp")));
    EXPECT_TRUE(driver.IsShown(C(d, "btnClaim")));
    EXPECT_EQ(Text(C(d, "adTimes")), "<color=#15cfec>Common Tower</color> Claimable：<color=green>3</color>");
    EXPECT_EQ(Text(C(d, "btnClaim/claimTips")), "x5");
}

TEST_F(HeroDetailDialogTest, TheLastLevelShowsNoGainsAndNothingToLevel) {
    // Level 20 is the last one, so the 9 shards have nothing left to pay for and the shard counter
    // is hidden with the buttons.
    Start(R"({"TowerData":{"towerLevels":[{"lv":20,"id":202,"clip":9}]}})");
    HeroDetailDialog& d = Open(202);
    EXPECT_EQ(Text(C(d, "attrs/attack/attackValue")), "45");
    EXPECT_EQ(Text(C(d, "attrs/hp/hpValue")), "450 ");
    EXPECT_EQ(Text(C(d, "unlockText")), "已达最大等级");
    for (const char* hidden : {"clip", "btnLevelUp", "btnClaim", "adTimes"}) EXPECT_FALSE(driver.IsShown(C(d, hidden))) << hidden;
}

TEST_F(HeroDetailDialogTest, TwoFillsCloseTogetherLeaveOneFigureTheNewerOne) {
    Start(R"({"UserData":{"maxLevel":2},"TowerData":{"towerLevels":[{"lv":1,"id":201,"clip":5}]}})");
    // The hold must be in place before the launch, so that the first fill's figure is still
    // loading when the second fill begins.
    loader->Hold("Hero/201_spine.prefab");
    // Launched by hand instead of through Open, to run only a few frames before the level-up.
    auto dialog = std::make_shared<HeroDetailDialog>();
    AlertDialogView::Launch(dialog, engine::MakeArgs(201));
    Frames(3);  // the opening's figure is still loading
    // The 5 shards cover the cost of 3, so this does level the hero up and raise the event.
    HeroModel::Instance().LevelUpByClip(201);  // the level event starts the second fill
    Frames(2);
    // Only now can the figure load, with both fills already under way.
    loader->Release("Hero/201_spine.prefab");
    Advance(0.5);
    engine::Transform* holder = driver.Find(PathIn(*dialog, "SafeArea/Content/spine"))->transform();
    int live = 0;
    // A destroyed child may still hang under the holder, so only those not marked as destroyed are
    // counted.
    for (int i = 0; i < holder->ChildCount(); ++i) live += holder->GetChild(i)->gameObject()->IsDestroyed() ? 0 : 1;
    EXPECT_EQ(live, 1);
    EXPECT_EQ(driver.SkeletonTrack0(PathIn(*dialog, "SafeArea/Content/spine/figure201(Clone)"))->animation, "idle");
    // The text shows the state after the level-up, so the older fill has not written over the
    // newer one.
    EXPECT_EQ(Text(PathIn(*dialog, "SafeArea/Content/level")), "lv.2");
}

}  // namespace
