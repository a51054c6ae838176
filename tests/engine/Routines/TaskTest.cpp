/*
 * Drives Task routines frame by frame and checks results, order of execution, lifetime and error
 * reporting. Calling a routine runs its body up to the first suspension, so checks made before a
 * Step see only that synchronous part. Small helper routines supply tasks that finish at once,
 * after a number of frames, or by exception. Probe objects inside a body count the routines still
 * alive, and the fixture's errors list shows which failures were logged because nobody observed
 * them.
 */
#include "engine/Routines/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Routines/CompletionSource.h"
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

class TaskTest : public RoutineFixture {};

Task<int> Immediate(int v) { co_return v; }

// With frames at 0 the loop never suspends and the task is finished when the call returns.
Task<int> AfterFrames(int frames, int v) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    co_return v;
}

// The message is taken by value so that it lives in the coroutine frame; a reference to the
// caller's temporary would dangle after the first suspension.
Task<int> Throws(int frames, std::string what) {
    for (int i = 0; i < frames; ++i) co_await NextFrame();
    throw std::runtime_error(what);
    co_return 0;
}

TEST_F(TaskTest, StartsEagerlyAndRunsToFirstSuspension) {
    std::vector<int> trace;
    // The captures live in the lambda object, not in the coroutine frame, so the lambda must
    // outlive every task started from it.
    auto body = [&]() -> Task<> {
        trace.push_back(1);
        co_await NextFrame();
        trace.push_back(2);
    };
    Task<> t = body();
    EXPECT_EQ(trace, (std::vector<int>{1}));
    EXPECT_FALSE(t.IsDone());
    FrameDriver::Step(0.1f);
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    EXPECT_TRUE(t.IsDone());
}

TEST_F(TaskTest, AwaitYieldsValueWhetherDoneOrPending) {
    int got = 0;
    auto outer = [&]() -> Task<int> {
        int a = co_await Immediate(2);        // finished before it is awaited
        int b = co_await AfterFrames(2, 40);  // finishes later
        got = a + b;
        co_return got;
    };
    Task<int> t = outer();
    // AfterFrames(2, 40) already started inside outer(), so it needs exactly two frames. In the
    // second one it finishes and resumes outer within the same step, giving 2 + 40 = 42.
    FrameDriver::Frames(1, 0.1f);
    EXPECT_FALSE(t.IsDone());
    FrameDriver::Frames(1, 0.1f);
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 42);
    EXPECT_EQ(got, 42);
}

TEST_F(TaskTest, ExceptionReachesTheAwaiter) {
    struct Case {
        const char* name;
        int frames;  // 0: fails during its synchronous start
    };
    for (Case c : {Case{"sync", 0}, Case{"later", 2}}) {
        SCOPED_TRACE(c.name);
        std::string caught;
        auto outer = [&]() -> Task<> {
            try {
                co_await Throws(c.frames, "boom");
            } catch (const std::runtime_error& e) {
                caught = e.what();
            }
        };
        Task<> t = outer();
        // Three frames cover the slower case, which throws in the second; the sync case had
        // already caught its exception inside outer().
        FrameDriver::Frames(3, 0.1f);
        EXPECT_TRUE(t.IsDone());
        EXPECT_FALSE(t.HasFailed());
        EXPECT_EQ(caught, "boom");
    }
    // Awaiting a failed task counts as observing it, so neither case may reach the log.
    EXPECT_TRUE(errors.empty());
}

TEST_F(TaskTest, ExceptionPassesThroughSeveralLevels) {
    auto mid = [&]() -> Task<int> { co_return co_await Throws(1, "deep"); };
    Task<int> t = mid();
    FrameDriver::Step(0.1f);
    ASSERT_TRUE(t.HasFailed());
    EXPECT_THROW(t.Result(), std::runtime_error);
    EXPECT_TRUE(errors.empty());  // observed through Result
}

TEST_F(TaskTest, FireLogsEscapedExceptionWithItsMessage) {
    Fire(Throws(0, "sync failure"));
    Fire(Throws(1, "late failure"));
    // The first routine fails before Fire is even called, so its error is there without a frame
    // having passed; the second needs one Step.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("sync failure"), std::string::npos);
    FrameDriver::Step(0.1f);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("late failure"), std::string::npos);
    EXPECT_EQ(Routines::FiredCount(), 0u);
}

TEST_F(TaskTest, UnobservedFailureIsLoggedWhenDropped) {
    { Task<int> t = Throws(0, "nobody looked"); }
    // The inner block destroyed the task before anyone awaited it or read its result, which is
    // what triggers the log entry.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("nobody looked"), std::string::npos);
}

TEST_F(TaskTest, FiredRoutineRunsToTheEndAndIsFreed) {
    int live = 0;
    int steps = 0;
    auto body = [&]() -> Task<> {
        Probe p(live);
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            ++steps;
        }
    };
    Fire(body());
    EXPECT_EQ(live, 1);
    EXPECT_EQ(Routines::FiredCount(), 1u);
    // Two more frames than the loop needs: steps staying at 3 shows that nothing resumes the
    // finished routine.
    FrameDriver::Frames(5, 0.1f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(Routines::FiredCount(), 0u);
}

TEST_F(TaskTest, DroppingAPendingTaskAbandonsItAndItsChildren) {
    int live = 0;
    bool resumed = false;
    auto child = [&]() -> Task<> {
        Probe p(live);
        co_await Delay(1.0f);
        resumed = true;
    };
    auto parent = [&]() -> Task<> {
        Probe p(live);
        co_await child();
        resumed = true;
    };
    {
        Task<> t = parent();
        EXPECT_EQ(live, 2);
        // Two routines are alive but only the child's Delay is a registered wait; the parent waits
        // on the child itself.
        EXPECT_EQ(Routines::PendingWaitCount(), 1u);
    }
    EXPECT_EQ(live, 0);
    EXPECT_EQ(Routines::PendingWaitCount(), 0u);
    // 20 frames of 0.1 s run well past the 1 s delay, so a wait left behind would have fired by
    // now.
    FrameDriver::Frames(20, 0.1f);
    EXPECT_FALSE(resumed);
}

TEST_F(TaskTest, OnCompletedObservesFromPlainCode) {
    int calls = 0;
    Task<int> held = AfterFrames(1, 5);
    held.OnCompleted([&] { ++calls; });
    Task<int> fired = AfterFrames(2, 6);
    fired.OnCompleted([&] { ++calls; });
    // The callback was registered before the move and must still run although the Task object now
    // belongs to Fire.
    Fire(std::move(fired));
    Task<int> done = Immediate(1);
    done.OnCompleted([&] { ++calls; });  // already finished: at once
    EXPECT_EQ(calls, 1);
    FrameDriver::Step(0.1f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(held.Result(), 5);
    FrameDriver::Step(0.1f);
    EXPECT_EQ(calls, 3);
}

TEST_F(TaskTest, CallbackMayDropItsOwnTask) {
    auto holder = std::make_unique<Task<int>>(AfterFrames(1, 3));
    bool called = false;
    holder->OnCompleted([&] {
        called = true;
        // Destroys the Task whose completion is calling this lambda, so completion must not depend
        // on that object afterwards.
        holder.reset();
    });
    FrameDriver::Step(0.1f);
    EXPECT_TRUE(called);
    EXPECT_EQ(holder, nullptr);
}

TEST_F(TaskTest, TaskDroppedFromInsideItsOwnBody) {
    int live = 0;
    bool resumed = false;
    std::unique_ptr<Task<>> holder;
    auto body = [&]() -> Task<> {
        Probe p(live);
        co_await NextFrame();
        holder.reset();  // the owner lets go while the routine runs
        // After the reset the body still runs on to this suspension with its locals intact, but is
        // not resumed from it.
        co_await NextFrame();
        resumed = true;
    };
    holder = std::make_unique<Task<>>(body());
    FrameDriver::Step(0.1f);
    EXPECT_EQ(live, 0);  // freed once the resumption returned
    FrameDriver::Frames(3, 0.1f);
    EXPECT_FALSE(resumed);
}

TEST_F(TaskTest, FailingCompletionCallbackIsLogged) {
    Task<int> t = AfterFrames(1, 1);
    t.OnCompleted([] { throw std::runtime_error("callback failed"); });
    FrameDriver::Step(0.1f);
    // The exception came from the callback, not from the routine: the task still completes and the
    // message goes to the log.
    EXPECT_TRUE(t.IsDone());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("callback failed"), std::string::npos);
}

TEST_F(TaskTest, MoveTransfersOwnership) {
    Task<int> a = AfterFrames(1, 9);
    Task<int> b = std::move(a);
    EXPECT_FALSE(a.IsValid());
    EXPECT_TRUE(b.IsValid());
    Task<int> c;
    c = std::move(b);
    // The pending routine is unaffected by both moves and delivers its value to c, the last owner.
    FrameDriver::Step(0.1f);
    EXPECT_EQ(c.Result(), 9);
}

TEST_F(TaskTest, AwaitingAnEmptyTaskThrowsInTheAwaiter) {
    bool threw = false;
    auto body = [&]() -> Task<> {
        // A default-constructed Task has no routine behind it; the co_await throws inside the
        // awaiter, during its synchronous start, so no frame is needed.
        Task<int> empty;
        try {
            co_await empty;
        } catch (const std::logic_error&) {
            threw = true;
        }
    };
    Task<> t = body();
    EXPECT_TRUE(threw);
}

TEST_F(TaskTest, WhenAllWaitsForEveryTask) {
    std::vector<Task<int>> tasks;
    tasks.push_back(AfterFrames(3, 1));
    tasks.push_back(AfterFrames(1, 2));
    tasks.push_back(Immediate(3));
    Task<std::vector<int>> all = WhenAll(std::move(tasks));
    FrameDriver::Frames(2, 0.1f);
    EXPECT_FALSE(all.IsDone());
    FrameDriver::Step(0.1f);
    ASSERT_TRUE(all.IsDone());
    // The tasks finish in the order 3, 2, 1, yet the results keep the order of the input.
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    // "first" fails in frame one and "second" in frame two. Only the first is rethrown, and the
    // other must not be logged either.
    Task<> mixed = WhenAll(AfterFrames(2, 1), Throws(1, "first"), Throws(2, "second"));
    FrameDriver::Frames(2, 0.1f);
    ASSERT_TRUE(mixed.HasFailed());
    try {
        mixed.Result();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TaskTest, LongChainsOfSynchronousTasksDoNotPileUp) {
    int live = 0;
    auto leaf = [&](int i) -> Task<int> {
        Probe p(live);
        co_return i;
    };
    int maxLive = 0;
    auto loop = [&]() -> Task<long> {
        long sum = 0;
        // Moves the whole loop into one Step: leaf never suspends, so all 10000 awaits run back to
        // back.
        co_await NextFrame();
        for (int i = 0; i < 10000; ++i) {
            sum += co_await leaf(i);
            // The awaited leaf is a temporary that ends with the statement above, so a growing
            // count here would mean frames are being kept.
            maxLive = std::max(maxLive, live);
        }
        co_return sum;
    };
    Task<long> t = loop();
    FrameDriver::Step(0.1f);
    // The sum of 0 to 9999 is 9999 * 10000 / 2.
    EXPECT_EQ(t.Result(), 49995000L);
    EXPECT_LE(maxLive, 1);
}

}  // namespace
