// The four stages against recording stand-ins of the parts later work provides (windows, tables,
// analytics, the update dialog, the battle run).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BaseLib/ConfigHelper/BaseConfig.h"
#include "BaseLib/Module/StartupFailure.h"
#include "Hotfix/Stage/GameStage.h"
#include "Hotfix/Stage/HomeStage.h"
#include "Hotfix/Stage/InitStage.h"
#include "Hotfix/Stage/LoginStage.h"
#include "HotfixFramework/support/ShellFixture.h"
#include "engine/Audio/AudioLog.h"
#include "engine/UI/Button.h"
#include "support/LogCapture.h"

namespace {

using Hotfix::StageManager;
using Hotfix::StageType;
using Hotfix::WindowManager;

// A test hands StageManager one real stage, or a thin subclass of it, fills the other places with
// MarkStage recorders, enters a stage and moves engine time on by hand. Windows, stages, service
// hooks and the battle run append to one shared trace through Note, so a single string shows both
// what happened and in which order. Trace() empties that trace as it reads it, so a later
// expectation lists just what came since. Loading text and bar fill are read from the UI itself,
// which covers the stages that stop with a message.
std::vector<std::string>* g_trace = nullptr;
double g_openedAt = 0;  // engine time of a stand-in window's last show
void Note(std::string s) {
    if (g_trace) g_trace->push_back(std::move(s));
}

// A window of a later issue: records its shows and closes.
class StandInWindow : public Hotfix::UIWindowBase {
public:
    // The id picks the layout: id 2 gives "Test/Win2", which SetUp stores as
    // "UI/Test/Win2.prefab". An id outside 2 to 4 would find no layout there.
    explicit StandInWindow(uint32_t id) : UIWindowBase("Test/Win" + std::to_string(id)), m_id(id) {}
    uint32_t WindowId() const override { return m_id; }
    Hotfix::WindowLayer Layer() const override { return Hotfix::WindowLayer::Bottom; }
    void Refresh(const engine::Args&) override {
        Note("open " + std::to_string(m_id));
        g_openedAt = engine::Time::TimeSinceStart();
    }
    // The check has to come before the base close, while the window still counts as active.
    // Closing a window that was not open leaves no entry in the trace.
    void Close() override {
        if (IsActive()) Note("close " + std::to_string(m_id));
        UIWindowBase::Close();
    }

protected:
    // The stored layouts consist of a bare root, so there is nothing to look up.
    void ParseComponent() override {}

private:
    uint32_t m_id;
};

// A stage that records its entry and is ready at once.
class MarkStage : public Hotfix::StageBase {
public:
    explicit MarkStage(StageType t) : StageBase(t) {}
    void OnExit() override { Enabled = false; }

protected:
    // There is no co_await inside, so once started it runs to its end without giving up a frame.
    // That is why tests can expect "enter HomeStage" directly after EnterStage.
    engine::Task<> OnEnter(engine::Args) override {
        Note("enter " + Hotfix::StageTypeName(Type()));
        Enabled = true;
        co_return;
    }
};

// Forces the update branch and leaves the rest of InitStage as it is.
class InitStageWithUpdate : public Hotfix::InitStage {
protected:
    bool NeedUpdateAppVersion() const override { return true; }
};

// The update dialog as the screens will build it: continue closes it, then runs the action.
class StandInUpdateDialog : public Hotfix::AlertDialogView {
public:
    // The action may be empty: the login test passes nullptr because it just needs a dialog that
    // is open.
    explicit StandInUpdateDialog(std::function<void()> later) : AlertDialogView("System/UpdateAppDialog"), m_later(std::move(later)) {}
    Hotfix::AlertType GetAlertType() override { return Hotfix::AlertType::System; }
    bool ShowAni() override { return false; }

protected:
    void ParseComponent() override {
        ListenButton("SafeArea/Content/btnContinue", [this] {
            // Closed before the action runs, since the action changes the stage and the test
            // expects no dialog to be left by then.
            DoCloseAlert();
            if (m_later) m_later();
        });
    }

private:
    std::function<void()> m_later;
};

// Fails in parsing, not in loading: the test stores bytes under this config name, so the file is
// found and Deserialize is what refuses it.
class DamagedTable : public BaseLib::BaseConfig {
public:
    bool Deserialize(std::span<const uint8_t>) override { return false; }
    std::string GetConfigName() const override { return "Damaged"; }
};

class StagesTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        g_trace = &trace;
        // Windows 2, 3 and 4 are the ones the login, home and game stages open.
        for (uint32_t id : {2u, 3u, 4u})
            loader->Put("UI/Test/Win" + std::to_string(id) + ".prefab", engine::AssetKind::Layout,
                        R"({"root": {"name": "Win"}})");
        Hotfix::SoundManager::SetSoundVolRows([] {
            return std::vector<Hotfix::SoundVolRow>{{1, "bgm/ui_music_main", 1, 0, 0, ""}, {2, "ui/window_open", 1, 0, 0, ""}};
        });
    }
    void TearDown() override {
        ShellFixture::TearDown();
        // The vector is a member of this fixture and dies with it, so the global pointer must be
        // cleared. This comes after the base teardown so that closes made there can still be
        // recorded.
        g_trace = nullptr;
    }
    // Kept out of SetUp because some tests need the windows to be missing. Call it before
    // UIWindowHelper::Init, as the tests here do.
    void ProvideWindows() {
        for (uint32_t id : {2u, 3u, 4u})
            Hotfix::UIWindowHelper::Provide(id, [id] { return std::make_unique<StandInWindow>(id); });
    }
    // Builds the full set of four stages: First goes under firstType, replacing an entry given
    // there, and the types still absent get a MarkStage. A change to one of the four therefore
    // finds a target. The map is moved into the shared StageManager, so take stages back through
    // CurrentStage().
    template <class First>
    StageManager& Stages(StageType firstType, std::map<StageType, std::unique_ptr<Hotfix::StageBase>> others = {}) {
        others[firstType] = std::make_unique<First>();
        for (StageType t : {StageType::InitStage, StageType::LoginStage, StageType::HomeStage, StageType::GameStage})
            if (!others.count(t)) others[t] = std::make_unique<MarkStage>(t);
        StageManager& sm = StageManager::Instance();
        sm.InitWith(std::move(others));
        return sm;
    }
    // The fallbacks "?" here and -1 in Bar() match no expected value, so a missing node fails the
    // expectation instead of stopping the run.
    static std::string LoadingText() { return engine::UITestDriver().Text(kLoadingText).value_or("?"); }
    static float Bar() { return engine::UITestDriver().Fill(kLoadingBar).value_or(-1); }
    std::string Trace() { return shelltest::TakeTrace(trace, "; "); }
    std::vector<std::string> trace;
};

TEST_F(StagesTest, InitLoadsRegistersThenEntersTheLoginStageOneFrameLater) {
    testsupport::LogCapture log;
    Hotfix::StageServices& services = Hotfix::StageServices::Installed();
    services.StartSdk = [] { Note("sdk"); };
    services.RegisterTables = [] { Note("tables"); };
    services.StartAnalytics = [] {
        // Looks window 1 up at the moment the hook runs, so the trace proves that windows are
        // registered before analytics starts.
        Note(std::string("analytics, tip window ") + (WindowManager::Instance().GetWindow(1) ? "registered" : "missing"));
    };
    StageManager& sm = Stages<Hotfix::InitStage>(StageType::InitStage);
    sm.EnterStage(StageType::InitStage);
    // No frame has run yet: the text and the 0.2 fill are set within EnterStage itself.
    EXPECT_EQ(LoadingText(), "Initializing...");
    EXPECT_FLOAT_EQ(Bar(), 0.2f);
    EXPECT_TRUE(engine::Application::RunUntil([&] { return sm.GetStage() == StageType::LoginStage; }, 5));
    EXPECT_EQ(Trace(), "sdk; tables; analytics, tip window registered; enter LoginStage; ");
    EXPECT_EQ(log.CountErrors("window 2 (LoginWindow) is not built yet"), 1);  // nothing provided it
    engine::Application::Advance(0.75);
    // Halfway through the 1.5 s a linear move would stand at 0.2 + 0.3 / 2 = 0.35. The wide bounds
    // leave room for easing.
    EXPECT_GT(Bar(), 0.25f);
    EXPECT_LT(Bar(), 0.5f);
    engine::Application::Advance(1.0);
    EXPECT_NEAR(Bar(), 0.5f, 1e-4);  // animated from 0.2 to 0.5 over 1.5 s after the init stage was left
}

TEST_F(StagesTest, InitWithAnUpdateWaitsForTheDialogsContinue) {
    Hotfix::StageServices::Installed().MakeUpdateDialog = [](std::function<void()> later) {
        return std::make_shared<StandInUpdateDialog>(std::move(later));
    };
    StageManager& sm = Stages<InitStageWithUpdate>(StageType::InitStage);
    sm.EnterStage(StageType::InitStage);
    engine::Application::Advance(2.0);
    EXPECT_EQ(sm.GetStage(), StageType::InitStage);  // nothing happens until a button is pressed
    // Waiting for the button counts as a finished entry, unlike the damaged tables below, where
    // Enabled stays false.
    ASSERT_TRUE(sm.CurrentStage()->Enabled);
    auto* dialog = Hotfix::AlertDialogView::CurrentStacked();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->RootRect()->Parent(), WindowManager::Instance().LayerRoot(Hotfix::WindowLayer::Tip));
    // Invokes the click listener directly, so the whole chain of close, action and stage change
    // runs inside this call.
    dialog->Find<engine::Button>("SafeArea/Content/btnContinue")->OnClick().Invoke();
    EXPECT_EQ(sm.GetStage(), StageType::LoginStage);  // in the same frame
    EXPECT_EQ(Trace(), "enter LoginStage; ");
    EXPECT_FALSE(Hotfix::AlertDialogView::HasAnyDialogShow());
}

TEST_F(StagesTest, InitStopsOnDamagedTablesAndSaysSo) {
    loader->Put("Config/Config0/Damaged.bytes", engine::AssetKind::Bytes, "garbage");
    Hotfix::StageServices::Installed().RegisterTables = [] {
        BaseLib::ConfigManager::Instance().AddConfig(std::make_shared<DamagedTable>());
    };
    StageManager& sm = Stages<Hotfix::InitStage>(StageType::InitStage);
    sm.EnterStage(StageType::InitStage);
    engine::Application::Advance(1.0);
    EXPECT_EQ(sm.GetStage(), StageType::InitStage);
    EXPECT_FALSE(sm.CurrentStage()->Enabled);
    EXPECT_TRUE(BaseLib::StartupFailure::HasFailed());
    // rfind with position 0 is a "starts with" test. The rest of the message is left open.
    EXPECT_EQ(LoadingText().rfind("the tables cannot be loaded: ", 0), 0u) << LoadingText();
}

TEST_F(StagesTest, LoginOpensItsWindowRunsTheBarAndCleansUpOnExit) {
    ProvideWindows();
    Hotfix::UIWindowHelper::Init();
    StageManager& sm = Stages<Hotfix::LoginStage>(StageType::LoginStage);
    // Opened before the stage is entered, so that the entry has a dialog to close.
    Hotfix::AlertDialogView::Launch(std::make_shared<StandInUpdateDialog>(nullptr), {});
    sm.EnterStage(StageType::LoginStage);
    EXPECT_EQ(LoadingText(), "Logging in...");
    EXPECT_TRUE(engine::Application::RunUntil([&] { return sm.CurrentStage()->Enabled; }, 2));
    EXPECT_EQ(Trace(), "open 2; ");
    EXPECT_FALSE(Hotfix::AlertDialogView::HasAnyDialogShow());  // every dialog closed once the window is open
    engine::Application::Advance(0.5);
    EXPECT_EQ(LoadingText(), "Connecting to Server...");
    // The bar gains 0.01 per 0.05 s tick, so 0.5 s makes 10 ticks and 0.1. The tolerance allows
    // for two ticks either way.
    EXPECT_NEAR(Bar(), 0.1f, 0.021f);
    // Gives the exit a running sound to stop. Without it the count of 0 below would prove nothing.
    Hotfix::SoundManager::Instance().PlaySound("bgm/ui_music_main", true, true);

    sm.EnterStage(StageType::HomeStage);  // within the five seconds
    EXPECT_EQ(Trace(), "close 2; enter HomeStage; ");
    EXPECT_EQ(Hotfix::SoundManager::Instance().RunningCount(true), 0u);
    // A timer that had survived would tick about 20 times in this second and overwrite both text
    // and fill.
    engine::Application::Advance(1.0);
    EXPECT_EQ(LoadingText(), "Loading...");  // the progress timer went with the stage
    EXPECT_FLOAT_EQ(Bar(), 0.0f);

    sm.EnterStage(StageType::LoginStage);  // back after a kick: the bar starts again
    EXPECT_TRUE(engine::Application::RunUntil([&] { return sm.CurrentStage()->Enabled; }, 2));
    engine::Application::Advance(0.06);
    EXPECT_NEAR(Bar(), 0.01f, 0.011f);
    engine::Application::Advance(6.0);
    // 101 ticks of 0.05 s take 5.05 s, and 6.06 s have passed, so the bar is full and its timer
    // has ended.
    EXPECT_FLOAT_EQ(Bar(), 1.0f);
    EXPECT_EQ(static_cast<Hotfix::LoginStage*>(sm.CurrentStage())->TimerKey(), 0u);  // the 101st tick ended it
}

TEST_F(StagesTest, LoginWithoutItsWindowStopsAndSaysWhere) {
    testsupport::LogCapture log;
    // Init runs without ProvideWindows, so window 2 has no factory when the stage asks for it.
    Hotfix::UIWindowHelper::Init();
    StageManager& sm = Stages<Hotfix::LoginStage>(StageType::LoginStage);
    sm.EnterStage(StageType::LoginStage);
    Frames(2);
    EXPECT_EQ(LoadingText(), "LoginStage: the login window (window 2) is not built yet: the client stops at the login stage");
    EXPECT_EQ(log.CountErrors("the client stops at the login stage"), 1);
    sm.EnterStage(StageType::HomeStage);  // not waited for
    EXPECT_EQ(sm.GetStage(), StageType::HomeStage);
}

TEST_F(StagesTest, HomePlaysTheMusicThenOpensItsWindow) {
    engine::SceneManager::AddScene("HomeScene", [] { return true; });
    ProvideWindows();
    Hotfix::UIWindowHelper::Init();
    // Set to true beforehand so that the expectation below can tell a reset by the stage from the
    // flag never having been set.
    Hotfix::SoundManager::Instance().MainTagSound = true;
    StageManager& sm = Stages<Hotfix::HomeStage>(StageType::HomeStage);
    sm.EnterStage(StageType::HomeStage);
    EXPECT_EQ(LoadingText(), "载入中 ...");
    EXPECT_TRUE(engine::Application::RunUntil([&] { return sm.CurrentStage()->Enabled; }, 3));
    EXPECT_EQ(Trace(), "open 3; ");
    EXPECT_FALSE(Hotfix::SoundManager::Instance().MainTagSound);
    EXPECT_EQ(engine::AudioLog::Count(engine::AudioLog::Action::Play, "bgm/ui_music_main"), 1);

    sm.EnterStage(StageType::HomeStage);  // twice in a row: the music again from its start
    // Entering the current stage again is not skipped: it leaves first, which closes the window
    // and stops the music, and then enters anew.
    EXPECT_EQ(Trace(), "close 3; ");
    EXPECT_EQ(Hotfix::SoundManager::Instance().RunningCount(true), 0u);
    EXPECT_TRUE(engine::Application::RunUntil([&] { return sm.CurrentStage()->Enabled; }, 3));
    // The log counts over the whole test, so 2 means one more play for the second entry.
    EXPECT_EQ(engine::AudioLog::Count(engine::AudioLog::Action::Play, "bgm/ui_music_main"), 2);
}

// The battle run as the game data will provide it.
class StandInRun : public Hotfix::IBattleRun {
public:
    float skillLoad = 0.2f;
    int updates = 0;
    engine::Task<> LoadSkillResources() override {
        Note("skills");
        co_await engine::Delay(skillLoad);
    }
    void Init() override { Note("init"); }
    void GamePrepare() override { Note("prepare"); }
    void Update(float) override {
        // Notes the first step alone, which keeps the trace independent of how many frames the
        // test happens to run.
        if (updates++ == 0) Note("first step");
    }
    void Dispose() override { Note("dispose"); }
};

TEST_F(StagesTest, GameOpensTheBattleWindowNoSoonerThanSevenTenthsAfterTheScene) {
    double sceneLoaded = 0;
    engine::SceneManager::AddScene("BattleScene", [&] {
        sceneLoaded = engine::Time::TimeSinceStart();
        return true;
    });
    ProvideWindows();
    Hotfix::UIWindowHelper::Init();
    auto run = std::make_shared<StandInRun>();
    Hotfix::StageServices::Installed().BattleRun = run;
    StageManager& sm = Stages<Hotfix::GameStage>(StageType::GameStage);
    sm.EnterStage(StageType::GameStage);
    EXPECT_TRUE(engine::Application::RunUntil([&] { return sm.CurrentStage()->Enabled; }, 3));
    // The tolerance covers the frame length, since a wait can end only on a frame.
    EXPECT_NEAR(g_openedAt - sceneLoaded, 0.7, 0.05);  // skills took 0.2 s: a further 0.5 s
    for (int i = 0; i < 3; ++i) sm.Update(0.02f);
    EXPECT_EQ(Trace(), "skills; init; open 4; prepare; first step; ");

    sm.EnterStage(StageType::HomeStage);
    EXPECT_EQ(Trace(), "dispose; close 4; enter HomeStage; ");  // the run goes before the window closes
}

TEST_F(StagesTest, GameWithoutABattleRunStopsAndSaysSo) {
    // Relies on BattleRun being empty at the start. No scene or window is set up either, yet the
    // message is about the run.
    StageManager& sm = Stages<Hotfix::GameStage>(StageType::GameStage);
    sm.EnterStage(StageType::GameStage);
    Frames(2);
    EXPECT_EQ(LoadingText(), "GameStage: the battle run is not built yet: the client stops at the game stage");
    sm.EnterStage(StageType::HomeStage);
    EXPECT_EQ(sm.GetStage(), StageType::HomeStage);
}

}  // namespace
