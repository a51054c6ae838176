/*
 * Runs the engine's frames and keeps the application flags in one static AppState. Advance,
 * RunFrames and RunUntil loop over RunFrame with deltas given by the caller, while RunRealtime
 * goes through a FramePacer, which calls RunFrame and then Present. Pause and focus are only
 * stored and broadcast here; RunFrame does not read them, so frames keep running while paused.
 */
#include "engine/FrameLoop/Application.h"

#include "engine/FrameLoop/FramePacer.h"

#include "engine/Routines/Routines.h"
#include "engine/Tweens/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/FrameHooks.h"
#include "engine/Core/LayerMask.h"
#include "engine/Platform/Log.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/SceneWorld.h"
#include "engine/Core/Time.h"

namespace engine {

namespace {
struct AppState {
    // Scaled seconds not yet used by physics steps, carried from frame to frame: with steps of
    // 0.02, a frame of 0.03 runs one step and leaves 0.01.
    double accumulator = 0;
    int lastSteps = 0;
    bool inFrame = false;
    bool paused = false;
    bool focused = true;
    bool quitting = false;
};
AppState& A() {
    static AppState a;
    return a;
}
Application::FramePresenter& Presenter() {
    static Application::FramePresenter p;
    return p;
}

// Clears the flag on every way out of RunFrame, an exception included; left set, it would make
// each later frame be refused.
struct InFrameGuard {
    InFrameGuard() { A().inFrame = true; }
    ~InFrameGuard() { A().inFrame = false; }
};
}  // namespace

void Application::RunFrame(float unscaledDelta) {
    AppState& a = A();
    if (a.inFrame) {
        Log::Error("Application.RunFrame: called inside a frame; ignored");
        return;
    }
    // The negated test also catches NaN. A bad delta still runs a whole frame, with zero time.
    if (!(unscaledDelta > 0) || !std::isfinite(unscaledDelta)) unscaledDelta = 0;
    InFrameGuard guard;
    SceneWorld& w = SceneWorld::Get();
    SceneWorld::DispatchScope scope;

    Time::Loop::BeginFrame(unscaledDelta);
    SceneManager::Loop::BeginFrame();
    RunFrameHooks(FramePhase::Input);
    w.RunStarts();

    const double fixed = Time::FixedDeltaTime();
    // The cap comes before the time scale: a 1 s hitch at scale 1 adds 0.333, which at 0.02 per
    // step is 16 steps with about 0.013 left over.
    a.accumulator += static_cast<double>(std::min(unscaledDelta, kMaxFrameTime)) * Time::TimeScale();
    int steps = 0;
    // A tiny tolerance keeps float sums like 0.02 + 0.02 + 0.02 from losing a step.
    while (a.accumulator + fixed * 1e-4 >= fixed) {
        a.accumulator -= fixed;
        ++steps;
        Time::Loop::BeginPhysicsStep();
        w.RunFixedUpdate();
        RunFrameHooks(FramePhase::PhysicsStep);
        Time::Loop::EndPhysicsStep();
    }
    // The tolerance can let a step run slightly early and leave a tiny negative rest, which is
    // dropped here.
    if (a.accumulator < 0) a.accumulator = 0;
    a.lastSteps = steps;

    w.RunStarts();
    w.RunUpdate();
    RunFrameHooks(FramePhase::Update);
    w.RunLateUpdate();
    RunFrameHooks(FramePhase::LateUpdate);
    RunFrameHooks(FramePhase::Tweens);
    RunFrameHooks(FramePhase::EndOfFrame);
    w.RunDeferredDestroys();
    Log::DispatchMainThread();
}

void Application::Advance(double seconds, float frameDelta) {
    if (!(frameDelta > 0)) frameDelta = kDefaultFrameDelta;
    double left = seconds;
    // The threshold keeps rounding residue from adding a near-empty frame. For example, 0.05 s at
    // 0.02 runs 0.02, 0.02 and 0.01.
    while (left > frameDelta * 1e-4) {
        float d = static_cast<float>(std::min<double>(frameDelta, left));
        RunFrame(d);
        left -= d;
    }
}

void Application::RunFrames(int count, float frameDelta) {
    for (int i = 0; i < count; ++i) RunFrame(frameDelta);
}

bool Application::RunUntil(const std::function<bool()>& done, double maxSeconds, float frameDelta) {
    if (!(frameDelta > 0)) frameDelta = kDefaultFrameDelta;
    double left = maxSeconds;
    for (;;) {
        // Tested before the time limit, so a condition met by the very last frame still counts,
        // and a limit of 0 tests once without running a frame.
        if (done && done()) return true;
        if (left <= frameDelta * 1e-4) return false;
        float d = static_cast<float>(std::min<double>(frameDelta, left));
        RunFrame(d);
        left -= d;
    }
}

bool Application::RunRealtime(const std::function<bool()>& until) {
    FramePacer pacer(FramePacer::Clock::RealTime);
    for (;;) {
        pacer.RunFrame();
        // Comes before the quit test, so a condition met in the frame that quits returns true.
        if (until && until()) return true;
        if (A().quitting) return false;
    }
}

void Application::SetFramePresenter(FramePresenter presenter) { Presenter() = std::move(presenter); }

bool Application::Present() { return Presenter() && Presenter()(); }

bool Application::InFrame() { return A().inFrame; }
int Application::PhysicsStepsLastFrame() { return A().lastSteps; }

void Application::SetPaused(bool paused) {
    if (A().paused == paused) return;
    // Stored before the broadcast, so a callback that reads IsPaused sees the new value.
    A().paused = paused;
    SceneWorld::Get().Broadcast(SceneWorld::AppEvent::Pause, paused);
}

bool Application::IsPaused() { return A().paused; }

void Application::SetFocus(bool focused) {
    if (A().focused == focused) return;
    A().focused = focused;
    SceneWorld::Get().Broadcast(SceneWorld::AppEvent::Focus, focused);
}

bool Application::IsFocused() { return A().focused; }

void Application::Quit() {
    if (A().quitting) return;
    A().quitting = true;
    SceneWorld::Get().Broadcast(SceneWorld::AppEvent::Quit, true);
}

bool Application::IsQuitting() { return A().quitting; }

void Application::Reset() {
    if (A().inFrame || SceneWorld::Get().InDispatch()) {
        Log::Error("Application.Reset: called inside a frame or a callback; ignored");
        return;
    }
    // routines and tweens first: they may refer to objects of the world
    Routines::Reset();
    Tweens::KillAll(false);
    SceneManager::Loop::Reset();
    SceneWorld::Get().ResetAll();
    Time::Loop::Reset();
    LayerMask::Reset();
    // The frame presenter lives outside AppState and stays installed.
    A() = AppState{};
}

}  // namespace engine
