// Runs the application's frames one at a time for a main loop that also does work between frames
// (a scripted player, a test driver): each RunFrame is one Application::RunFrame followed by the
// frame presenter (the window's draw and events, when one is installed).
//
// Two clocks:
//   RealTime  the frame's delta is the real time since the last frame (the first one a frame
//             interval); after the presenter the pacer sleeps to the next frame's start at
//             Time::TargetFrameRate, unless the presenter waited for the display's refresh.
//   Virtual   every frame is `frameDelta` seconds of engine time, run as soon as the last one
//             ended: as fast as frames compute. Before a frame the idle wait, when set, is given the
//             real length of one frame interval and may block up to that long: a main loop passes a
//             wait on the outside world (a reply in flight), so that engine time never runs ahead
//             of the real clock while the program only waits, and no time-out of the game's own
//             clocks expires before the outside could answer.
// Main thread only; RunFrame is refused (logged) inside a frame, as Application::RunFrame is.
#pragma once

#include <chrono>
#include <functional>

#include "engine/FrameLoop/Application.h"

namespace engine {

class FramePacer {
public:
    enum class Clock { RealTime, Virtual };
    using IdleWait = std::function<void(std::chrono::nanoseconds interval)>;

    explicit FramePacer(Clock clock, float frameDelta = Application::kDefaultFrameDelta);

    Clock GetClock() const { return m_clock; }
    void SetIdleWait(IdleWait wait) { m_idleWait = std::move(wait); }
    // One frame, then the presenter, then (real time) the sleep to the next frame's start.
    void RunFrame();

private:
    using SteadyClock = std::chrono::steady_clock;
    SteadyClock::duration Interval() const;

    Clock m_clock;
    float m_frameDelta;
    IdleWait m_idleWait;
    SteadyClock::time_point m_last{};
    bool m_first = true;
};

}  // namespace engine
