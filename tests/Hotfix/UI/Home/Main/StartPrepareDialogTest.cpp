// The preparation dialog: the win streak as the record holds it, the start boosters chosen,
// withdrawn and bought against the record, and the scripted player's way through the dialog and
// through the card tab.
#include <gtest/gtest.h>

#include "Hotfix/Data/Card/Model/CardModel.h"
#include "Hotfix/Data/Game/Model/GameModel.h"
#include "Hotfix/Data/Item/Data/ItemID.h"
#include "Hotfix/LocalData/Data/CardData.h"
#include "Hotfix/LocalData/Data/CardLevel.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/UI/Home/CardScreensFixture.h"
#include "Hotfix/UI/Home/Main/BoosterItemView.h"
#include "Hotfix/UI/Home/Main/ComboView.h"
#include "Hotfix/UI/Home/Main/StartPrepareDialog.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"

namespace {

using namespace Hotfix;
using cardtest::CardScreensFixture;

// Drives the dialog against a JSON record and reads the outcome from the record, from GameModel
// and from the count of stage entries. TopBarLayer and GameModel are static state shared between
// tests, so TearDown has to clear both.
class StartPrepareDialogTest : public CardScreensFixture {
protected:
    void TearDown() override {
        // One test stores a lambda that captures its local counter by reference. That local is
        // gone by now, so the hook is dropped before the base teardown can reach it.
        StartPrepareDialog::TopBarLayer() = nullptr;
        CardScreensFixture::TearDown();
        GameModel::ResetForTests();
    }
    // The newest dialog is the last one in ListDialogs. The emptiness check comes first because
    // back() on an empty vector is undefined.
    StartPrepareDialog& Open(const std::string& record) {
        Start(record);
        StartPrepareDialog::Open();
        Frames(3);
        auto* dialog = dynamic_cast<StartPrepareDialog*>(AlertDialogView::ListDialogs().empty() ? nullptr : AlertDialogView::ListDialogs().back());
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static std::string B(const char* child) { return std::string(StartPrepareDialog::kBoosterPath) + "/" + child; }
    // A missing GameModel reads as an empty choice, so a test can ask before any booster was
    // chosen.
    static std::vector<int32_t> Chosen() { return GameModel::Existing() ? GameModel::Existing()->GetBoosterItems() : std::vector<int32_t>{}; }
    // Steps the scripted player until `done` or `frames` frames have passed.
    bool Play(ScriptedPlayer& player, const std::function<bool()>& done, int frames = 600) {
        // The condition is tested before each step, so one that already holds costs no move. It is
        // tested once more after the loop, so success on the very last frame still counts.
        for (int i = 0; i < frames && !done(); ++i) {
            if (!player.Step(driver)) {
                ADD_FAILURE() << player.Failure();
                return false;
            }
            driver.RunFrames(1);
        }
        return done();
    }
};

TEST_F(StartPrepareDialogTest, TheWinStreakShowsTheRecordsStreakAndItsLocksBelowLevelEight) {
    struct Case {
        int32_t combo;
        int32_t top;
        float fill;
        const char* text;
        const char* name;
        bool locks;
    };
    // The bar stops at full while the text keeps the raw count: 2 wins fill 2/3, and 7 wins fill
    // 1.0 yet read "7/3". The locks follow the top level, not the streak: 6 and 7 are locked, 9 is
    // not.
    const Case cases[] = {{0, 6, 0.0f, "0/3", "", true}, {3, 9, 1.0f, "3/3", "Legendary", false},
                          {2, 7, 2.0f / 3, "2/3", "Rare", true}, {7, 9, 1.0f, "7/3", "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        // The zero case must stay first, because it alone starts the game with a record. Later
        // cases close its dialog, edit the live record and open a new one.
        if (c.combo > 0) AlertDialogView::CloseAll();
        Frames(1);
        if (c.combo == 0) {
            Open(R"({"UserData":{"maxLevel":6,"curLevel":6,"comboTimes":0}})");
        } else {
            // The record is changed before the dialog opens, so the new dialog is built from these
            // values.
            LocalDataManager::Instance().UserData->comboTimes = c.combo;
            LocalDataManager::Instance().UserData->maxLevel = c.top;
            StartPrepareDialog::Open();
            Frames(3);
        }
        StartPrepareDialog& dialog = *dynamic_cast<StartPrepareDialog*>(AlertDialogView::ListDialogs().back());
        const ComboView& combo = *dialog.Combo();
        EXPECT_FLOAT_EQ(Fill(combo, "progress/progressBar"), c.fill);
        EXPECT_EQ(Text(combo, "progress/progressText"), c.text);
        EXPECT_EQ(Text(combo, "name"), c.name);
        EXPECT_EQ(Shown(combo, "spine_light"), c.combo > 0);
        EXPECT_EQ(Shown(combo, "comboLock1"), c.locks);
        EXPECT_EQ(Shown(combo, "comboLock2"), c.locks);
    }
}

TEST_F(StartPrepareDialogTest, ABoosterIsChosenOnlyInStockAndBoughtForFiftyGemsOrAWatchedAdvertisement) {
    int lifts = 0;
    // Each lift adds one and each return takes one away, so zero after closing means the two were
    // paired. The hook is set before Open because the lift happens while the dialog opens.
    StartPrepareDialog::TopBarLayer() = [&](bool up) { lifts += up ? 1 : -1; };
    StartPrepareDialog& dialog = Open(R"({"UserData":{"maxLevel":6,"curLevel":6,"Item":[{"CId":2,"Num":99},{"CId":22,"Num":1}]}})");
    EXPECT_EQ(lifts, 1) << "the top bar is lifted above the dialog";
    // No door in stock: the toggle opens the panel instead of choosing.
    TapIn(dialog, B("btnDoor"));
    Frames(2);
    EXPECT_TRUE(Shown(dialog, B("boosterDetail")));
    EXPECT_EQ(Text(dialog, B("boosterDetail/name")), "Attack Door");
    EXPECT_TRUE(Chosen().empty());
    TapIn(dialog, B("boosterDetail/btnCoin"));
    Frames(2);
    // 99 gems less the price of 50 leaves 49, one short of a second purchase, which sets up the
    // refusal below.
    EXPECT_EQ(Count(ItemID::Diamond), 49);
    EXPECT_EQ(Count(21), 1);
    EXPECT_FALSE(Shown(dialog, B("boosterDetail")));
    EXPECT_EQ(Text(dialog, B("btnDoor/doorNum")), "1");
    EXPECT_TRUE(Shown(dialog, B("btnDoor/doorGreen")));
    EXPECT_FALSE(Shown(dialog, B("btnDoor/doorSelect"))) << "a bought booster is not chosen";
    // 49 gems: the price is red and buying is refused.
    TapIn(dialog, B("btnDoor/btnDoorInfo"));
    Frames(2);
    // Zero green is enough to tell the red price from a white one.
    EXPECT_EQ(dialog.DisplayObject()->transform()->Find(B("boosterDetail/btnCoin/cost"))->gameObject()->GetComponent<engine::TextGraphic>()->GetColor().g, 0.0f);
    TapIn(dialog, B("boosterDetail/btnCoin"));
    Frames(2);
    // The button still answers a tap when the gems are short. It gives a tip, spends nothing and
    // leaves the panel open, so the advertisement button can be tapped next.
    EXPECT_EQ(Tips().back(), "Not enough items");
    EXPECT_EQ(Count(ItemID::Diamond), 49);
    EXPECT_EQ(Count(21), 1);
    // The advertisement pays for one more.
    TapIn(dialog, B("boosterDetail/btnAds"));
    // The reward arrives only after the advertisement has finished, so the count below is read
    // once no request is waiting.
    ASSERT_TRUE(engine::Application::RunUntil([] { return AdsModel::Instance().WaitingCount() == 0; }, 10));
    Frames(3);
    EXPECT_EQ(Count(21), 2);
    EXPECT_FALSE(Shown(dialog, B("boosterDetail")));

    TapIn(dialog, B("btnDoor"));
    TapIn(dialog, B("btnCd"));
    Frames(2);
    // Both boosters are in stock now, so the same toggle that opened the panel earlier chooses the
    // door (21) beside the other booster (22).
    EXPECT_EQ(Chosen(), (std::vector<int32_t>{21, 22}));
    TapIn(dialog, B("btnDoor"));  // a chosen toggle withdraws its booster
    Frames(2);
    EXPECT_EQ(Chosen(), (std::vector<int32_t>{22}));
    EXPECT_TRUE(Shown(dialog, B("btnDoor/doorBox")));

    // Closed without playing: the next dialog starts with nothing chosen, and so does the run.
    TapIn(dialog, "SafeArea/btnClose");
    Frames(2);
    EXPECT_EQ(lifts, 0) << "closing puts the top bar back";
    StartPrepareDialog::Open();
    Frames(3);
    // Booster 22 was still chosen when the dialog closed, so an empty list here proves that the
    // choice was dropped.
    EXPECT_TRUE(Chosen().empty());
    EXPECT_EQ(Entries(StageType::GameStage), 0);
}

TEST_F(StartPrepareDialogTest, TheScriptedPlayerTakesABoosterAndStartsTheBattleOnce) {
    Open(R"({"UserData":{"maxLevel":6,"curLevel":6,"Item":[{"CId":21,"Num":1}]}})");
    ScriptedPlayer player;
    player.AddScreenPlays();
    EXPECT_TRUE(Play(player, [&] { return Entries(StageType::GameStage) > 0; }));
    // The choice must outlive the dialog, since the battle reads it from GameModel.
    EXPECT_EQ(Chosen(), (std::vector<int32_t>{21}));
    EXPECT_EQ(player.History().front(), "takes the attack door into the battle");
    // The player has stopped stepping by now. The extra frames give a delayed second entry time to
    // show up.
    Frames(30);
    EXPECT_EQ(Entries(StageType::GameStage), 1);
    EXPECT_EQ(OpenDialogCount(), 0u);
}

TEST_F(StartPrepareDialogTest, TheScriptedPlayerDrawsWithTicketsAndPlacesACardOnTheCardTab) {
    Start(R"({"UserData":{"Item":[{"CId":3,"Num":45}]}})");
    OpenPage();
    ScriptedPlayer player;
    player.AddScreenPlays();
    // Two draws: one or two different cards, each placed in its own slot.
    CardModel& cards = CardModel::Instance();
    // The dialog clause keeps the run going until whatever a draw opened has been closed, even if
    // the tickets and the empty slots are already used up.
    EXPECT_TRUE(Play(player, [&] { return cards.GetMaxDrawTimes() == 0 && cards.GetEmptyCardNum() == 0 && !AlertDialogView::HasAnyDialogShow(); }))
        << "last move: " << (player.History().empty() ? "" : player.History().back());
    // 45 tickets less two draws at 20 each leave 5, too few for a third.
    EXPECT_EQ(Count(ItemID::Ticket), 5);
    const CardData& record = CardRecord();
    // Without this check the loop below would pass on an empty card list.
    ASSERT_FALSE(record.cardLevels.empty());
    for (const CardLevel& card : record.cardLevels) EXPECT_TRUE(cards.IsCardInFormat(card.id)) << card.id;
}

}  // namespace
