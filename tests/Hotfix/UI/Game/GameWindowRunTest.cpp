// The battle window over real battles: the game stage opens it on a run of chapter 1 of the built
// content, the battle plays to its end with the window answering the run (its start, its orbs), and
// the home stage comes back; a second battle (chapter 2) in the same window shows nothing of the first.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

#include "BaseLib/UI/Loading.h"
#include "BaseLib/UI/RegisterUIComponents.h"
#include "Hotfix/Data/Game/RunFixture.h"
#include "Hotfix/Data/Guide/Model/GuideModel.h"
#include "Hotfix/Stage/GameStage.h"
#include "Hotfix/Stage/HeadlessWindow.h"
#include "Hotfix/Stage/HomeStage.h"
#include "Hotfix/Stage/StageManager.h"
#include "Hotfix/Stage/UIWindowHelper.h"
#include "Hotfix/UI/Common/ScreensInstall.h"
#include "Hotfix/UI/Game/GameWindow.h"
#include "HotfixFramework/UIWindows/WindowManager.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Paths.h"
#include "engine/UI/Image.h"
#include "engine/UI/LayoutContentLoader.h"
#include "engine/UI/Layouts.h"
#include "engine/UI/TextGraphic.h"

namespace {

using namespace runtest;
using Hotfix::GameWindow;
using Hotfix::StageManager;
using Hotfix::StageType;

// A stage outside this road: ready at once.
class PlainStage : public Hotfix::StageBase {
public:
    explicit PlainStage(StageType t) : StageBase(t) {}
    void OnExit() override { Enabled = false; }

protected:
    engine::Task<> OnEnter(engine::Args) override {
        Enabled = true;
        co_return;
    }
};

class GameWindowRunTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        BaseLib::RegisterUIComponents();
        BaseLib::Loading::ResetForTests();
        engine::Paths::SetContentRoot(LB_SOURCE_DIR "/content");
        engine::Layouts::SetSource({});
        engine::GameObject* uiRoot = engine::Layouts::Instantiate("UIRoot");
        ASSERT_NE(uiRoot, nullptr);
        engine::DontDestroyOnLoad(uiRoot);
        engine::InstallLayoutContentLoader();
        Hotfix::ScreensInstall::Install();
        Hotfix::HeadlessWindow::ProvideMissing(Hotfix::UIWindowHelper::kHomeWindow, [this] {
            // A new player's first battle: the home window hands it to the first battle's guide.
            if (++homeShows == 1) Hotfix::GuideModel::Instance().CheckGuide(Hotfix::GuideId::EnterBattleScene);
        });
        Hotfix::UIWindowHelper::Init();
        std::map<StageType, std::unique_ptr<Hotfix::StageBase>> stages;
        stages[StageType::InitStage] = std::make_unique<PlainStage>(StageType::InitStage);
        stages[StageType::LoginStage] = std::make_unique<PlainStage>(StageType::LoginStage);
        stages[StageType::HomeStage] = std::make_unique<Hotfix::HomeStage>();
        stages[StageType::GameStage] = std::make_unique<Hotfix::GameStage>();
        StageManager::Instance().InitWith(std::move(stages));
    }
    void TearDown() override {
        StageManager::Instance().Destroy();
        Hotfix::WindowManager::ResetForTests();
        Hotfix::UIWindowHelper::ResetForTests();
        BaseLib::Loading::ResetForTests();
        RunFixture::TearDown();
        engine::Paths::ResetToDefaults();
    }
    bool FramesUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep) && !done(); ++i) {
            StageManager::Instance().Update(kStep);
            Frame();
        }
        return done();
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

    int homeShows = 0;
};

TEST_F(GameWindowRunTest, TwoBattlesInOneWindowFillTheBarFromLandingOrbsAndStartClean) {
    LogIn();
    StageManager::Instance().EnterStage(StageType::HomeStage);
    for (int battle = 1; battle <= 2; ++battle) {
        SCOPED_TRACE("battle " + std::to_string(battle));
        if (battle > 1) StageManager::Instance().EnterStage(StageType::GameStage);
        EXPECT_GT(PlayOneBattle(), 0.0f) << "no orb landed on the bar";
        EXPECT_EQ(GameModel::Existing(), nullptr) << "leaving the battle drops the run; the window makes none";
    }
}

}  // namespace
