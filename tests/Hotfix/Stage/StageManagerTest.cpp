/*
 * Drives the stage manager with scripted stages that become ready at once, after some frames, or
 * not at all, and checks when one stage is left and the next entered. The stages write their
 * entries and exits into a string that g_trace points to, and the parameterised test adds a bar
 * after each frame, so one text shows both order and timing. A second fixture checks how failures
 * are reported, when a stage is stepped, and what Destroy does.
 */
#include "Hotfix/Stage/StageManager.h"

#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HotfixFramework/support/ShellFixture.h"
#include "support/LogCapture.h"

namespace {

using Hotfix::StageManager;
using Hotfix::StageType;

// Points to a string local to the running test. It has to be set before the first EnterStage,
// because the stages write through it without a check.
std::string* g_trace = nullptr;

const char* Letter(StageType t) {
    switch (t) {
        case StageType::InitStage: return "I";
        case StageType::LoginStage: return "L";
        case StageType::HomeStage: return "H";
        case StageType::GameStage: return "G";
        default: return "?";
    }
}

// A stage whose entry becomes ready after `readyAfter` frames (0: inside the entry call), or
// fails after one frame (readyAfter < 0).
class ScriptedStage : public Hotfix::StageBase {
public:
    ScriptedStage(StageType type, int readyAfter) : StageBase(type), m_readyAfter(readyAfter) {}
    void OnExit() override {
        // The same object can be entered again, so it must stop counting as ready until its next
        // entry finishes.
        Enabled = false;
        *g_trace += std::string("-") + Letter(Type()) + " ";
    }
    int updates = 0;

protected:
    engine::Task<> OnEnter(engine::Args) override {
        *g_trace += std::string("+") + Letter(Type()) + " ";
        // Enabled stays false on this path, so the manager has to recognise the failure itself
        // instead of waiting for readiness.
        if (m_readyAfter < 0) {
            co_await engine::NextFrame();
            throw std::runtime_error("boom");
        }
        // With 0 the loop is skipped and Enabled is set without suspending, which lets the next
        // change happen inside its own call.
        for (int i = 0; i < m_readyAfter; ++i) co_await engine::NextFrame();
        Enabled = true;
    }
    void OnUpdate(float) override { ++updates; }

private:
    int m_readyAfter;
};

struct StageCase {
    const char* what;
    int loginReady, homeReady;  // frames until ready; -1 fails
    std::vector<std::string> script;  // "L" / "H" / "G" / "N" (None) request a stage, "." runs a frame
    const char* trace;                // +X entered, -X left, | a frame ended
    const char* current;
};

class StageChangeTest : public shelltest::ShellFixture, public ::testing::WithParamInterface<StageCase> {};

TEST_P(StageChangeTest, Runs) {
    const StageCase& c = GetParam();
    std::string trace;
    g_trace = &trace;
    testsupport::LogCapture log;
    std::map<StageType, std::unique_ptr<Hotfix::StageBase>> stages;
    stages[StageType::LoginStage] = std::make_unique<ScriptedStage>(StageType::LoginStage, c.loginReady);
    stages[StageType::HomeStage] = std::make_unique<ScriptedStage>(StageType::HomeStage, c.homeReady);
    StageManager& sm = StageManager::Instance();
    sm.InitWith(std::move(stages));
    for (const std::string& op : c.script) {
        if (op == ".") {
            Frames(1);
            // Added after the frame has run, so whatever the stages wrote during that frame stands
            // before its bar.
            trace += "| ";
        } else {
            // Anything but "L" and "H" requests None, for which no stage is registered.
            sm.EnterStage(op == "L" ? StageType::LoginStage : op == "H" ? StageType::HomeStage : StageType::None, {});
        }
    }
    EXPECT_EQ(trace, c.trace) << c.what;
    // One side is a std::string, so the texts are compared and not the pointers.
    EXPECT_EQ(sm.CurrentStage() ? Letter(sm.CurrentStage()->Type()) : "-", std::string(c.current)) << c.what;
    g_trace = nullptr;
}

// In the second case login needs 3 frames: two bars pass, then "-L +H" comes within the third
// frame. In the last case the failed login is still left through OnExit, and home is entered
// inside the call, before the next bar. The tests are named by index because the descriptions
// contain spaces, which a test name may not.
INSTANTIATE_TEST_SUITE_P(
    Changes, StageChangeTest,
    ::testing::Values(
        StageCase{"a change from a ready stage happens inside the call", 0, 0, {"L", "H"}, "+L -L +H ", "H"},
        StageCase{"a change waits whole frames for a stage that is not ready", 3, 0, {"L", "H", ".", ".", ".", "."},
                  "+L | | -L +H | | ", "H"},
        StageCase{"the current type leaves and re-enters the same stage", 0, 0, {"L", "L"}, "+L -L +L ", "L"},
        StageCase{"an unregistered type is refused; the current stage stays", 0, 0, {"L", "N", "."}, "+L | ", "L"},
        StageCase{"back to back: the second waits for the stage the first entered", 2, 0, {"H", "L", "H", ".", ".", "."},
                  "+H -H +L | -L +H | | ", "H"},
        StageCase{"a failing entry is reported and a later change does not wait for it", -1, 0,
                  {"L", ".", ".", "H", "."}, "+L | | -L +H | ", "H"}),
    [](const auto& info) { return std::to_string(info.index); });

class StageManagerTest : public shelltest::ShellFixture {};

TEST_F(StageManagerTest, FailuresAreReportedOnTheLoadingViewAndDestroyLeavesTheStage) {
    std::string trace;
    g_trace = &trace;
    testsupport::LogCapture log;
    std::map<StageType, std::unique_ptr<Hotfix::StageBase>> stages;
    stages[StageType::LoginStage] = std::make_unique<ScriptedStage>(StageType::LoginStage, -1);
    stages[StageType::HomeStage] = std::make_unique<ScriptedStage>(StageType::HomeStage, 2);
    // Taken before the map is moved. The move passes on ownership but leaves the stage where it
    // is, so the pointer holds as long as the manager keeps the stage.
    auto* home = static_cast<ScriptedStage*>(stages[StageType::HomeStage].get());
    StageManager& sm = StageManager::Instance();
    sm.InitWith(std::move(stages));
    sm.EnterStage(StageType::None);
    EXPECT_EQ(log.CountErrors("StageManager.EnterStage() => 进入Stage失败，stage type:None未注册!!"), 1);
    EXPECT_EQ(sm.GetStage(), StageType::None);

    sm.EnterStage(StageType::LoginStage);
    // The entry throws after one frame; the message must then appear both in the log and on the
    // loading view.
    Frames(2);
    EXPECT_EQ(log.CountErrors("LoginStage: entry failed: boom"), 1);
    EXPECT_EQ(engine::UITestDriver().Text(kLoadingText), "LoginStage: entry failed: boom");

    sm.EnterStage(StageType::HomeStage);
    EXPECT_EQ(sm.GetStage(), StageType::HomeStage);
    // No frame runs between these calls, so the entry, which waits for 2 frames, cannot finish
    // however often Update is called.
    for (int i = 0; i < 4; ++i) sm.Update(0.02f);  // not ready: not stepped
    EXPECT_EQ(home->updates, 0);
    Frames(3);
    // Exactly one step is counted, so the frames above only finished the entry and did not step
    // the stage themselves.
    sm.Update(0.02f);
    EXPECT_EQ(home->updates, 1);

    sm.Destroy();  // leaves the current stage
    EXPECT_EQ(trace, "+L -L +H -H ");
    EXPECT_EQ(sm.CurrentStage(), nullptr);
    g_trace = nullptr;
}

}  // namespace
