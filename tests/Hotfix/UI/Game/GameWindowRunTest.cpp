// The battle window over real battles: the game stage opens it on a run of chapter 1 of the built
// content, the battle plays to its end with the window answering the run (its start, its orbs), and
// the home stage comes back; a second battle (chapter 2) in the same window shows nothing of the first.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "BaseLib/UI/Loading.h"
#include "BaseLib/UI/RegisterUIComponents.h"
#include "Hotfix/Data/Game/HeadlessDialogs.h"
#include "Hotfix/Data/Game/StageRoadFixture.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Stage/GameStage.h"
#include "Hotfix/Stage/HomeStage.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "Hotfix/UI/Common/ScreensInstall.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "Hotfix/UI/Play/GameWindowPlays.h"
#include "Hotfix/UI/Play/ScriptedPlayer.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Paths.h"
#include "engine/UI/Image.h"
#include "engine/UI/LayoutContentLoader.h"
#include "engine/UI/Layouts.h"
#include "engine/UI/TextGraphic.h"
#include "engine/UI/UITestDriver.h"

namespace {

using namespace runtest;
using Hotfix::GameWindow;
using Hotfix::StageManager;
using Hotfix::StageType;

// The road with the screens' battle window; its dialogs answered by stand-ins (the battle dialogs'
// own test plays them by tapping).
class GameWindowRunTest : public StageRoadFixture {
protected:
    void ProvideWindows() override {
        Hotfix::ScreensInstall::Install();
        InstallHeadlessDialogs();
        // The fixture's home stand-in counts the returns home (and hands the first battle to its guide).
        Hotfix::UIWindowHelper::Provide(Hotfix::UIWindowHelper::kHomeWindow, nullptr);
        confirmFirstGuide = true;  // the window waits for the guide's tap
    }
    static GameWindow* Window() { return Hotfix::WindowManager::Instance().GetWindow<GameWindow>(GameWindow::kWindowId); }
    static engine::GameObject* Child(const char* path) {
        engine::Transform* t = Window()->DisplayObject()->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // One battle, entered from the home stage, to its settlement; the highest fill the bar showed.
    float PlayOneBattle() {
        EXPECT_TRUE(FramesUntil([&] { return GameModel::Running() && Window() && Window()->IsShow(); }, 10)) << "no battle window";
        if (!Window() || !GameModel::Running()) return 0;
        EXPECT_EQ(Window()->ObservedRun(), GameModel::Existing());
        EXPECT_EQ(Window()->OrbsInFlight(), 0);
        EXPECT_FALSE(Child("SafeArea/mask")->ActiveSelf());
        EXPECT_EQ(Child("SafeArea/top/monster/monsterNum")->GetComponent<engine::TextGraphic>()->GetText().rfind("0/", 0), 0u);
        float fill = 0;
        const int homesBefore = homeShows;
        const bool settled = FramesUntil(
            [&] {
                if (engine::Image* bar = Child("SafeArea/bot/progress/progressBar")->GetComponent<engine::Image>())
                    fill = std::max(fill, bar->FillAmount());
                return GameModel::Running() && GameModel::Running()->IsSettle();
            },
            400);
        EXPECT_TRUE(settled) << "the battle did not end: started " << GameModel::Running()->StartGame() << " paused "
                             << GameModel::Running()->IsPause() << " kills " << GameModel::Running()->KillMonster << "/"
                             << GameModel::Running()->TotalMonster << " exp " << GameModel::Running()->GetTotalExp();
        if (!settled) return fill;
        // The first battle is won (the guide's line-up); a later one may be lost.
        if (GameModel::Running()->KillMonster == GameModel::Running()->TotalMonster) {
            EXPECT_TRUE(FramesUntil([&] { return Child("SafeArea/mask")->ActiveSelf(); }, 1)) << "the victory raises the mask";
        }
        EXPECT_TRUE(FramesUntil([&] { return homeShows > homesBefore; }, 10)) << "the battle does not go home";
        EXPECT_FALSE(Window()->IsShow());
        return fill;
    }
};

TEST_F(GameWindowRunTest, TwoBattlesInOneWindowFillTheBarFromLandingOrbsAndStartClean) {
    LogIn();
    StageManager::Instance().EnterStage(StageType::HomeStage);
    for (int battle = 1; battle <= 2; ++battle) {
        SCOPED_TRACE("battle " + std::to_string(battle));
        if (battle > 1) StageManager::Instance().EnterStage(StageType::GameStage);
        EXPECT_GT(PlayOneBattle(), 0.0f) << "no orb landed on the bar";
        EXPECT_EQ(GameModel::Existing(), nullptr) << "leaving the battle drops the run; the window makes none";
        EXPECT_EQ(guidesConfirmed, 1) << "only the first battle shows its guide, and the window waits for it";
    }
}

TEST_F(GameWindowRunTest, AKeyCountsOnceWhetherTheShownCounterFliesItOrTheRunCreditsIt) {
    LogIn();
    StageManager::Instance().EnterStage(StageType::HomeStage);
    ASSERT_TRUE(FramesUntil([&] { return GameModel::Running() && Window() && Window()->IsShow(); }, 10));
    GameModel& run = *GameModel::Running();
    ASSERT_NE(Window()->KeyCounter(), nullptr);
    Window()->KeyCounter()->Hide(true);  // a new player has no season pass: no counter
    const int32_t before = run.KeyCollectNum;
    Hotfix::GameScreens::KeyFlight({0, 0, 0});
    EXPECT_EQ(run.KeyCollectNum, before + 1) << "without a counter the key counts at once";
    Window()->KeyCounter()->Show({});
    Hotfix::GameScreens::KeyFlight({0, 0, 0});
    EXPECT_EQ(run.KeyCollectNum, before + 1) << "a shown counter counts the key when its icon lands, not the run now";
}

}  // namespace

// The scripted player in a plain fight taps what the battle window offers: the speed button once
// (the battle then runs at double speed), nothing while the run is paused, and no tap is refused.
TEST_F(GameWindowRunTest, TheScriptedPlayerSwitchesTheFightToDoubleSpeedThroughTheSpeedButton) {
    LogIn();
    StageManager::Instance().EnterStage(StageType::HomeStage);
    ASSERT_TRUE(FramesUntil([&] { return GameModel::Running() && Window() && Window()->IsShow(); }, 10));
    Hotfix::ScriptedPlayer player;
    Hotfix::AddGameWindowPlays(player);
    engine::UITestDriver driver;
    driver.SetFrameRunner([this] {
        StageManager::Instance().Update(kStep);
        Frame();
    });
    const auto step = [&] {
        EXPECT_TRUE(player.Step(driver)) << player.Failure();
        return false;
    };
    FramesUntil(step, 1);
    EXPECT_EQ(player.MovesMade(), 0) << "nothing is tapped under the loading view";
    engine::UITestDriver::Find("UIRoot/UICanvas/Loading")->SetActive(false);  // as its fade-out ends
    GameModel::Running()->Pause();
    FramesUntil(step, 1);
    EXPECT_EQ(player.MovesMade(), 0) << "nothing is tapped while the run is paused";
    GameModel::Running()->Resume();
    ASSERT_TRUE(FramesUntil([&] { return step() || GameModel::Running()->GetTimeScale() == 2.0f; }, 5));
    EXPECT_EQ(Child("SafeArea/top/btnTimeScale/timeScaleText")->GetComponent<engine::TextGraphic>()->GetText(), "2x");
    FramesUntil(step, 2);
    EXPECT_EQ(player.History(), std::vector<std::string>{"switches the battle to double speed"}) << "the speed is switched once";
}
