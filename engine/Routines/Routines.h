// The routine scheduler and the waits a routine can await.
//
// The scheduler joins the frame loop through frame hooks (engine/Core/FrameHooks.h) and reads the clocks
// of engine/Core/Time.h. Within a phase, routines resume after the components' callbacks of that phase:
//
//   PhysicsStep  NextFrame(FramePhase::PhysicsStep): the next physics step (the step after the
//                current one when awaited inside a step)
//   Update       1. routines coming back from worker threads (SwitchToMainThread, or any await made
//                   on a worker), in the order they arrived
//                2. NextFrame(FramePhase::Update), in wait order
//                3. Delay / DelayMs (scaled clock, Time::TimeSinceStart), in due order, equal due
//                   times in wait order
//                4. DelayUnscaled (real clock, Time::UnscaledTime), in due order, then wait order
//                5. WaitUntil predicates, polled once per frame in wait order
//   LateUpdate, Tweens, Input: NextFrame(phase), in wait order
//   EndOfFrame   EndOfFrame() and NextFrame(FramePhase::EndOfFrame), in wait order
//
// NextFrame(phase) always resumes in a later frame than the one it was awaited in. EndOfFrame()
// resumes at the end of the current frame, or of the next one when awaited at the end of the frame.
// A delay never resumes in the frame it was awaited in (a delay of 0 or less waits one frame); it
// is due once its clock is within 10 microseconds of the due time. A routine awaited in a phase
// pass resumes at the earliest in the next pass of that phase.
//
// Everything here is main-thread only, except awaiting the waits themselves (see Task.h).
#pragma once

#include <cstddef>
#include <functional>

#include "engine/Core/FrameHooks.h"
#include "engine/Routines/Task.h"

namespace engine {

class Routines {
public:
    // Drops every pending wait and abandons every fired routine (scoped or not), freeing their
    // frames; waits for worker threads to finish what they run first. Routines held in a Task by
    // other code stay suspended for good (their frames go with their Task). Scopes stay usable.
    // For tests and world resets; refused (logged) when called from inside a routine.
    static void Reset();
    // Blocks until no routine runs or is queued on a worker thread (its return to the main thread
    // is then queued for the next Update phase). For tests and shutdown.
    static void WaitForWorkers();
    // Waits currently registered with the scheduler (frame, delay, predicate waits).
    static size_t PendingWaitCount();
    // Fired routines (scoped or not) that have not ended.
    static size_t FiredCount();
    static int WorkerThreadCount();
};

namespace detail {

class FrameWait final : public WaitNode {
public:
    FrameWait(FramePhase phase, bool endOfFrame) : m_phase(phase), m_endOfFrame(endOfFrame) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return Suspend(h);
    }
    void await_resume() const noexcept {}
    bool Arm() override;

private:
    FramePhase m_phase;
    bool m_endOfFrame;
};

class DelayWait final : public WaitNode {
public:
    DelayWait(double seconds, bool unscaled) : m_seconds(seconds), m_unscaled(unscaled) {}
    bool await_ready() const noexcept { return false; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return Suspend(h);
    }
    void await_resume() const noexcept {}
    bool Arm() override;

private:
    double m_seconds;
    bool m_unscaled;
};

class UntilWait final : public WaitNode {
public:
    explicit UntilWait(std::function<bool()> predicate) : m_predicate(std::move(predicate)) {}
    bool await_ready();
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return Suspend(h);
    }
    void await_resume();
    bool Arm() override;
    // Evaluates the predicate; an exception is kept and rethrown in the routine. True when done.
    bool Poll();

private:
    std::function<bool()> m_predicate;
    std::exception_ptr m_error;
    bool m_polled = false;
};

class MainThreadWait final : public WaitNode {
public:
    bool await_ready() const noexcept { return !OnWorkerThread(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return Suspend(h);
    }
    void await_resume() const noexcept {}
    bool Arm() override { return false; }
};

bool HopToWorker(std::coroutine_handle<> h, PromiseBase& p);

struct WorkerHop {
    bool await_ready() const noexcept { return OnWorkerThread(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return HopToWorker(h, h.promise());
    }
    void await_resume() const noexcept {}
};

// Runs `fn` on the main thread at the next Update phase (any thread may call it).
void PostToMainThread(std::function<void()> fn);

}  // namespace detail

// Resumes in `phase` of the next frame (PhysicsStep: at the next physics step).
detail::FrameWait NextFrame(FramePhase phase = FramePhase::Update);
// Resumes at the end of the current frame (see above).
detail::FrameWait EndOfFrame();
// Scaled-time delays: they stop while the time scale is 0.
detail::DelayWait Delay(float seconds);
detail::DelayWait DelayMs(int milliseconds);
// Real-time delay, whatever the time scale.
detail::DelayWait DelayUnscaled(float seconds);
// Continues at once when `predicate` holds already, else polls it once per frame in the Update
// phase. An exception thrown by the predicate is rethrown in the waiting routine.
detail::UntilWait WaitUntil(std::function<bool()> predicate);
// Resumes on a worker thread of a small pool (continues at once when already on one).
detail::WorkerHop SwitchToWorker();
// Resumes on the main thread at the next Update phase (continues at once when already on it).
detail::MainThreadWait SwitchToMainThread();

}  // namespace engine
