/*
 * Checks a one-shot source that routines can await and that outside code completes with a value or
 * an exception. Completing it resumes the waiting routines inside that very call, in the order
 * they began to wait, and later awaits continue at once with the stored outcome. Copies of a
 * source refer to the same state. Waiters that were cancelled, dropped or reset must be passed
 * over without disturbing the rest.
 */
#include "engine/Routines/CompletionSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Routines/CancellationScope.h"
#include "engine/Platform/Log.h"
#include "engine/Routines/Routines.h"
#include "engine/Core/Time.h"
#include "engine/support/FrameDriver.h"
#include "engine/support/RoutineFixture.h"

using namespace engine;
using engine::test::FrameDriver;
using engine::test::Probe;
using engine::test::RoutineFixture;

namespace {

class TaskCompletionSourceTest : public RoutineFixture {};

TEST_F(TaskCompletionSourceTest, WaitersResumeInTheOrderTheyBeganWaiting) {
    CompletionSource<std::string> source;
    std::vector<std::string> log;
    auto waiter = [&](std::string name) -> Task<> {
        std::string v = co_await source;
        log.push_back(name + ":" + v);
    };
    // Waits a frame first, so it reaches the source after completion and gets the stored value
    // without suspending.
    auto late = [&](std::string name) -> Task<> {
        co_await NextFrame();
        std::string v = co_await source;  // already completed: continues at once
        log.push_back(name + ":" + v);
    };
    Fire(waiter("b"));
    Fire(waiter("a"));
    Fire(late("late"));
    Fire(waiter("c"));
    EXPECT_TRUE(log.empty());
    source.SetResult("go");  // resumes inside this call
    EXPECT_EQ(log, (std::vector<std::string>{"b:go", "a:go", "c:go"}));
    FrameDriver::Step(0.1f);
    EXPECT_EQ(log.back(), "late:go");
    EXPECT_TRUE(source.IsCompleted());
}

TEST_F(TaskCompletionSourceTest, ExceptionReachesEveryWaiter) {
    CompletionSource<int> source;
    int caught = 0;
    auto waiter = [&]() -> Task<> {
        try {
            co_await source;
        } catch (const std::runtime_error&) {
            ++caught;
        }
    };
    Fire(waiter());
    Fire(waiter());
    source.SetException(std::make_exception_ptr(std::runtime_error("failed")));
    // This waiter arrives after the failure. The stored exception is thrown at its await too,
    // which makes the third catch.
    Fire(waiter());
    EXPECT_EQ(caught, 3);
}

// The first completion wins. The Try variants report a refusal by returning false, while SetResult
// on a completed source logs an error; the stored value stays 1 either way.
TEST_F(TaskCompletionSourceTest, CompletingTwice) {
    CompletionSource<int> source;
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("x"))));
    EXPECT_TRUE(errors.empty());
    source.SetResult(3);
    EXPECT_EQ(errors.size(), 1u);
    int got = 0;
    auto waiter = [&]() -> Task<> { got = co_await source; };
    Task<> t = waiter();
    EXPECT_EQ(got, 1);
}

TEST_F(TaskCompletionSourceTest, TaskOfTheSource) {
    CompletionSource<> source;
    Task<> t = source.Task();
    bool done = false;
    // The callback runs inside SetResult(), so no frame has to pass before done is true.
    t.OnCompleted([&] { done = true; });
    EXPECT_FALSE(done);
    source.SetResult();
    EXPECT_TRUE(done);
    EXPECT_TRUE(t.IsDone());

    CompletionSource<int> value;
    Task<int> tv = value.Task();
    value.SetResult(7);
    EXPECT_EQ(tv.Result(), 7);
}

TEST_F(TaskCompletionSourceTest, CopiesShareOneSourceThatOutlivesTheOriginal) {
    std::vector<int> got;
    // The source is taken by value, so the coroutine frame holds a copy of its own and does not
    // depend on the caller's variable.
    auto waiter = [&](CompletionSource<int> s) -> Task<> { got.push_back(co_await s); };
    Task<> t;
    CompletionSource<int> keep;
    {
        CompletionSource<int> source;
        t = waiter(source);
        // Assigning shares the state. When the inner variable is gone, completing keep still
        // reaches the routine that waits through its own copy.
        keep = source;
    }
    keep.SetResult(4);
    EXPECT_EQ(got, (std::vector<int>{4}));
}

TEST_F(TaskCompletionSourceTest, AbandonedWaitersAreSkippedAndOthersStillResume) {
    CompletionSource<> source;
    CancellationScope scope;
    std::vector<std::string> log;
    auto waiter = [&](std::string name) -> Task<> {
        co_await source;
        log.push_back(name);
    };
    auto cancelling = [&]() -> Task<> {
        co_await source;
        log.push_back("canceller");
        scope.Cancel();  // the next waiter (in the scope) must not resume
    };
    // The canceller has to wait first, so that its cancel happens while SetResult() is still
    // working through the waiters behind it.
    Fire(cancelling());
    scope.Run(waiter("scoped"));
    Fire(waiter("free"));
    { Task<> dropped = waiter("dropped"); }
    source.SetResult();
    EXPECT_EQ(log, (std::vector<std::string>{"canceller", "free"}));
}

TEST_F(TaskCompletionSourceTest, WaitersDroppedByResetDoNotResume) {
    CompletionSource<> source;
    int resumed = 0;
    auto waiter = [&]() -> Task<> {
        co_await source;
        ++resumed;
    };
    Task<> held = waiter();
    Fire(waiter());
    // Reset drops both the task held here and the fired one. The source itself remains usable and
    // can still be completed.
    Routines::Reset();
    source.SetResult();
    EXPECT_EQ(resumed, 0);
    Fire(waiter());  // a new waiter after the reset continues at once
    EXPECT_EQ(resumed, 1);
}

}  // namespace
