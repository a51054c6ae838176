// A whole battle through the stages, headless: the home stage (its window a stand-in that starts
// the first battle's guide, as the home window does for a new player) enters the game stage, the
// run plays chapter 1 of the built content with the default line-up through the real battle to
// victory, settles and goes back home.
#include <gtest/gtest.h>

#include "Hotfix/Data/Game/StageRoadFixture.h"
#include "Hotfix/Data/Map/Model/MapModel.h"
#include "Hotfix/Stage/GameStage.h"
#include "Hotfix/Stage/HomeStage.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "Hotfix/Stage/support/StandInWindow.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "BaseLib/UI/Loading.h"
#include "BaseLib/UI/RegisterUIComponents.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Paths.h"
#include "engine/UI/LayoutContentLoader.h"
#include "engine/UI/Layouts.h"

namespace {

using namespace runtest;
using Hotfix::StageManager;
using Hotfix::StageType;

// The road with the stand-in battle window.
class GameRunStageTest : public StageRoadFixture {
protected:
    void ProvideWindows() override { testsupport::StandInWindow::ProvideMissing(Hotfix::UIWindowHelper::kGameWindow, nullptr); }
};

TEST_F(GameRunStageTest, ANewPlayerWinsChapterOneFromTheHomeStageAndComesBack) {
    LogIn();
    StageManager::Instance().EnterStage(StageType::HomeStage);
    ASSERT_TRUE(FramesUntil([&] { return GameModel::Running() != nullptr; }, 10)) << "the home stage did not start the battle";
    ASSERT_TRUE(FramesUntil([&] { return GameModel::Running()->IsSettle(); }, 400)) << "the battle did not end";
    const GameModel& run = *GameModel::Running();
    EXPECT_GE(run.GetHeroNum(), 1);
    EXPECT_EQ(run.KillMonster, run.TotalMonster);
    EXPECT_TRUE(FramesUntil([&] { return homeShows == 2 && StageManager::Instance().CurrentStage()->Enabled; }, 10));
    EXPECT_EQ(GameModel::Existing(), nullptr) << "leaving the game stage drops the run";

    const auto settle = analytics->Named("main_level_settle");
    ASSERT_EQ(settle.size(), 1u);
    EXPECT_EQ(settle[0].Text("result"), "first_win");
    EXPECT_EQ(settle[0].Int("level_id"), 1);
    EXPECT_EQ(Hotfix::MapModel::Instance().GetTopLevel(), 2);
    EXPECT_GT(Gold(), 500) << "the victory's gold is granted";
}

}  // namespace
