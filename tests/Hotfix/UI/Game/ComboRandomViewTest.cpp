// The combo roulette on the battle window: the weighted draw (entry 1013 at top level 9, a streak
// that allows no row), the strip's result under the marker, and taking it to start the battle.
#include <gtest/gtest.h>

#include <string>

#include "Hotfix/Config/ConfigRows.h"
#include "Hotfix/Config/TurnTableConfig.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/UI/Game/ComboRandomView.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "support/LogCapture.h"

namespace {

using namespace Hotfix;

// Checks the draw alone through the static DrawResult, and the whole roll over an opened battle
// window on the virtual clock. Each test loads its own turn-table rows first; ShowRoulette then
// writes the streak and the top level into the record before it makes the run and opens the
// window. Whether the run's StartGame reads true is the outcome the window tests share: it stays
// false through the roll and turns true once btnClose has been tapped.
class ComboRandomViewTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        GameModel::ResetForTests();
        Start();
    }
    void TearDown() override {
        WindowManager::Instance().CloseWindow(GameWindow::kWindowId);
        if (GameModel* run = GameModel::Existing()) run->Dispose();
        GameModel::ResetForTests();
        ScreensFixture::TearDown();
    }
    // Turn-table rows (id, combo); weight 10 each.
    static void Rows(std::vector<std::pair<int32_t, int32_t>> rows) {
        std::vector<collection::Cells> cells;
        for (auto [id, combo] : rows)
            cells.push_back({{"ID", std::to_string(id)}, {"Name", "Entry " + std::to_string(id)}, {"Desc", "About " + std::to_string(id)},
                             {"Weight", "10"}, {"Combo", std::to_string(combo)}, {"BgColor", "255,128,0"}, {"Icon", "turn_1"}});
        // A failed assertion here ends only this helper, not the test that called it.
        ASSERT_TRUE(TurnTableConfig().Deserialize(configrows::Rows<TurnTableDef>(cells)));
    }
    // The battle window with its roulette shown for a streak at a top level.
    ComboRandomView* ShowRoulette(int32_t streak, int32_t topLevel) {
        LocalDataManager::Instance().UserData->comboTimes = streak;
        LocalDataManager::Instance().UserData->maxLevel = topLevel;
        // Called only for its effect: it makes the run the window opens on.
        GameModel::Instance();
        engine::Fire(WindowManager::Instance().OpenWindow(GameWindow::kWindowId, {}));
        Frames(3);
        auto* window = WindowManager::Instance().GetWindow<GameWindow>(GameWindow::kWindowId);
        window->ShowComboRandomView(true);
        // The roulette is found by its type among the window's sub views; null means there is
        // none, and callers assert on that before using it.
        for (const auto& view : window->SubViewList())
            if (auto* roulette = dynamic_cast<ComboRandomView*>(view.get())) return roulette;
        return nullptr;
    }
    static std::string Path(const std::string& child) {
        auto* window = WindowManager::Instance().GetWindow<GameWindow>(GameWindow::kWindowId);
        return engine::UITestDriver::PathOf(window->DisplayObject()) + "/SafeArea/ComboRandomView/" + child;
    }
};

// With a streak of 1 the rows with combos 2 and 3 are out of reach. Entry 1013 comes at top level
// 9 even so, although its combo of 3 is above the streak.
TEST_F(ComboRandomViewTest, TheDrawTakesOnlyRowsTheStreakReachesAndTopLevelNineAlwaysGivesEntry1013) {
    Rows({{1, 0}, {2, 2}, {1013, 3}});
    // The draw is random, so one right result would prove little; with three equal weights a draw
    // that ignored the streak would hardly give row 1 twenty times running.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(ComboRandomView::DrawResult(1, 5), 1) << "only row 1 has a combo of 1 or less";
        EXPECT_EQ(ComboRandomView::DrawResult(1, 9), 1013);
    }
    // Loading replaces the earlier rows: had row 1 stayed, the streak of 1 could still draw it.
    Rows({{5, 2}});
    EXPECT_EQ(ComboRandomView::DrawResult(1, 5), std::nullopt) << "no row for a streak of 1";
}

TEST_F(ComboRandomViewTest, TheRollStopsOnTheResultThirdFromTheEndAndTakingItStartsTheBattleOnce) {
    Rows({{1, 0}, {2, 0}, {3, 1}, {1013, 3}});
    // A streak of 2 does not reach entry 1013, so that result below can only come from top level
    // 9.
    ComboRandomView* roulette = ShowRoulette(2, 9);
    ASSERT_NE(roulette, nullptr);
    Advance(0.5);  // the strip is built, the capsule machine opens
    EXPECT_TRUE(driver.IsShown(Path("niudan_2"))) << "the streak's capsule machine";
    EXPECT_FALSE(driver.IsShown(Path("niudan_1")));
    EXPECT_FALSE(driver.IsShown(Path("btnClose"))) << "hidden while it rolls";
    Advance(5);
    ASSERT_EQ(roulette->Strip().size(), 12u) << "every row three times";
    ASSERT_NE(roulette->Result(), nullptr);
    EXPECT_EQ(roulette->Result()->ID, 1013) << "top level 9";
    // Four rows repeated three times make 12 cells with indices 0 to 11; the third from the end is
    // 12 - 3 = 9.
    EXPECT_EQ(ComboRandomView::CurrentIdx(ComboRandomView::EndX(12), 12), 9) << "the marker is on the result";
    EXPECT_EQ(driver.Text(Path("name/nameText")), "Entry 1013");
    EXPECT_TRUE(driver.IsShown(Path("desc")));
    // A finished roll alone does not start the battle; the result has to be taken first.
    ASSERT_FALSE(GameModel::Existing()->StartGame());
    Tap(Path("btnClose"));
    EXPECT_FALSE(roulette->IsShow());
    Advance(0.5);
    EXPECT_TRUE(GameModel::Existing()->StartGame());
}

// An empty table leaves nothing to roll, so the close button is there after a few frames instead
// of after the roll. Without it the player could not get on to the battle.
TEST_F(ComboRandomViewTest, AStreakWithoutARowIsLoggedAndStillLetsTheBattleStart) {
    Rows({});
    ComboRandomView* roulette = ShowRoulette(1, 5);
    ASSERT_NE(roulette, nullptr);
    Frames(3);
    EXPECT_TRUE(roulette->Strip().empty());
    EXPECT_TRUE(driver.IsShown(Path("btnClose")));
    EXPECT_TRUE(log.Contains("no turn-table row can be drawn"));
    Tap(Path("btnClose"));
    Advance(0.5);
    EXPECT_TRUE(GameModel::Existing()->StartGame());
}

TEST_F(ComboRandomViewTest, AHideStopsTheStripBeingBuiltAndItsRoll) {
    Rows({{1, 0}, {2, 0}});
    ComboRandomView* roulette = ShowRoulette(1, 5);
    ASSERT_NE(roulette, nullptr);
    roulette->Hide(true);  // the sprites of the cells are still loading
    // As long as the full roll gets in the test above, so a roll that survived the hide would have
    // ended and shown the close button by now.
    Advance(5);
    EXPECT_FALSE(roulette->Rolling());
    EXPECT_FALSE(driver.IsShown(Path("btnClose")));
    EXPECT_FALSE(GameModel::Existing()->StartGame()) << "nothing started the battle";
}

}  // namespace
