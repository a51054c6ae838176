// From top level 6 the battle goes through the preparation dialog: the scripted player takes the
// start booster it holds and presses play, the game stage prepares the run with that booster spent
// and its door in the battle, and the battle plays to its end and back home (the home window is a
// stand-in that opens the dialog as the main page's play button does).
#include <gtest/gtest.h>

#include "BaseLib/UI/Loading.h"
#include "Hotfix/Data/Game/StageRoadFixture.h"
#include "Hotfix/Data/Item/Model/ItemModel.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "Hotfix/Stage/support/StandInWindow.h"
#include "Hotfix/UI/Common/ScreensInstall.h"
#include "Hotfix/UI/Home/Main/StartPrepareDialog.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIDialog/AlertDialogView.h"
#include "engine/UI/UITestDriver.h"

namespace {

using namespace runtest;
using Hotfix::StageManager;
using Hotfix::StageType;

class PrepareRoadTest : public StageRoadFixture {
protected:
    void ProvideWindows() override {
        BaseLib::Loading::InitLoadingView();  // the loading view comes and goes as the stages ask
        Hotfix::ScreensInstall::Install();
        // The fixture's home stand-in counts the returns home (and hands the first battle to its guide).
        Hotfix::UIWindowHelper::Provide(Hotfix::UIWindowHelper::kHomeWindow, nullptr);
        testsupport::StandInWindow::ProvideMissing(Hotfix::UIWindowHelper::kHomeWindow, [this] { ++homes; });
    }
    void TearDown() override {
        Hotfix::AlertDialogView::CloseAll();
        StageRoadFixture::TearDown();
    }
    // The player between the road's steps, until `done`.
    bool PlayUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep) && !done(); ++i) {
            // The main page's play button, once the home is up and the loading view has gone.
            engine::GameObject* loading = engine::UITestDriver::Find("UIRoot/UICanvas/Loading");
            if (homes == 1 && !pressedPlay && !(loading && loading->ActiveInHierarchy())) {
                pressedPlay = true;
                Hotfix::StartPrepareDialog::Open();
            }
            if (!player.Step(driver)) {
                ADD_FAILURE() << player.Failure();
                return false;
            }
            StageManager::Instance().Update(kStep);
            Frame();
        }
        return done();
    }
    int homes = 0;
    bool pressedPlay = false;
    Hotfix::ScriptedPlayer player;
    engine::UITestDriver driver{kStep};
};

TEST_F(PrepareRoadTest, TheBattleStartsWithTheBoosterTakenInThePreparationAndEndsBackHome) {
    LogIn(R"({"UserData":{"maxLevel":6,"curLevel":6,"Item":[{"CId":21,"Num":2}]}})");
    player.AddScreenPlays();
    StageManager::Instance().EnterStage(StageType::HomeStage);
    ASSERT_TRUE(PlayUntil([] { return GameModel::Running() && GameModel::Running()->StartGame(); }, 20))
        << "no battle started; moves: " << player.MovesMade() << ", home shows " << homes << ", play pressed " << pressedPlay
        << ", stage " << static_cast<int>(StageManager::Instance().GetStage());
    EXPECT_EQ(player.History().front(), "takes the attack door into the battle");
    EXPECT_EQ(Hotfix::ItemModel::Instance().GetItemNum(21), 1) << "one door spent by the preparation of the run";
    EXPECT_NE(Battle().AttackDoor(), nullptr) << "the door stands in the battle";
    ASSERT_TRUE(PlayUntil([&] { return homes >= 2; }, 400)) << "the battle did not end back home";
    EXPECT_EQ(GameModel::Existing(), nullptr);
}

}  // namespace
