// The guide window over the battle window: a tap where the guide points ends the guide and reaches
// the highlighted control under it; a forced guide swallows a tap on nothing clickable; the tap
// delay; the automatic end's timer; a second opening within the start delay shows one step.
#include <gtest/gtest.h>

#include <string>

#include "Hotfix/Config/ConfigRows.h"
#include "Hotfix/Config/GuideConfig.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/LocalData/Data/GuideData.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/Guide/GuideWindow.h"
#include "Hotfix/UI/support/ScreensFixture.h"

namespace {

using namespace Hotfix;

// Begin writes this as the ID of the one guide row, and Done searches the recorded guides for it.
constexpr int32_t kBoosterGuide = 13;

// Runs the guide over a started battle holding exactly one item 11. That count tells the outcomes
// apart: it drops to 0 when a tap gets through to the booster, and stays 1 when the tap is
// swallowed or the timer ends the guide.
class GuideWindowTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        GameModel::ResetForTests();
        ASSERT_TRUE(configrows::LoadGlobal({{"ItemUnlockChapter", "1|1|1|1"}}));
        ASSERT_TRUE(ItemConfig().Deserialize(configrows::Rows<ItemDef>({{{"ID", "2"}}, {{"ID", "11"}}})));
    }
    void TearDown() override {
        // The windows close before the run is disposed, the guide ahead of the battle window it
        // points into.
        WindowManager::Instance().CloseWindow(GuideWindow::kWindowId);
        WindowManager::Instance().CloseWindow(GameWindow::kWindowId);
        if (GameModel* run = GameModel::Existing()) run->Dispose();
        GameModel::ResetForTests();
        // Loads the global config again without the ItemUnlockChapter override from SetUp, so
        // later tests do not inherit it.
        configrows::LoadGlobal();
        ScreensFixture::TearDown();
    }
    // The booster guide's row (level 1) and the battle window over a started run with one rapid fire.
    void Begin(bool force, float delay = 0, int32_t autoPlay = 0) {
        ASSERT_TRUE(GuideConfig().Deserialize(configrows::Rows<GuideDef>({{{"ID", std::to_string(kBoosterGuide)},
                                                                           {"Key", "ClickBooster"},
                                                                           {"Level", "1"},
                                                                           {"Force", force ? "1" : "0"},
                                                                           {"DelayTime", std::to_string(delay)},
                                                                           {"AutoPlayTime", std::to_string(autoPlay)},
                                                                           {"Finger", "1"},
                                                                           {"WordsType", "1"},
                                                                           {"Words", "Tap a booster!"}}})));
        Start();
        // The booster is in stock before the run starts and the window opens, so the guide has
        // something to point at.
        ItemModel::Instance().AddItem(ItemModel::ItemPlacement::BoosterBuy, 11, 1, false);
        GameModel::Instance().GameStart();
        engine::Fire(WindowManager::Instance().OpenWindow(GameWindow::kWindowId, {}));
        // These frames let the battle window come up before the guide is asked for. The two after
        // CheckGuide open the guide's window but do not outlast its start delay, so callers still
        // have to advance time before the content shows.
        Frames(3);
        GuideModel::Instance().CheckGuide(GuideId::ClickBooster);
        Frames(2);
    }
    static GuideWindow* Guide() { return WindowManager::Instance().GetWindow<GuideWindow>(GuideWindow::kWindowId); }
    // Reads the saved record rather than the window, so a test can check separately that the guide
    // was recorded and that its window closed.
    static bool Done() {
        const auto& done = LocalDataManager::Instance().GuideData->guides;
        return std::find(done.begin(), done.end(), kBoosterGuide) != done.end();
    }
};

TEST_F(GuideWindowTest, ATapWhereTheGuidePointsEndsTheGuideAndReachesTheBoosterUnderIt) {
    Begin(true);
    ASSERT_NE(Guide(), nullptr);
    EXPECT_FALSE(Guide()->ContentShown()) << "the step waits its start delay";
    Advance(1.2);
    ASSERT_TRUE(Guide()->ContentShown());
    EXPECT_EQ(Guide()->GuideKey(), "ClickBooster");
    // Asked for only once the content is shown; the optional is checked before it is used as the
    // tap position.
    const std::optional<engine::Vector2> at = Guide()->PointerScreenPoint();
    ASSERT_TRUE(at.has_value());
    driver.Tap(*at);
    Frames(2);
    EXPECT_TRUE(Done()) << "the guide is recorded";
    EXPECT_FALSE(Guide()->IsShow()) << "and its window closes";
    EXPECT_EQ(ItemModel::Instance().GetItemNum(11), 0) << "the same tap reached the booster";
}

TEST_F(GuideWindowTest, AForcedGuideSwallowsATapOnNothingClickableAndEarlyTapsDoNotCount) {
    Begin(true, 1.5f);
    // Enough for the step to appear, yet well inside the 1.5 s tap delay, so the first tap falls
    // on a visible guide that does not accept it yet.
    Advance(0.5);
    ASSERT_TRUE(Guide()->ContentShown());
    const engine::Vector2 at = *Guide()->PointerScreenPoint();
    driver.Tap(at);  // within the delay
    Frames(2);
    EXPECT_FALSE(Done());
    EXPECT_EQ(ItemModel::Instance().GetItemNum(11), 1);
    // Takes the clock past the 1.5 s delay, so the edge tap that follows is refused because the
    // guide is forced and not because it came early.
    Advance(2.0);
    driver.Tap({5, 960});  // the dimmed edge: nothing with a button behind the mask
    Frames(2);
    EXPECT_FALSE(Done()) << "a forced guide stays";
    // The same point as the early tap, which shows that only the timing made the first one fail.
    driver.Tap(at);
    Frames(2);
    EXPECT_TRUE(Done());
}

TEST_F(GuideWindowTest, TheAutomaticEndRunsOnceAndASecondOpeningInTheDelayShowsOneStep) {
    // Not forced, no tap delay, automatic end after 3 s. Begin returns while the step still waits
    // its start delay, so the second opening lands inside it.
    Begin(false, 0, 3);
    // Opened again at once: one step shows, one automatic end runs.
    engine::Fire(WindowManager::Instance().OpenWindow(GuideWindow::kWindowId, engine::MakeArgs(kBoosterGuide)));
    Advance(1.0);
    ASSERT_TRUE(Guide()->ContentShown());
    EXPECT_FALSE(Done());
    // Brings the total to 4 s since the second opening: at 1 s the 3 s timer cannot have run out,
    // by now it must have.
    Advance(3.0);
    EXPECT_TRUE(Done()) << "ended by its timer";
    EXPECT_FALSE(Guide()->IsShow());
    EXPECT_EQ(ItemModel::Instance().GetItemNum(11), 1) << "the timer taps nothing";
}

}  // namespace
