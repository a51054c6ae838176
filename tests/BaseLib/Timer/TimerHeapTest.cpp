/*
 * Drives a millisecond timer scheduler whose clock is moved by Tick(seconds), so the tests choose
 * the exact moment at which a handler runs. A timer added at clock c with start delay s falls due
 * at c + s + 1; Tick advances the clock first and then fires what is due, possibly several calls
 * of one repeating timer. Clock, ids and pending timers are static state shared by the tests, so
 * the fixture resets them around each one.
 */
#include "BaseLib/Timer/TimerHeap.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace {

using BaseLib::AbsTimerData;
using BaseLib::TimerData;
using BaseLib::TimerHeap;

class TimerHeapTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimerHeap::Pause(false);
        TimerHeap::Reset();
    }
    // Many handlers capture locals of the test body by reference, and those are gone by now. Reset
    // drops the pending timers before a later Tick could call them.
    void TearDown() override {
        TimerHeap::Pause(false);
        TimerHeap::Reset();
    }

    // Advances the clock by exactly `ms` milliseconds through deltas whose millisecond value is exact
    // in float arithmetic (16777 s, 1 s and 1 ms steps).
    static void AdvanceMs(uint64_t ms) {
        // Each Tick here also fires what falls due. For 4294967286 ms the loops make 256 long
        // steps, 55 of 1 s and 286 of 1 ms.
        for (; ms >= 16777000; ms -= 16777000) TimerHeap::Tick(16777.0f);
        for (; ms >= 1000; ms -= 1000) TimerHeap::Tick(1.0f);
        for (; ms > 0; --ms) TimerHeap::Tick(0.001f);
    }

    std::function<void()> Record(const std::string& name) {
        return [this, name] { fired.push_back(name); };
    }
    std::string Fired() const {
        std::string out;
        for (const auto& f : fired) out += (out.empty() ? "" : ",") + f;
        return out;
    }

    std::vector<std::string> fired;
};

// Calls counted after each frame delta, for one timer added at clock 0.
TEST_F(TimerHeapTest, CallsPerFrame) {
    struct Case {
        const char* what;
        uint32_t start;
        int32_t interval;
        std::vector<float> deltas;
        // Running totals, one for each entry of deltas, not calls per frame.
        std::vector<int> callsAfter;
    };
    // The 16.7 ms case starts at 16 and is due at 17. Its frames add 16, 0 and 1 ms: each frame
    // drops its fraction of a millisecond, otherwise 16.7 + 0.9 would have reached 17 on the
    // second. The continued interval 100 case is next due at 1001 and 1101, so a clock of 1051
    // brings no call.
    const std::vector<Case> cases = {
        {"one-shot start 0: never in the frame it is added, once on the next", 0, 0, {0.0f, 0.016f, 0.016f, 5.0f}, {0, 1, 1, 1}},
        {"negative interval is a one-shot", 0, -5, {0.016f, 1.0f}, {1, 1}},
        {"start 1000: due 1001 ms after adding, then every 100000 ms", 1000, 100000,
         {1.0f, 0.001f, 99.999f, 0.001f, 100.0f}, {0, 1, 1, 2, 3}},
        {"interval 100, one 1 s frame: ten calls at 1, 101, ..., 901", 0, 100, {1.0f}, {10}},
        {"interval 100 continues from its due tick, not from the clock", 0, 100, {1.0f, 0.001f, 0.05f, 0.05f}, {10, 11, 11, 12}},
        {"a 16.7 ms frame adds 16 ms", 16, 0, {0.0167f, 0.0009f, 0.001f}, {0, 0, 1}},
        {"negative and not-a-number deltas add nothing", 0, 0, {-1.0f, std::numeric_limits<float>::quiet_NaN(), 0.001f}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        // Also drops the previous case's timer, whose handler may refer to a counter that no
        // longer exists.
        TimerHeap::Reset();
        int calls = 0;
        ASSERT_NE(TimerHeap::AddTimer(c.start, c.interval, [&] { ++calls; }), 0u);
        for (std::size_t i = 0; i < c.deltas.size(); ++i) {
            TimerHeap::Tick(c.deltas[i]);
            EXPECT_EQ(calls, c.callsAfter[i]) << c.what << ", after delta #" << i;
        }
    }
}

TEST_F(TimerHeapTest, EqualDueTicksFireInTheQueuesOrder) {
    TimerHeap::AddTimer(0, 1000, Record("first"));
    TimerHeap::AddTimer(0, 1000, Record("second"));
    TimerHeap::AddTimer(0, 1000, Record("third"));
    // With equal due ticks the timer added last is at the root. Each one goes back into the queue
    // with due tick 1001 when it fires, which leaves the heap as [second, first, third], so the
    // next round runs in another order.
    TimerHeap::Tick(0.016f);
    EXPECT_EQ(Fired(), "third,first,second");
    fired.clear();
    TimerHeap::Tick(1.0f);
    EXPECT_EQ(Fired(), "second,first,third");
}

TEST_F(TimerHeapTest, IdsStartAtOneGrowAndRestartAfterReset) {
    EXPECT_EQ(TimerHeap::AddTimer(0, 0, [] {}), 1u);
    EXPECT_EQ(TimerHeap::AddTimer(0, 0, [] {}), 2u);
    EXPECT_EQ(TimerHeap::AddTimer<int>(0, 0, [](int) {}, 1), 3u);
    int calls = 0;
    TimerHeap::AddTimer(0, 10, [&] { ++calls; });
    TimerHeap::Reset();  // drops everything pending
    TimerHeap::Tick(10.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TimerHeap::AddTimer(0, 0, [] {}), 1u);
}

TEST_F(TimerHeapTest, EmptyHandlerIsRefused) {
    BaseLibTest::LogCapture log;
    EXPECT_EQ(TimerHeap::AddTimer(0, 0, std::function<void()>()), 0u);
    EXPECT_EQ(TimerHeap::AddTimer<int>(0, 0, std::function<void(int)>(), 1), 0u);
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(TimerHeap::AddTimer(0, 0, [] {}), 1u);  // no id was used up
}

TEST_F(TimerHeapTest, DelTimer) {
    int calls = 0;
    const uint32_t id = TimerHeap::AddTimer(0, 10, [&] { ++calls; });
    TimerHeap::DelTimer(0);
    TimerHeap::DelTimer(12345);
    TimerHeap::Tick(0.001f);
    EXPECT_EQ(calls, 1);
    // The next call would be due at 11, well inside the 1 s frame below, so an unchanged count
    // proves the deletion.
    TimerHeap::DelTimer(id);
    TimerHeap::DelTimer(id);  // already gone
    TimerHeap::Tick(1.0f);
    EXPECT_EQ(calls, 1);
}

// What a teardown-balance check counts: every way a timer ends takes it off the count once.
TEST_F(TimerHeapTest, LiveTimerCountFollowsEveryWayATimerEnds) {
    EXPECT_EQ(TimerHeap::LiveTimerCount(), 0);
    const uint32_t repeating = TimerHeap::AddTimer(0, 10, [] {});
    TimerHeap::AddTimer(0, 0, [] {});
    TimerHeap::AddTimer(5, 0, [] {});
    TimerHeap::AddTimer(0, 0, std::function<void()>{});  // refused: not counted
    EXPECT_EQ(TimerHeap::LiveTimerCount(), 3);
    int seenInside = -1;
    // Due at 2, between the timers due at 1 and the one due at 6.
    TimerHeap::AddTimer(1, 0, [&] { seenInside = TimerHeap::LiveTimerCount(); });  // after the others
    TimerHeap::Tick(0.002f);  // both early one-shots fire and are gone
    EXPECT_EQ(seenInside, 2) << "a running one-shot is no longer counted; the repeating and the 5 ms one are";
    EXPECT_EQ(TimerHeap::LiveTimerCount(), 2);
    TimerHeap::Tick(0.01f);
    EXPECT_EQ(TimerHeap::LiveTimerCount(), 1) << "the 5 ms one-shot fired";
    TimerHeap::DelTimer(repeating);
    TimerHeap::DelTimer(repeating);
    EXPECT_EQ(TimerHeap::LiveTimerCount(), 0);
    TimerHeap::AddTimer(0, 10, [] {});
    TimerHeap::Reset();
    EXPECT_EQ(TimerHeap::LiveTimerCount(), 0);
}

TEST_F(TimerHeapTest, RepeatingTimerDeletingItselfFiresOnce) {
    int calls = 0;
    uint32_t id = 0;
    // The lambda reads id through a reference because AddTimer returns it after the lambda is
    // made. No handler runs before the next Tick, so id is set by then.
    id = TimerHeap::AddTimer(0, 100, [&] {
        ++calls;
        TimerHeap::DelTimer(id);
    });
    TimerHeap::Tick(1.0f);  // ten intervals due in this frame
    TimerHeap::Tick(1.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerHeapTest, OneShotDeletingItselfIsHarmless) {
    int calls = 0;
    uint32_t id = 0;
    id = TimerHeap::AddTimer(0, 0, [&] {
        ++calls;
        // The one-shot has already left the queue when its handler runs, so this finds nothing and
        // must not disturb the other timer, due at 6.
        TimerHeap::DelTimer(id);
    });
    const uint32_t other = TimerHeap::AddTimer(5, 0, Record("other"));
    TimerHeap::Tick(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Fired(), "other");
    EXPECT_EQ(other, id + 1);
}

TEST_F(TimerHeapTest, TimerAddedInsideAHandlerWaitsForTheNextTick) {
    TimerHeap::AddTimer(0, 0, [this] {
        fired.push_back("outer");
        // The clock already stands at 1000 while this frame's handlers run, so inner is due at
        // 1001, beyond the frame that adds it.
        TimerHeap::AddTimer(0, 0, Record("inner"));
    });
    TimerHeap::Tick(1.0f);
    EXPECT_EQ(Fired(), "outer");
    TimerHeap::Tick(0.001f);
    EXPECT_EQ(Fired(), "outer,inner");
}

TEST_F(TimerHeapTest, TimerDeletedInsideAHandlerDoesNotFire) {
    uint32_t victim = 0;
    TimerHeap::AddTimer(0, 0, [&] {
        fired.push_back("killer");
        TimerHeap::DelTimer(victim);
    });
    // The killer, due at 1, runs before the victim, due at 11. A list of due timers gathered
    // before the first call would still fire the victim.
    victim = TimerHeap::AddTimer(10, 10, Record("victim"));  // due in the same frame
    TimerHeap::Tick(1.0f);
    EXPECT_EQ(Fired(), "killer");
}

TEST_F(TimerHeapTest, PauseStopsTheClock) {
    int calls = 0;
    TimerHeap::AddTimer(100, 0, [&] { ++calls; });  // due at 101
    TimerHeap::Pause(true);
    TimerHeap::Tick(10.0f);
    EXPECT_EQ(calls, 0);
    TimerHeap::Pause(false);
    TimerHeap::Tick(0.1f);  // clock 100: the paused frame did not count
    EXPECT_EQ(calls, 0);
    TimerHeap::Tick(0.001f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TimerHeapTest, DueTickIsComputedModulo2Pow32) {
    AdvanceMs(4294967286ull);  // 10 ms before the clock wraps
    int early = 0, late = 0;
    // 4294967286 + 21 wraps to 11, far below the clock, so this timer counts as due even on a tick
    // of 0 ms. The late one stays under 2^32 and waits its 6 ms.
    TimerHeap::AddTimer(20, 0, [&] { ++early; });  // (20 + clock + 1) mod 2^32 = 7: due at once
    TimerHeap::AddTimer(5, 0, [&] { ++late; });    // 4294967292
    TimerHeap::Tick(0.0f);
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 0);
    AdvanceMs(5);
    EXPECT_EQ(late, 0);
    AdvanceMs(1);
    EXPECT_EQ(late, 1);
}

TEST_F(TimerHeapTest, HandlerArgumentsAreStoredAndPassedOnEveryCall) {
    std::vector<std::string> calls;
    TimerHeap::AddTimer<int>(0, 10, [&](int a) { calls.push_back(std::to_string(a)); }, 7);
    TimerHeap::AddTimer<std::string, int>(
        5, 10, [&](std::string a, int b) { calls.push_back(a + std::to_string(b)); }, std::string("x"), 2);
    TimerHeap::AddTimer<int, char, double>(
        8, 10, [&](int a, char b, double c) { calls.push_back(std::to_string(a) + b + std::to_string(c)); }, 1, 'y',
        0.5);
    TimerHeap::Tick(0.02f);  // due 1, 11 / 6, 16 / 9, 19
    // The calls follow the due ticks 1, 6, 9, 11, 16, 19 across the three timers. std::to_string
    // prints a double with six decimals, hence 0.500000.
    const std::vector<std::string> expected = {"7", "x2", "1y0.500000", "7", "x2", "1y0.500000"};
    EXPECT_EQ(calls, expected);
}

TEST_F(TimerHeapTest, PreparedRecords) {
    // GetTimerData fills in the id, the interval and the due tick (0 + 50 + 1) without queueing
    // the record. AddTimer(p) then returns the id already given instead of drawing a new one, and
    // from there on the heap owns the record, so the test must not delete it.
    auto* p = TimerHeap::GetTimerData(new TimerData<int>(), 50, 0);
    EXPECT_EQ(p->NTimerId(), 1u);
    EXPECT_EQ(p->NInterval(), 0);
    EXPECT_EQ(p->UnNextTick(), 51u);
    int got = 0;
    p->SetAction(TimerData<int>::Handler([&](int v) { got = v; }));
    p->SetArg1(42);
    EXPECT_EQ(TimerHeap::AddTimer(p), 1u);

    BaseLibTest::LogCapture log;
    EXPECT_EQ(TimerHeap::AddTimer(p), 0u);  // already pending: refused, still owned once
    EXPECT_EQ(TimerHeap::AddTimer(static_cast<AbsTimerData*>(nullptr)), 0u);
    EXPECT_EQ(log.Entries().size(), 2u);

    TimerHeap::Tick(0.05f);
    EXPECT_EQ(got, 0);
    TimerHeap::Tick(0.001f);
    EXPECT_EQ(got, 42);
}

TEST_F(TimerHeapTest, ActionAcceptsOnlyTheRecordsHandlerType) {
    TimerData<int> d;
    EXPECT_FALSE(d.Action().has_value());
    int got = 0;
    d.SetArg1(3);
    d.SetAction(TimerData<int>::Handler([&](int v) { got = v; }));
    EXPECT_TRUE(d.Action().has_value());
    d.DoAction();
    EXPECT_EQ(got, 3);

    const std::vector<std::any> wrong = {std::any(), std::any(5), std::any(std::function<void()>([] {})),
                                         std::any(std::function<void(long)>([](long) {})),
                                         std::any([](int) {})};  // a lambda is not the handler type
    for (const std::any& w : wrong) {
        // A valid handler is installed first, so an empty Action afterwards shows that the wrong
        // value cleared it and was not merely ignored.
        d.SetAction(TimerData<int>::Handler([](int) {}));
        d.SetAction(w);
        EXPECT_FALSE(d.Action().has_value());
        got = 0;
        d.DoAction();  // no handler: nothing happens
        EXPECT_EQ(got, 0);
    }
}

// A timer's bookkeeping must be finished before its handler runs: the one-shot gone, the repeating
// one moved on to 101. An exception then leaves nothing half done, and later Ticks go on with the
// timers still due.
TEST_F(TimerHeapTest, ThrowingHandlerLeavesTickWithConsistentState) {
    int repeats = 0;
    TimerHeap::AddTimer(0, 100, [&] {
        ++repeats;
        if (repeats == 1) throw std::runtime_error("boom");
    });
    TimerHeap::AddTimer(0, 0, [] { throw std::runtime_error("one-shot"); });
    TimerHeap::AddTimer(5, 0, Record("later"));
    // Due at 1: the one-shot (added last) first, then the repeating one.
    EXPECT_THROW(TimerHeap::Tick(0.01f), std::runtime_error);
    EXPECT_EQ(repeats, 0);
    EXPECT_THROW(TimerHeap::Tick(0.0f), std::runtime_error);
    EXPECT_EQ(repeats, 1);
    EXPECT_TRUE(fired.empty());
    TimerHeap::Tick(0.0f);  // the timer still due fires now; the failed one is already rescheduled
    EXPECT_EQ(Fired(), "later");
    EXPECT_EQ(repeats, 1);
    AdvanceMs(91);  // clock 101
    EXPECT_EQ(repeats, 2);
}

TEST_F(TimerHeapTest, OneShotRecordReaddedFromItsOwnHandler) {
    int calls = 0;
    TimerData<>* p = TimerHeap::GetTimerData(new TimerData<>(), 0, 0);
    p->SetHandler([&] {
        // The running record is prepared and queued again by its own handler, so Tick must not
        // free it when the handler returns. It is due one millisecond later each time: calls at 1,
        // 2 and 3, and the last two Ticks find nothing.
        if (++calls < 3) TimerHeap::AddTimer(TimerHeap::GetTimerData(p, 0, 0));
    });
    TimerHeap::AddTimer(p);
    for (int i = 0; i < 5; ++i) TimerHeap::Tick(0.001f);
    EXPECT_EQ(calls, 3);
}

TEST_F(TimerHeapTest, ResetOrTickInsideAHandler) {
    int calls = 0;
    TimerHeap::AddTimer(0, 10, Record("dropped"));
    TimerHeap::AddTimer(0, 10, [&] {  // fires first
        ++calls;
        TimerHeap::Reset();  // drops this repeating timer while it runs
    });
    // After the Reset neither the other timer, due at the same tick, nor the remaining intervals
    // of this one may fire.
    TimerHeap::Tick(1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Fired(), "");

    int outer = 0, inner = 0;
    uint32_t innerId = TimerHeap::AddTimer(0, 1, [&] { ++inner; });
    TimerHeap::AddTimer(0, 0, [&] {
        ++outer;
        // The outer timer was added last, so it runs first, and it has left the queue, so this
        // Tick cannot call it again. The nested Tick moves the clock to 2 and fires inner, which
        // is deleted before the outer Tick continues.
        TimerHeap::Tick(0.001f);  // a nested Tick
        TimerHeap::DelTimer(innerId);
    });
    TimerHeap::Tick(0.001f);
    EXPECT_EQ(outer, 1);
    EXPECT_GE(inner, 1);
    const int seen = inner;
    TimerHeap::Tick(1.0f);
    EXPECT_EQ(inner, seen);
}

// Deleting a timer moves the queue's last entry into the freed slot; the earlier-due timer must not
// be buried below a later one.
TEST_F(TimerHeapTest, DeletingATimerKeepsTheOthersOnTime) {
    std::vector<uint32_t> ids;
    // The due ticks form the heap array [1, 10, 2, 11, 12, 20, 4]. Deleting 11 puts 4 under 10; if
    // it stayed there, t4 would fire at 10 instead of 4.
    for (uint32_t start : {0u, 9u, 1u, 10u, 11u, 19u, 3u}) ids.push_back(TimerHeap::AddTimer(start, 0, Record("t" + std::to_string(start + 1))));
    TimerHeap::DelTimer(ids[3]);  // due 11
    std::vector<std::string> at;
    for (int ms = 1; ms <= 20; ++ms) {
        fired.clear();
        TimerHeap::Tick(0.001f);
        for (const auto& f : fired) at.push_back(f + "@" + std::to_string(ms));
    }
    const std::vector<std::string> expected = {"t1@1", "t2@2", "t4@4", "t10@10", "t12@12", "t20@20"};
    EXPECT_EQ(at, expected);
}

}  // namespace
