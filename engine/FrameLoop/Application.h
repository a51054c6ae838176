// The frame loop and the application's state.
//
// One frame (RunFrame):
//   1. Time::Loop::BeginFrame; asynchronous scene loads advance
//   2. frame hooks: Input
//   3. pending Starts
//   4. physics steps: the scaled frame time (the real delta capped at kMaxFrameTime, times the time
//      scale) is accumulated and one step runs per Time::FixedDeltaTime due; each step:
//      Time::Loop::BeginPhysicsStep, FixedUpdate of the components, hooks PhysicsStep, EndPhysicsStep
//   5. pending Starts (components enabled since step 3), then Update, hooks Update
//   6. LateUpdate, hooks LateUpdate
//   7. hooks Tweens, hooks EndOfFrame
//   8. deferred destroys, then Log::DispatchMainThread
// Components are called in object creation order, then in the order they were added to their
// object; a component added during a pass joins from the next pass on.
//
// Reset drops every pending routine and tween, every object and scene, and the clocks.
// Headless use (tests, tools): RunFrame / Advance / RunFrames / RunUntil step a virtual clock as fast
// as the CPU allows. RunRealtime paces frames to Time::TargetFrameRate on the steady clock. A main
// loop that works between frames runs them through a FramePacer (FramePacer.h).
#pragma once

#include <functional>

namespace engine {

class Application {
public:
    static constexpr float kMaxFrameTime = 0.333f;  // real seconds per frame the physics catches up at most
    static constexpr float kDefaultFrameDelta = 1.0f / 60.0f;

    // Runs one frame of `unscaledDelta` real seconds (negative counts as 0). Refused inside a frame.
    static void RunFrame(float unscaledDelta);
    // Runs frames of `frameDelta` until `seconds` have passed (the last frame may be shorter).
    static void Advance(double seconds, float frameDelta = kDefaultFrameDelta);
    static void RunFrames(int count, float frameDelta = kDefaultFrameDelta);
    // Runs frames until `done` holds (checked before each frame) or `maxSeconds` have passed; true
    // if `done` held.
    static bool RunUntil(const std::function<bool()>& done, double maxSeconds, float frameDelta = kDefaultFrameDelta);
    // Runs real-time frames until `until` holds (checked after each frame) or Quit is called; true if
    // `until` held. After each frame the frame presenter (if any) runs; unless it answered that it
    // waited for the display, the loop sleeps to keep to the target frame rate (none when <= 0).
    static bool RunRealtime(const std::function<bool()>& until);

    // The window's part of a real-time frame (the desktop platform installs one): shows the frame
    // just run and reads the window's events for the next. Answers true when it waited for the
    // display's refresh (vertical sync), so the loop adds no sleep. Empty: none (headless).
    using FramePresenter = std::function<bool()>;
    static void SetFramePresenter(FramePresenter presenter);
    // Runs the presenter once (after a frame); false when none is installed or it did not wait.
    static bool Present();

    static bool InFrame();
    static int PhysicsStepsLastFrame();  // physics steps the last frame ran

    // Pause/focus changes are broadcast (OnApplicationPause / OnApplicationFocus) to every active and
    // enabled component, only when the state changes. Quit broadcasts OnApplicationQuit once and
    // ends RunRealtime.
    static void SetPaused(bool paused);
    static bool IsPaused();
    static void SetFocus(bool focused);
    static bool IsFocused();  // true at start
    static void Quit();
    static bool IsQuitting();

    // For tests: destroys every object (kept ones too), forgets scenes, provider and pending work,
    // resets the clocks, the layer names and the application state. Refused inside a frame.
    static void Reset();
};

}  // namespace engine
