// The booster panel on the battle window and the booster purchase dialog: chapter locks, counts,
// the cool-down fill, a press while the effect runs, and the purchase holding the battle.
#include <gtest/gtest.h>

#include <string>

#include "Hotfix/Config/ChapterConfig.h"
#include "Hotfix/Config/ConfigRows.h"
#include "Hotfix/Config/Global.h"
#include "Hotfix/Config/ItemConfig.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/LocalData/LocalDataManager.h"
#include "Hotfix/UI/Game/BoosterView.h"
#include "Hotfix/UI/Game/BuyItemDialog.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/support/ScreensFixture.h"

namespace {

using namespace Hotfix;

// Plays the booster buttons and the purchase dialog by taps over an opened battle window and
// compares the shown texts with the bag and the run. SetUp loads the tables first; OpenAt then
// writes the top level, fills the bag, starts the run and opens the window, in that order. Path,
// Shown and Text look up the window registered at the moment of the call, so they need OpenAt
// before them. The bag, the run and the windows are shared through singletons, which is why
// TearDown clears up after each case.
class BoosterViewTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        GameModel::ResetForTests();
        // One entry per booster, in the button order of the first test: with top level 4 the
        // entries 2 and 4 are reached, so two boosters are unlocked.
        ASSERT_TRUE(configrows::LoadGlobal({{"ItemUnlockChapter", "2|4|6|8"}}));
        std::vector<collection::Cells> chapters;
        for (int id = 1; id <= 8; ++id) chapters.push_back({{"ID", std::to_string(id)}, {"Title", "Chapter " + std::to_string(id)}});
        ASSERT_TRUE(ChapterConfig().Deserialize(configrows::Rows<ChapterDef>(chapters)));
        // Item 2 is the gems and item 11 the rapid fires that OpenAt puts in the bag.
        std::vector<collection::Cells> items = {{{"ID", "1"}, {"Type", "1"}, {"Quality", "1"}}, {{"ID", "2"}, {"Type", "1"}, {"Quality", "4"}}};
        for (int id = 11; id <= 14; ++id)
            items.push_back({{"ID", std::to_string(id)}, {"Type", "1"}, {"Quality", "2"}, {"Name", "Booster " + std::to_string(id)},
                             {"Description", "A battle booster."}});
        ASSERT_TRUE(ItemConfig().Deserialize(configrows::Rows<ItemDef>(items)));
    }
    void TearDown() override {
        // A dialog that a failed case left open goes first, before the window and the run it was
        // opened over.
        AlertDialogView::CloseAll();
        WindowManager::Instance().CloseWindow(GameWindow::kWindowId);
        if (GameModel* run = GameModel::Existing()) run->Dispose();
        GameModel::ResetForTests();
        // Loads the global table again without this fixture's unlock entries, so that they do not
        // reach later tests.
        configrows::LoadGlobal();
        ScreensFixture::TearDown();
    }
    // The battle window over a started run at `topLevel`, with `gems` gems and `rapid` rapid fires.
    void OpenAt(int32_t topLevel, int32_t gems = 0, int32_t rapid = 0) {
        // The first test calls OpenAt once for each of its cases, so Start runs only while the
        // item model is not initialised; later calls adjust the same record and bag.
        if (!ItemModel::Instance().IsInitialized()) Start();
        LocalDataManager::Instance().UserData->maxLevel = topLevel;
        ItemModel& items = ItemModel::Instance();
        // The gems already in the bag are spent first, so `gems` is the exact number afterwards;
        // the purchase tests depend on exactly 49 and exactly 50. Rapid fires are added on top of
        // what is there.
        if (items.GetItemNum(2) > 0) items.UseItem(ItemModel::ItemPlacement::BoosterBuy, 2, items.GetItemNum(2), false);
        if (gems > 0) items.AddItem(ItemModel::ItemPlacement::BoosterBuy, 2, gems, false);
        if (rapid > 0) items.AddItem(ItemModel::ItemPlacement::BoosterBuy, 11, rapid, false);
        GameModel::Instance().GameStart();
        engine::Fire(WindowManager::Instance().OpenWindow(GameWindow::kWindowId, {}));
        // The opening is fired and not awaited, so frames have to pass before the window's
        // children can be looked up.
        Frames(3);
    }
    static std::string Path(const std::string& child) {
        auto* window = WindowManager::Instance().GetWindow<GameWindow>(GameWindow::kWindowId);
        return engine::UITestDriver::PathOf(window->DisplayObject()) + "/SafeArea/bot/BoosterView/boosters/" + child;
    }
    bool Shown(const std::string& child) const { return driver.IsShown(Path(child)); }
    std::string Text(const std::string& child) const { return driver.Text(Path(child)).value_or("?"); }
    // Dereferences without a check, so it holds only between OpenAt and the disposal of the run.
    static GameModel& Run() { return *GameModel::Existing(); }
};

// The first booster has no entry before its own, so at top level 1 nothing shows. At 2 it shows
// unlocked, and the second one appears beside it, still locked until 4.
TEST_F(BoosterViewTest, EachBoosterShowsFromTheUnlockBeforeItsOwnAndUnlocksAtItsOwnChapter) {
    struct Case {
        int32_t topLevel;
        bool shown[4];
        bool unlocked[4];
    };
    // The unlock entries are 2, 4, 6 and 8: a button shows from the entry of the booster before it.
    const Case cases[] = {
        {1, {false, false, false, false}, {false, false, false, false}},
        {2, {true, true, false, false}, {true, false, false, false}},
        {4, {true, true, true, false}, {true, true, false, false}},
        {6, {true, true, true, true}, {true, true, true, false}},
        {8, {true, true, true, true}, {true, true, true, true}},
    };
    const char* buttons[] = {"btnRapidFire", "btnAddUnits", "btnRecover", "btnFrozen"};
    for (const Case& c : cases) {
        SCOPED_TRACE("top level " + std::to_string(c.topLevel));
        OpenAt(c.topLevel);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Shown(buttons[i]), c.shown[i]) << buttons[i];
            // ActiveSelf reads the object's own flag, so the lock state is checked even where the
            // whole button is hidden, as at top level 1.
            EXPECT_EQ(driver.ActiveSelf(Path(std::string(buttons[i]) + "/unlock")), c.unlocked[i]) << buttons[i];
            EXPECT_EQ(driver.ActiveSelf(Path(std::string(buttons[i]) + "/lock")), !c.unlocked[i]) << buttons[i];
        }
        if (c.topLevel == 4) EXPECT_EQ(Text("btnRecover/lock/chapter"), "Chapter 6") << "the lock names where it unlocks";
        // Window and run both go before the next case, which has to open on the new top level.
        WindowManager::Instance().CloseWindow(GameWindow::kWindowId);
        if (GameModel* run = GameModel::Existing()) run->Dispose();
        GameModel::ResetForTests();
    }
}

TEST_F(BoosterViewTest, CountsFollowTheBagAndTheFillFollowsTheRunningRapidFire) {
    OpenAt(8, 0, 1200);
    EXPECT_EQ(Text("btnRapidFire/unlock/rapidNum"), "1.2K");
    EXPECT_EQ(Text("btnAddUnits/unlock/unitsNum"), "+") << "none in the bag";
    Tap(Path("btnRapidFire"));
    EXPECT_EQ(ItemModel::Instance().GetItemNum(11), 1199);
    // 1199 left still reads 1.2K: the number is rounded to one decimal, as cutting it would give
    // 1.1K.
    EXPECT_EQ(Text("btnRapidFire/unlock/rapidNum"), "1.2K");
    Frames(3);
    EXPECT_GT(Run().GetRapidFirePercent(), 0.0f);
    // The fill is compared with the run's own percentage; a missing image gives -1, which cannot
    // equal the positive value checked above.
    EXPECT_FLOAT_EQ(driver.Fill(Path("btnRapidFire/unlock/rapidFireCd")).value_or(-1), Run().GetRapidFirePercent());
}

// Two rapid fires are needed: after the first press one is left, so only the running effect can
// refuse the second press. With an empty bag the press would open the purchase instead.
TEST_F(BoosterViewTest, APressWhileRapidFireRunsIsRefusedWithATipAndSpendsNothing) {
    OpenAt(8, 0, 2);
    Tap(Path("btnRapidFire"));
    ASSERT_EQ(ItemModel::Instance().GetItemNum(11), 1);
    Tap(Path("btnRapidFire"));
    EXPECT_EQ(ItemModel::Instance().GetItemNum(11), 1) << "the second start would be ignored by the run";
    Frames(2);
    EXPECT_EQ(Tips(), std::vector<std::string>{BoosterView::kStillRunningTip});
}

TEST_F(BoosterViewTest, AnEmptyBoosterOpensThePurchaseThatHoldsTheBattleUntilItCloses) {
    // 49 is one gem short of the price that the next test pays.
    OpenAt(8, 49);
    ASSERT_FALSE(Run().IsPause());
    Tap(Path("btnRapidFire"));
    Frames(30);
    auto* dialog = dynamic_cast<BuyItemDialog*>(AlertDialogView::CurrentStacked());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ItemId(), 11);
    EXPECT_TRUE(Run().IsPause());
    EXPECT_EQ(driver.Interactable(PathIn(*dialog, "SafeArea/Content/btnDiamonds")), false) << "49 gems";
    dialog->OnDiamondClick();  // a press that reaches it anyway
    Frames(2);
    // The handler counts the gems itself and answers with the tip, so the spending does not depend
    // on the button's disabled state alone.
    EXPECT_EQ(Tips(), std::vector<std::string>{BuyItemDialog::kNoGemsTip});
    Tap(PathIn(*dialog, "SafeArea/Content/frame/btnClose"));
    Frames(30);
    EXPECT_EQ(OpenDialogCount(), 0u);
    EXPECT_FALSE(Run().IsPause());
    EXPECT_EQ(ItemModel::Instance().GetItemNum(2), 49) << "nothing spent";
}

// The lowest number of gems that buys: 50 are spent and 0 remain. The booster count is 0 before
// and after, so the running effect is what shows that one was bought and used.
TEST_F(BoosterViewTest, BuyingWithExactlyFiftyGemsUsesTheBoosterAtOnce) {
    OpenAt(8, 50);
    Tap(Path("btnRapidFire"));
    Frames(30);
    auto* dialog = dynamic_cast<BuyItemDialog*>(AlertDialogView::CurrentStacked());
    ASSERT_NE(dialog, nullptr);
    Tap(PathIn(*dialog, "SafeArea/Content/btnDiamonds"));
    EXPECT_EQ(ItemModel::Instance().GetItemNum(2), 0);
    EXPECT_EQ(ItemModel::Instance().GetItemNum(11), 0) << "bought and used";
    // Checked before any further frames run: the effect starts with the purchase and does not wait
    // for the dialog to go.
    EXPECT_GT(Run().GetRapidFirePercent(), 0.0f);
    Frames(30);
    EXPECT_EQ(OpenDialogCount(), 0u);
    EXPECT_FALSE(Run().IsPause()) << "the battle goes on once the dialog has closed";
    EXPECT_EQ(Text("btnRapidFire/unlock/rapidNum"), "+");
}

}  // namespace
