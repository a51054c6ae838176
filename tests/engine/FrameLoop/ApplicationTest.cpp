/*
 * Drives whole frames by hand and checks how many physics steps, clock ticks and callbacks each
 * one yields. A test sets the time scale, hangs lambdas on a Probe component or a frame hook, runs
 * frames through Application, then reads Time or the shared log. Most frames use the virtual
 * clock, where the given delta stands for elapsed time; the realtime tests measure real time
 * instead. Hooks and the log pointer live outside the fixture, so they have to be taken back
 * before the engine is torn down.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include <string>
#include <vector>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/FrameHooks.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "support/EngineFixture.h"
#include "engine/support/Probe.h"

using namespace engine;
using enginetest::LogCapture;
using enginetest::Probe;

namespace {

class ApplicationTest : public EngineFixture {
protected:
    // The hooks hold references to locals of the test body, which has ended by now, so they go
    // before the base class tears the engine down. Probe::s_log is static and points into this
    // fixture; left set, it would dangle once the fixture is gone.
    void TearDown() override {
        for (int t : hooks) RemoveFrameHook(t);
        Probe::s_log = nullptr;
        EngineFixture::TearDown();
    }
    // Keeps the token so that TearDown can remove the hook; a hook added with AddFrameHook
    // directly would outlive its test.
    int Hook(FramePhase phase, std::function<void()> fn) {
        int t = AddFrameHook(phase, std::move(fn));
        hooks.push_back(t);
        return t;
    }
    std::vector<int> hooks;
    std::vector<std::string> log;
};

TEST_F(ApplicationTest, PhysicsStepsFollowScaledFrameTime) {
    struct Case {
        const char* what;
        float frameDelta;
        float timeScale;
        int frames;
        // Expected whole 0.02 s steps; time left over carries into the next frame. With 0.05 s
        // frames, the first does 2 steps and leaves 0.01, the second has 0.06 and does 3. At 60
        // fps the first frame holds only 0.0167 s, hence 0 steps, and the next reaches 0.033 s and
        // does 1.
        std::vector<int> stepsPerFrame;
    };
    std::vector<Case> cases = {
        {"one step per 0.02 s frame", 0.02f, 1, 3, {1, 1, 1}},
        {"0.05 s frames: 2 then 3 steps", 0.05f, 1, 4, {2, 3, 2, 3}},
        {"60 fps: a step most frames", 1.0f / 60, 1, 6, {0, 1, 1, 1, 1, 1}},
        {"time scale 0: none", 0.05f, 0, 3, {0, 0, 0}},
        {"time scale 2: twice as many", 0.05f, 2, 2, {5, 5}},
        {"time scale 0.5: half", 0.02f, 0.5f, 4, {0, 1, 0, 1}},
        {"a long frame is capped at the maximum frame time", 1.0f, 1, 1, {16}},
    };
    for (auto& c : cases) {
        // Starts each case with no carried-over time. It must also leave no object from the case
        // before, whose callback refers to locals that ended with that iteration.
        Application::Reset();
        Time::SetTimeScale(c.timeScale);
        int fixedCalls = 0;
        float stepDelta = -1;
        GameObject::Create("G")->AddComponent<Probe>()->onFixedUpdate = [&](Probe&) {
            ++fixedCalls;
            stepDelta = Time::DeltaTime();
            EXPECT_TRUE(Time::InPhysicsStep());
        };
        std::vector<int> steps;
        for (int i = 0; i < c.frames; ++i) {
            Application::RunFrame(c.frameDelta);
            steps.push_back(Application::PhysicsStepsLastFrame());
        }
        EXPECT_EQ(steps, c.stepsPerFrame) << c.what;
        int total = 0;
        for (int s : steps) total += s;
        EXPECT_EQ(fixedCalls, total) << c.what;
        // With no step the callback never ran and stepDelta is still -1, so there is nothing to
        // compare.
        if (total > 0) {
            EXPECT_FLOAT_EQ(stepDelta, Time::FixedDeltaTime()) << c.what;
        }
        EXPECT_FALSE(Time::InPhysicsStep());
    }
}

TEST_F(ApplicationTest, ScaledAndUnscaledClocks) {
    Time::SetTimeScale(0.5f);
    float seenDelta = -1, seenUnscaled = -1;
    GameObject::Create("G")->AddComponent<Probe>()->onUpdate = [&](Probe&) {
        seenDelta = Time::DeltaTime();
        seenUnscaled = Time::UnscaledDeltaTime();
    };
    // Ten frames of 0.1 s real time, each counting 0.05 s at half speed: unscaled time reaches 1.0
    // and scaled time 0.5.
    Application::Advance(1.0, 0.1f);
    EXPECT_EQ(Time::FrameCount(), 10);
    EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-5);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.5, 1e-5);
    EXPECT_NEAR(Time::FixedTime(), 0.5, 1e-5) << "physics time keeps up with scaled time";
    EXPECT_FLOAT_EQ(seenDelta, 0.05f);
    EXPECT_FLOAT_EQ(seenUnscaled, 0.1f);
    // At scale 0 frames still run, but only the unscaled clock moves, from 1.0 to 2.0.
    Time::SetTimeScale(0);
    Application::Advance(1.0, 0.1f);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.5, 1e-5);
    EXPECT_NEAR(Time::UnscaledTime(), 2.0, 1e-5);
}

TEST_F(ApplicationTest, AdvanceRunFramesAndRunUntilUseTheVirtualClock) {
    // No delta given, so the default of 1/60 s applies: 1.5 s is 90 frames.
    Application::Advance(1.5);
    EXPECT_EQ(Time::FrameCount(), 90);
    EXPECT_NEAR(Time::TimeSinceStart(), 1.5, 1e-5);
    Application::RunFrames(5, 0.1f);
    EXPECT_EQ(Time::FrameCount(), 95);
    EXPECT_NEAR(Time::TimeSinceStart(), 2.0, 1e-5);

    // The second argument limits the wait in virtual seconds. The condition is looked at between
    // frames, so the clock may pass 2.5 by up to one frame of 0.0167 s, which the tolerance of
    // 0.02 covers.
    EXPECT_TRUE(Application::RunUntil([] { return Time::TimeSinceStart() >= 2.5; }, 10));
    EXPECT_NEAR(Time::TimeSinceStart(), 2.5, 0.02);
    EXPECT_TRUE(Application::RunUntil([] { return true; }, 10));
    EXPECT_NEAR(Time::TimeSinceStart(), 2.5, 0.02) << "no frame when the condition already holds";
    // The condition never holds, so the call gives up after 0.5 virtual seconds, moving the clock
    // from about 2.5 to 3.0.
    EXPECT_FALSE(Application::RunUntil([] { return false; }, 0.5));
    EXPECT_NEAR(Time::TimeSinceStart(), 3.0, 0.02);
}

TEST_F(ApplicationTest, PhasesRunInFrameOrder) {
    Probe::s_log = &log;
    for (auto [phase, name] : {std::pair{FramePhase::Input, "hook:Input"}, {FramePhase::PhysicsStep, "hook:PhysicsStep"},
                               {FramePhase::Update, "hook:Update"}, {FramePhase::LateUpdate, "hook:LateUpdate"},
                               {FramePhase::Tweens, "hook:Tweens"}, {FramePhase::EndOfFrame, "hook:EndOfFrame"}}) {
        // Copied into a string the lambda can own, because the hook runs long after this loop
        // variable is gone.
        std::string n = name;
        Hook(phase, [this, n] { log.push_back(n); });
    }
    GameObject* go = GameObject::Create("G");
    go->AddComponent<Probe>();
    Application::RunFrame(0.02f);
    log.clear();
    Destroy(go);  // deferred destroys come after the end-of-frame hooks
    Application::RunFrame(0.02f);
    // G was marked for destruction before the frame, so it gets no FixedUpdate, Update or
    // LateUpdate in it, just the two closing callbacks.
    EXPECT_THAT(log, ::testing::ElementsAre("hook:Input", "hook:PhysicsStep", "hook:Update", "hook:LateUpdate",
                                            "hook:Tweens", "hook:EndOfFrame", "G:OnDisable", "G:OnDestroy"));
    log.clear();
    GameObject::Create("H")->AddComponent<Probe>();
    // H's first frame is run and its log dropped, so that the list below describes an ordinary
    // later frame.
    Application::RunFrame(0.02f);
    log.clear();
    Application::RunFrame(0.02f);
    // Within a phase the components' callbacks come before the hooks.
    EXPECT_THAT(log, ::testing::ElementsAre("hook:Input", "H:FixedUpdate", "hook:PhysicsStep", "H:Update",
                                            "hook:Update", "H:LateUpdate", "hook:LateUpdate", "hook:Tweens",
                                            "hook:EndOfFrame"));
}

TEST_F(ApplicationTest, NestedFrameAndResetInsideAFrameAreRefused) {
    LogCapture logs;
    GameObject::Create("G")->AddComponent<Probe>()->onUpdate = [](Probe&) {
        Application::RunFrame(0.1f);
        Application::Reset();
    };
    Application::RunFrame(0.02f);
    // The refused inner RunFrame did not count as a frame, and the refused Reset left G in place.
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_TRUE(logs.Contains("RunFrame: called inside a frame"));
    EXPECT_TRUE(logs.Contains("Reset: called inside a frame"));
    EXPECT_NE(GameObject::Find("G"), nullptr);
}

TEST_F(ApplicationTest, RealtimeModeStopsWhenTheConditionHoldsOrOnQuit) {
    int frames = 0;
    Hook(FramePhase::Update, [&] { ++frames; });
    EXPECT_TRUE(Application::RunRealtime([&] { return frames >= 1; }));
    EXPECT_EQ(frames, 1);
    EXPECT_GT(Time::UnscaledDeltaTime(), 0.0f);
    // The counting hook from above is still registered, so this frame raises frames to 2. Without
    // a condition Quit is what ends the loop, and the result is then false.
    Hook(FramePhase::Update, [] { Application::Quit(); });
    EXPECT_FALSE(Application::RunRealtime(nullptr));
    EXPECT_EQ(frames, 2);
}

TEST_F(ApplicationTest, TheFramePresenterRunsAfterEachRealtimeFrameAndMaySpareTheSleep) {
    Time::SetTargetFrameRate(2);  // half a second a frame unless the presenter waited for the display
    int frames = 0, presents = 0;
    Hook(FramePhase::Update, [&] { ++frames; });
    Application::SetFramePresenter([&] {
        EXPECT_EQ(presents + 1, frames);  // after the frame it shows
        ++presents;
        return true;
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Application::RunRealtime([&] { return frames >= 3; }));
    // The presenter refers to locals of this test and TearDown does not clear it, so it is removed
    // here.
    Application::SetFramePresenter({});
    EXPECT_EQ(presents, 3);
    // At 2 frames a second, sleeping between three frames would take a second or more; staying
    // under 400 ms shows that returning true from the presenter skips the sleep.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
    Time::SetTargetFrameRate(60);
}

}  // namespace
