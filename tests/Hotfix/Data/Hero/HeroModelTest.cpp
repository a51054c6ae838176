#include "Hotfix/Data/Hero/Model/HeroModel.h"

#include <gtest/gtest.h>

#include "Game/Data/AttributeType.h"
#include "Hotfix/Data/Common/CollectionFixture.h"
#include "Hotfix/Data/Hero/Event/HeroEvent.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/LocalData/Data/TowerData.h"
#include "Hotfix/LocalData/Data/UserData.h"

namespace {

using namespace Hotfix;
using Placement = ItemModel::ItemPlacement;

class HeroModelTest : public collection::CollectionTest {
protected:
    TowerData& Tower() { return *Records().TowerData; }
    int32_t Clip(int32_t id) { return Heroes().GetTowerLevel(id, false).clip; }
    // One pick of the fresh pool: the quality table is [Q2 w30, Q1 w60], each quality one hero.
    void Pick(int32_t hero) {
        random.values.push_back(hero == 202 ? 0.0f : 30.0f);
        random.values.push_back(0.0f);
    }
};

TEST_F(HeroModelTest, AFreshRecordGetsTheHeroesOfTheTopChapterOnce) {
    Start();
    EXPECT_EQ(Heroes().GetUnlockHeroIdList(), (std::vector<int32_t>{2001, 201, 202}));
    EXPECT_EQ(Heroes().GetHeroLevel(201), 1);
    EXPECT_EQ(Clip(201), 0);
    Reset();
    Start(R"({"TowerData":{"towerLevels":[{"lv":3,"id":204,"clip":2}]}})");
    EXPECT_EQ(Heroes().GetUnlockHeroIdList(), (std::vector<int32_t>{204}));
    EXPECT_EQ(Heroes().GetHeroLevel(201), 1) << "a hero not owned reads as level 1";
}

TEST_F(HeroModelTest, TheFirstShardOfAHeroIsTheHero) {
    Start();
    Record(Heroes(), {HeroEvent::HeroClipChange});
    Heroes().AddHeroClip(204, 3);
    Heroes().AddHeroClip(203, 1);
    Heroes().AddHeroClip(204, 1);
    EXPECT_EQ(Clip(204), 3);
    EXPECT_EQ(Clip(203), 0);
    ASSERT_EQ(analytics->Named("hero_unlock").size(), 2u);
    EXPECT_EQ(analytics->Named("hero_unlock")[0].Int("hero_id"), 204);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].id, 204);
    EXPECT_FALSE(dialogs[0].rescue);
    EXPECT_EQ(raised.size(), 3u);
}

TEST_F(HeroModelTest, DrawsGrantThePicksAndMergeOnlyLargeBatches) {
    Start();
    Items().AddItem(Placement::Gm, ItemID::Gold, 1000, false);
    for (int i = 0; i < 10; ++i) Pick(i % 2 ? 201 : 202);
    EXPECT_TRUE(Heroes().DrawHeroTen());
    EXPECT_EQ(Items().GetItemNum(ItemID::Gold), 600);
    EXPECT_EQ(Clip(201), 5);
    EXPECT_EQ(Clip(202), 5);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].what, "hero rewards");
    EXPECT_EQ(dialogs[0].items.size(), 10u) << "ten entries even when a hero repeats";
    EXPECT_EQ(analytics->Named("item_cost")[0].Text("placement"), "draw_hero_by_gold");

    // Thirteen shards for the fourth advertisement draw ever: listed merged by hero.
    Tower().totalAdNum = 3;
    for (int i = 0; i < 13; ++i) Pick(i < 9 ? 201 : 202);
    Heroes().DrawHeroByAds();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].items, (std::vector<ItemData>{{201, 9}, {202, 4}}));
    EXPECT_EQ(Tower().totalAdNum, 4);
    EXPECT_EQ(Heroes().GetAdClipNum(), 14);

    // While the summon guide runs every shard goes to its hero; the pick is still made.
    summonGuide = true;
    Pick(201);
    Heroes().DrawHero(1);
    EXPECT_EQ(Clip(HeroModel::GuideSummonHero), 0);
    EXPECT_TRUE(Heroes().CheckHeroUnLock(HeroModel::GuideSummonHero));
    EXPECT_TRUE(random.values.empty());
}

TEST_F(HeroModelTest, AnEmptyPoolDrawsNoneAndTheGoldDrawsRefuseWithoutSpending) {
    // The only hero owned is never drawn.
    Start(R"({"TowerData":{"towerLevels":[{"lv":1,"id":2001,"clip":0}]}})");
    random.values = {0.0f};
    EXPECT_EQ(Heroes().DrawHero(), std::nullopt);
    EXPECT_FALSE(Heroes().DrawHeroOne());
    EXPECT_EQ(Items().GetItemNum(ItemID::Gold), 500);
    random.values = std::deque<float>(10, 0.0f);
    Heroes().DrawHeroByAds();  // the watched advertisement counts; nothing is granted or shown
    EXPECT_EQ(Heroes().GetAdsRemTimes(), 4);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(Heroes().GetUnlockHeroIdList(), (std::vector<int32_t>{2001}));

    // Not enough gold: the spend fails and nothing is drawn.
    Reset();
    Start();
    EXPECT_FALSE(Heroes().DrawHeroTen());
    EXPECT_EQ(Items().GetItemNum(ItemID::Gold), 500);
    EXPECT_EQ(Clip(201), 0);
}

TEST_F(HeroModelTest, DailyLimitsRollOnTheServerDay) {
    Start(R"({"TowerData":{"heroClipAdsDay":19000,"heroClipAdList":[]}})");
    Pick(201);
    Pick(201);
    // 10 shards for the first advertisement draw: the picks beyond the two above are scripted too.
    for (int i = 0; i < 8; ++i) Pick(202);
    Heroes().DrawHeroByAds();
    EXPECT_EQ(Heroes().GetAdsRemTimes(), 4);
    // A counter on today's day whose list was lost is rebuilt in bounds, not read past its end.
    EXPECT_EQ(Heroes().GetAdsClipRemTimes(2), 1);
    Heroes().ClaimAdsClip(204);
    EXPECT_EQ(Tower().heroClipAdList, (std::vector<int32_t>{0, 0, 1}));
    EXPECT_EQ(Heroes().GetAdsClipRemTimes(2), 0);
    EXPECT_EQ(Heroes().GetAdsClipRemTimes(7), 0) << "no such quality";

    today = 19001;  // a new day: the limits are whole again, the stored day stays until counted
    EXPECT_EQ(Heroes().GetAdsRemTimes(), 5);
    EXPECT_EQ(Heroes().GetAdsClipRemTimes(2), 1);
    EXPECT_EQ(Tower().heroAdsDay, 19000);
    Heroes().ClaimAdsClip(202);
    EXPECT_EQ(Tower().heroClipAdList, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(Tower().heroClipAdsDay, 19001);
    EXPECT_EQ(Clip(202), 8 + 5);
}

TEST_F(HeroModelTest, TheDetailLevelUpSpendsShardsOnlyForALevel) {
    Start(R"({"TowerData":{"towerLevels":[{"lv":1,"id":201,"clip":1},{"lv":20,"id":202,"clip":10}]}})");
    Record(Heroes(), {HeroEvent::UpdateHeroLevel});
    EXPECT_FALSE(Heroes().LevelUpByClip(201));  // level 1 takes 2 shards
    EXPECT_EQ(tips, (std::vector<std::string>{"Not enough Shards"}));
    Heroes().AddHeroClip(201, 4);
    EXPECT_TRUE(Heroes().LevelUpByClip(201));  // 2 shards
    EXPECT_TRUE(Heroes().LevelUpByClip(201));  // 3 shards
    EXPECT_EQ(Heroes().GetHeroLevel(201), 3);
    EXPECT_EQ(Clip(201), 0);
    Heroes().AddHeroClip(201, 4);
    EXPECT_FALSE(Heroes().LevelUpByClip(201)) << "level 3 has no next level row";
    EXPECT_EQ(Clip(201), 4);
    EXPECT_FALSE(Heroes().LevelUpByClip(202)) << "the top level";
    EXPECT_EQ(Clip(202), 10);
    EXPECT_FALSE(Heroes().CanLevelUp(202));
    EXPECT_EQ(tips.size(), 1u);

    Heroes().UpgradeHero(202);  // at the top: no level, but saved, announced and played
    EXPECT_EQ(Heroes().GetHeroLevel(202), 20);
    EXPECT_EQ(raised, (std::vector<std::string>{"HeroEvent.UpdateHeroLevel 201", "HeroEvent.UpdateHeroLevel 201",
                                                "HeroEvent.UpdateHeroLevel 202"}));
    EXPECT_EQ(sounds.size(), 3u);
}

TEST_F(HeroModelTest, AnnouncementsShowOneAfterAnotherThenTheBooster) {
    Start(R"({"UserData":{"maxLevel":2},"TowerData":{"towerLevels":[{"lv":1,"id":201,"clip":0}]}})");
    Heroes().RefreshUnLock();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].what, "hero unlock");
    EXPECT_EQ(dialogs[0].id, 203);
    EXPECT_TRUE(dialogs[0].rescue);
    EXPECT_EQ(Records().TowerData->towerUnlocks, (std::vector<int32_t>{203}));
    ASSERT_EQ(unlockCloses.size(), 1u);
    unlockCloses[0]();  // the dialog closes: the booster of chapter 2 follows
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].what, "item unlock");
    EXPECT_EQ(dialogs[1].id, ItemID::RapidFire);
    Heroes().RefreshUnLock();
    EXPECT_EQ(dialogs.size(), 2u) << "each is announced once";
    EXPECT_EQ(Records().UserData->itemUnlock, (std::vector<int32_t>{0}));
}

TEST_F(HeroModelTest, LevelAttributesSumEveryLevelReached) {
    Start(R"({"TowerData":{"towerLevels":[{"lv":2,"id":201,"clip":0},{"lv":1,"id":202,"clip":0}]}})");
    const HeroModel::LevelAttrs attrs = Heroes().GetLevelAttrs();
    ASSERT_EQ(attrs.Size(), 2u);
    EXPECT_FLOAT_EQ(attrs.Find(201)->Get(Game::AttributeType::AttackRate), 0.3f);
    EXPECT_FLOAT_EQ(attrs.Find(201)->Get(Game::AttributeType::Hp), 5.0f);
    EXPECT_TRUE(attrs.Find(202)->Empty());
}

}  // namespace
