/*
 * Turns one call into a full frame: pick the delta, run Application::RunFrame, then Present, then
 * in real time sleep off the rest of the interval.
 */
#include "engine/FrameLoop/FramePacer.h"

#include <thread>

#include "engine/Core/Time.h"

namespace engine {

FramePacer::FramePacer(Clock clock, float frameDelta)
    : m_clock(clock), m_frameDelta(frameDelta > 0 ? frameDelta : Application::kDefaultFrameDelta) {}

FramePacer::SteadyClock::duration FramePacer::Interval() const {
    const int fps = Time::TargetFrameRate();
    return fps > 0 ? std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / fps))
                   : SteadyClock::duration::zero();
}

void FramePacer::RunFrame() {
    const SteadyClock::duration interval = Interval();
    if (m_clock == Clock::Virtual) {
        if (m_idleWait) {
            const auto frame = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<float>(m_frameDelta));
            m_idleWait(frame);
        }
        Application::RunFrame(m_frameDelta);
        Application::Present();
        return;
    }
    const SteadyClock::time_point start = SteadyClock::now();
    // Later deltas run from start to start, so they include the previous frame's sleep.
    const float delta = m_first ? std::chrono::duration<float>(interval).count() : std::chrono::duration<float>(start - m_last).count();
    m_first = false;
    m_last = start;
    Application::RunFrame(delta);
    const bool synced = Application::Present();
    // Sleeping until a time point deducts the work done: at 50 fps, 12 ms of work leaves 8 ms of
    // sleep, and a frame over 20 ms does not sleep.
    if (!synced && interval > SteadyClock::duration::zero()) std::this_thread::sleep_until(start + interval);
}

}  // namespace engine
