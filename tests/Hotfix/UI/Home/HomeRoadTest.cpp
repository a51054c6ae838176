// The main road on screen: the scripted player on a new record of the built content. The first
// battle (chapter 1) is entered by its guide as the home window first shows, the second is started
// from the main page's play button; each plays to its end (its dialogs answered headless) and the
// home window comes back on the main page, with the top level raised by the won first battle.
#include <gtest/gtest.h>

#include <algorithm>

#include "BaseLib/UI/Loading.h"
#include "Hotfix/Data/Game/StageRoadFixture.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/UI/Common/ScreensInstall.h"
#include "Hotfix/UI/Home/HomeWindow.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "engine/UI/UITestDriver.h"

namespace {

using namespace runtest;

class HomeRoadTest : public StageRoadFixture {
protected:
    void ProvideWindows() override {
        Hotfix::ScreensInstall::Install();
        BaseLib::Loading::InitLoadingView();  // the loading panel comes and goes with the stages, as in the client
    }
};

TEST_F(HomeRoadTest, ANewRecordPlaysFromTheHomePageAndComesBackWithTheTopLevelRaised) {
    LogIn();
    ASSERT_EQ(Hotfix::MapModel::Instance().GetTopLevel(), 1);
    Hotfix::StageManager::Instance().EnterStage(Hotfix::StageType::HomeStage);

    Hotfix::ScriptedPlayer player(2);
    player.AddScreenPlays();
    engine::UITestDriver driver(kStep);
    int32_t topAfterFirst = 0;
    FramesUntil(
        [&] {
            if (player.GetRoad().battlesEnded == 1 && topAfterFirst == 0) topAfterFirst = Hotfix::MapModel::Instance().GetTopLevel();
            return !player.Step(driver) || player.GetRoad().battlesEnded >= 2;
        },
        900);
    ASSERT_FALSE(player.Failed()) << player.Failure();
    EXPECT_EQ(player.GetRoad().battlesStarted, 2);
    EXPECT_EQ(player.GetRoad().battlesEnded, 2);
    EXPECT_EQ(topAfterFirst, 2) << "chapter 1 won";
    const auto& history = player.History();
    EXPECT_NE(std::find(history.begin(), history.end(), "starts battle 2 from the play button"), history.end());
    Hotfix::HomeWindow* home = Hotfix::HomeWindow::Instance;
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->IsShow());
    EXPECT_EQ(home->CurrentType(), Hotfix::HomeWindow::ViewType::Main);
    EXPECT_GE(Hotfix::MapModel::Instance().GetTopLevel(), 2);
}

}  // namespace
