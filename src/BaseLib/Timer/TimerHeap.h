// The one timer service: every countdown, delay, polling tick and debounce is a timer here. A timer
// has a 32-bit id (ids start at 1 and only grow until Reset, so 0 means "no timer"), a delay in
// milliseconds before its first call and, optionally, a repeat interval in milliseconds. The clock is
// a 32-bit millisecond counter advanced only by Tick, which the start-up object calls once per frame.
//
// Timing rules callers rely on:
// - A timer is due at start + clock + 1 (computed modulo 2^32, then widened to 64 bits), so even a
//   timer with start 0 fires on the next Tick that advances the clock, never in the Tick that runs
//   while it is added.
// - A repeating timer's next due tick advances from its previous due tick, not from the clock: after
//   a long frame it fires once for every interval that has passed, all within the same Tick.
// - A repeating timer is back in the queue before its handler runs, so DelTimer with its own id from
//   inside the handler stops it for good; a one-shot timer has already left the queue.
// - Timers due at the same tick fire in the order in which the queue yields equal priorities.
//
// Records are owned by the heap from the moment they are added until they are deleted, dropped by
// Reset or, for a one-shot timer, until its handler has run. Handlers run with no lock held and may
// add or delete timers. A handler that throws leaves Tick at once: the exception reaches the caller
// of Tick, the state stays consistent (the failed timer, if repeating, is already rescheduled; a
// failed one-shot timer is released), and timers still due wait for the next Tick.
//
// Main thread only, like every caller of it; each queue operation is made under QueueLock.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "BaseLib/Timer/AbsTimerData.h"
#include "BaseLib/Timer/TimerData.h"

namespace BaseLib {

class TimerHeap {
public:
    TimerHeap() = delete;

    // Calls `handler` after `start` ms and then every `interval` ms (a single call when interval < 1).
    // Returns the timer id; 0 (no timer added) when the handler is empty.
    static uint32_t AddTimer(uint32_t start, int32_t interval, std::function<void()> handler);

    template <class T>
    static uint32_t AddTimer(uint32_t start, int32_t interval, std::type_identity_t<std::function<void(T)>> handler,
                             T arg1) {
        if (!handler) return RefuseEmptyHandler();
        auto p = std::make_unique<TimerData<T>>();
        p->SetHandler(std::move(handler));
        p->SetArg1(std::move(arg1));
        return Add(std::move(p), start, interval);
    }

    template <class T1, class T2>
    static uint32_t AddTimer(uint32_t start, int32_t interval,
                             std::type_identity_t<std::function<void(T1, T2)>> handler, T1 arg1, T2 arg2) {
        if (!handler) return RefuseEmptyHandler();
        auto p = std::make_unique<TimerData<T1, T2>>();
        p->SetHandler(std::move(handler));
        p->SetArg1(std::move(arg1));
        p->SetArg2(std::move(arg2));
        return Add(std::move(p), start, interval);
    }

    template <class T1, class T2, class T3>
    static uint32_t AddTimer(uint32_t start, int32_t interval,
                             std::type_identity_t<std::function<void(T1, T2, T3)>> handler, T1 arg1, T2 arg2,
                             T3 arg3) {
        if (!handler) return RefuseEmptyHandler();
        auto p = std::make_unique<TimerData<T1, T2, T3>>();
        p->SetHandler(std::move(handler));
        p->SetArg1(std::move(arg1));
        p->SetArg2(std::move(arg2));
        p->SetArg3(std::move(arg3));
        return Add(std::move(p), start, interval);
    }

    // Puts a record prepared with GetTimerData into the queue and returns its id. The heap takes
    // ownership of `p` (it must come from new). Refused (0, nothing taken) for nullptr and for a
    // record that is already pending.
    static uint32_t AddTimer(AbsTimerData* p);
    static uint32_t AddTimer(std::unique_ptr<AbsTimerData> p);

    // Prepares a record: interval, a new id, and the due tick start + clock + 1 (modulo 2^32).
    template <class T>
    static T* GetTimerData(T* p, uint32_t start, int32_t interval) {
        static_assert(std::is_base_of_v<AbsTimerData, T>, "a timer record derives from AbsTimerData");
        if (p) Prepare(*p, start, interval);
        return p;
    }

    // Removes the pending timer with this id; nothing happens when there is none (0 included).
    static void DelTimer(uint32_t timerId);
    // While paused, Tick does nothing and the clock stands; due ticks are kept.
    static void Pause(bool value);
    // Advances the clock by the frame's delta (seconds, truncated to whole milliseconds) and fires
    // what is due.
    static void Tick(float deltaTime);
    // The id counter and the clock go back to 0 and every pending timer is dropped.
    static void Reset();
    // Timers that will still fire: pending ones, a repeating timer whose handler runs included; a
    // one-shot timer whose handler runs is already gone. For teardown-balance checks; a read of
    // the queue's size, nothing more.
    static int LiveTimerCount();

private:
    static void Prepare(AbsTimerData& p, uint32_t start, int32_t interval);
    static uint32_t Add(std::unique_ptr<AbsTimerData> p, uint32_t start, int32_t interval);
    static uint32_t Enqueue(std::unique_ptr<AbsTimerData> p, bool mayBePending);
    static uint32_t RefuseEmptyHandler();
};

}  // namespace BaseLib
