// The draw-result and unlock pop-ups: cards per draw, the card area, each pop-up's trigger, the
// rescue, and the fixed order in which the unlock pop-ups of one refresh open, each once.
#include <gtest/gtest.h>

#include "Hotfix/Data/Hero/Model/HeroModel.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/UI/Home/Hero/HeroRewardsDialog.h"
#include "Hotfix/UI/Home/Hero/HeroUnlockDialog.h"
#include "Hotfix/UI/Home/HeroScreensFixture.h"
#include "Hotfix/UI/Home/Main/ItemUnlockDialog.h"
#include "Hotfix/UI/Home/Main/UnlockDialog.h"
#include "Hotfix/UI/Home/Main/UnlockPopups.h"

namespace {

using namespace Hotfix;

class HeroPopupsTest : public herotest::HeroScreensFixture {
protected:
    // What the unlock pop-up up now announces ("feature 1", "hero 203 rescue", "booster 12"), or "".
    static std::string Up() {
        AlertDialogView* d = UnlockPopups::Current();
        if (auto* f = dynamic_cast<UnlockDialog*>(d)) return "feature " + std::to_string(ListedOrder(f));
        if (auto* h = dynamic_cast<HeroUnlockDialog*>(d)) return "hero " + std::to_string(h->HeroId()) + (h->HasRescue() ? " rescue" : "");
        if (dynamic_cast<ItemUnlockDialog*>(d)) return "booster";
        return "";
    }
    static int ListedOrder(UnlockDialog*) { return 0; }
    // Closes every unlock pop-up in turn the way a player does, and says each.
    std::vector<std::string> CloseAll() {
        std::vector<std::string> seen;
        for (int guard = 0; guard < 10 && UnlockPopups::Current(); ++guard) {
            AlertDialogView* d = UnlockPopups::Current();
            std::string what = Up();
            if (auto* f = dynamic_cast<UnlockDialog*>(d)) what = "feature " + Text(PathIn(*f, "SafeArea/item/name"));
            seen.push_back(what);
            if (auto* h = dynamic_cast<HeroUnlockDialog*>(d); h && h->HasRescue())
                Tap(PathIn(*d, "SafeArea/Content/resuce/btnGiveUp"));
            else if (dynamic_cast<UnlockDialog*>(d))
                Tap(PathIn(*d, "SafeArea/btnClose"));
            else
                Tap(PathIn(*d, "SafeArea/Content/btnClose"));
            Advance(0.6);
        }
        return seen;
    }
};

TEST_F(HeroPopupsTest, DrawResultsShowOneCardPerShardUpToTwelveAndMergedAbove) {
    EXPECT_EQ(HeroRewardsDialog::RewardsSize(4), engine::Vector2(1000, 600));
    EXPECT_EQ(HeroRewardsDialog::RewardsSize(3), engine::Vector2(1000, 300));
    Start();
    HeroModel::Instance().DrawHero(10);
    Advance(0.5);
    HeroRewardsDialog* ten = Current<HeroRewardsDialog>();
    ASSERT_NE(ten, nullptr);
    ASSERT_EQ(ten->Cards().size(), 10u);
    for (const auto& card : ten->Cards()) EXPECT_EQ(Text(PathIn(*card, "num")), "");
    ten->DoCloseAlert();
    Frames(2);
    HeroModel::Instance().DrawHero(13);  // two owned heroes: merged, each drawn more than once
    Advance(0.5);
    HeroRewardsDialog* merged = Current<HeroRewardsDialog>();
    ASSERT_NE(merged, nullptr);
    ASSERT_LE(merged->Cards().size(), 2u);
    EXPECT_EQ(Text(PathIn(*merged->Cards()[0], "num")).substr(0, 1), "x");
    EXPECT_EQ(Text(PathIn(*merged->Cards()[0], "name")).substr(0, 5), "Hero ");
}

TEST_F(HeroPopupsTest, AFirstShardAnnouncesTheHeroWithTheCloseButton) {
    Start();
    ItemModel::Instance().AddItem(ItemModel::ItemPlacement::Gm, 204, 1, true);
    Advance(1.0);  // the figure appears, then idles
    EXPECT_EQ(Up(), "hero 204");
    AlertDialogView* d = UnlockPopups::Current();
    EXPECT_TRUE(driver.IsShown(PathIn(*d, "SafeArea/Content/btnClose")));
    EXPECT_FALSE(driver.IsShown(PathIn(*d, "SafeArea/Content/resuce")));
    EXPECT_EQ(Text(PathIn(*d, "SafeArea/Content/tips/name")), "Hero 204");
    EXPECT_EQ(driver.SkeletonTrack0(PathIn(*d, "SafeArea/Content/spine/figure204(Clone)"))->animation, "idle");
}

TEST_F(HeroPopupsTest, OneRefreshOpensFeatureThenHeroesThenBoosterOneAtATimeEachOnce) {
    // Top level 3 is the unlock chapter of booster 1 (extra units) and reaches hero 203's rescue;
    // hero 204 arrives by its first shard while the feature pop-up is up.
    Start(R"({"UserData":{"maxLevel":3},"TowerData":{"towerLevels":[{"lv":1,"id":201,"clip":0},{"lv":1,"id":202,"clip":0}]}})");
    UnlockPopups::Feature(UnlockType::Card);
    HeroModel::Instance().RefreshUnLock();
    ItemModel::Instance().AddItem(ItemModel::ItemPlacement::Gm, 204, 1, true);
    // The same refresh again: nothing new is announced.
    UnlockPopups::Feature(UnlockType::Card);
    HeroModel::Instance().RefreshUnLock();
    Advance(0.5);
    EXPECT_EQ(OpenDialogCount(), 1u);
    EXPECT_EQ(CloseAll(), (std::vector<std::string>{"feature Pet", "hero 203 rescue", "hero 204", "booster"}));
    EXPECT_EQ(OpenDialogCount(), 0u);
    EXPECT_EQ(UnlockPopups::Waiting(), 0u);
}

TEST_F(HeroPopupsTest, ASuccessfulRescueClaimsTheTopBoxAndAnnouncesTheRescuedHero) {
    Start(R"({"UserData":{"maxLevel":2},"TowerData":{"towerLevels":[{"lv":1,"id":201,"clip":0}]}})");
    StartStandInAds();  // advertisements that are watched to the end
    HeroModel::Instance().RefreshUnLock();
    Advance(0.5);
    ASSERT_EQ(Up(), "hero 203 rescue");
    Tap(PathIn(*UnlockPopups::Current(), "SafeArea/Content/resuce/btnRescue"));
    Advance(0.5);
    EXPECT_TRUE(HeroModel::Instance().CheckHeroUnLock(203));
    EXPECT_EQ(HeroModel::Instance().GetTowerLevel(203, false).clip, 9);  // the first shard gained the hero
    EXPECT_EQ(Up(), "hero 203");
}

TEST_F(HeroPopupsTest, TheFeatureAndBoosterPopUpsShowTheirNamesAndPictures) {
    for (auto [type, name, sprite] : {std::tuple{UnlockType::Shop, "Shop", "UI_main_di_1"}, {UnlockType::Hero, "Tower", "UI_main_di_2"},
                                      {UnlockType::Card, "Pet", "UI_main_di_4"}, {UnlockType::Role, "Hero", "UI_main_di_5"},
                                      {static_cast<UnlockType>(7), "", ""}}) {
        EXPECT_EQ(UnlockDialog::FeatureName(type), name);
        EXPECT_EQ(UnlockDialog::FeatureSprite(type), sprite);
    }
    for (auto [id, sprite] : {std::pair{11, "TF_1"}, {12, "TF_2"}, {13, "TF_3"}, {14, "TF_4"}, {0, ""}})
        EXPECT_EQ(ItemUnlockDialog::BoosterSprite(id), sprite);
    Start();
    UnlockPopups::Booster(12);
    Advance(0.5);
    AlertDialogView* d = UnlockPopups::Current();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Text(PathIn(*d, "SafeArea/Content/tips/name")), "Extra units");
    EXPECT_EQ(*driver.SpriteName(PathIn(*d, "SafeArea/Content/item_f/item/icon")), "Icon/TF_2");
}

}  // namespace
