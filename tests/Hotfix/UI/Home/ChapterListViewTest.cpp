// The chapter list: a let-go content comes to rest on the nearest row (the end rows included),
// and a level's box is claimed from the row as the record allows: from the top level down, once,
// an advertisement box only for a watched advertisement.
#include <gtest/gtest.h>

#include "BaseLib/SDK/AdSDK.h"
#include "BaseLib/SDK/StandInAdProvider.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Home/HomeFixture.h"
#include "Hotfix/UI/Home/Main/ChapterListItem.h"
#include "Hotfix/UI/Home/Main/ChapterListView.h"

namespace {

using namespace Hotfix;
using Show = BaseLib::StandInAdProvider::ShowOutcome;

class ChapterListViewTest : public hometest::HomeFixture {
protected:
    void TearDown() override {
        AdsModel::ResetForTests();
        BaseLib::AdSDK::ResetForTests();
        HomeFixture::TearDown();
    }
    static ChapterListItem* Row(int32_t level) {
        for (const auto& row : Main()->ChapterList()->ItemLIst())
            if (auto* item = dynamic_cast<ChapterListItem*>(row.get()); item && item->ChapterId() == level) return item;
        return nullptr;
    }
    // Rows are copies with one name: found and tapped under their own object.
    static bool RowShown(int32_t level, const char* child) {
        engine::GameObject* go = Row(level)->Find(child);
        return go && go->ActiveInHierarchy();
    }
    void TapRow(int32_t level, const char* child) {
        auto scope = driver.Under(Row(level)->DisplayObject());
        Tap(child);
    }
    static bool AdsWaiting() {
        auto* wait = WindowManager::Instance().GetWindow(AdsModel::kAdsWaitWindow);
        return wait && wait->IsActive();
    }
    static RewardStatus Box(int32_t level) { return MapModel::Instance().GetChapterBoxStatus(level); }
};

TEST_F(ChapterListViewTest, ALetGoContentRestsOnTheNearestRow) {
    struct Case {
        float contentY;
        int32_t row;
    };
    const Case cases[] = {
        {870, 3}, {670, 3}, {1070, 3},  // 2, 1.5 and 2.5 all take row 3 (halves to even)
        {70, 1},  {-130, 1},            // the first level; -0.5 goes to 0
        {-330, 0},                      // beyond the first level: the empty top row
        {70 + 400 * 12, 13},            // beyond the twelfth: the empty bottom row
    };
    for (const Case& c : cases) EXPECT_EQ(ChapterListView::SnapRow(c.contentY), c.row) << c.contentY;
}

TEST_F(ChapterListViewTest, BoxesAreClaimedFromTheTopLevelDownOnce) {
    OpenHome(2);
    ASSERT_NE(Row(1), nullptr);
    ASSERT_NE(Row(3), nullptr);
    // Level 3 is above the top level: small, and a tap claims nothing.
    EXPECT_TRUE(RowShown(3, "btnReward/reward/futureReward"));
    EXPECT_FLOAT_EQ(Row(3)->FindRect("btnReward/reward")->LocalScale().x, ChapterListItem::kFutureScale);
    TapRow(3, "btnReward");
    Frames(2);
    EXPECT_EQ(Box(3), RewardStatus::Reward);
    // Level 1, passed: claimed at once, and its box leaves the row.
    const int32_t gold = ItemModel::Instance().GetItemNum(1);
    TapRow(1, "btnReward");
    Frames(2);
    EXPECT_EQ(Box(1), RewardStatus::Claimed);
    EXPECT_EQ(ItemModel::Instance().GetItemNum(1), gold + 100);
    EXPECT_FALSE(RowShown(1, "btnReward"));
    Row(1)->OnRewardClick();  // a second claim (the button is gone) changes nothing
    EXPECT_EQ(ItemModel::Instance().GetItemNum(1), gold + 100);
}

TEST_F(ChapterListViewTest, AnAdvertisementBoxIsClaimedOnlyForAWatchedAdvertisement) {
    BaseLib::StandInAdProvider* ads = StartStandInAds();
    OpenHome(2);
    ASSERT_NE(Row(2), nullptr);
    EXPECT_TRUE(RowShown(2, "btnReward/reward/ads"));
    const int32_t gems = ItemModel::Instance().GetItemNum(2);
    ads->SetNextShow(BaseLib::AdFormat::Rewarded, Show::CloseWithoutReward);
    TapRow(2, "btnReward");
    ASSERT_TRUE(engine::Application::RunUntil([] { return !AdsWaiting(); }, 10));
    EXPECT_EQ(Box(2), RewardStatus::Reward) << "closed early: still claimable";
    ads->SetNextShow(BaseLib::AdFormat::Rewarded, Show::Reward);
    TapRow(2, "btnReward");
    ASSERT_TRUE(engine::Application::RunUntil([] { return !AdsWaiting(); }, 10));
    EXPECT_EQ(Box(2), RewardStatus::Claimed);
    EXPECT_EQ(ItemModel::Instance().GetItemNum(2), gems + 20);
}

}  // namespace
