// Hops to worker threads and back to the main thread.
//
// Inside a routine the thread is asked through Log::IsMainThread() and detail::OnWorkerThread(),
// never std::this_thread::get_id(): the compiler may keep the thread id across a suspension, and the
// test would then see the thread of before the hop.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <vector>

#include "engine/Routines/CancellationScope.h"
#include "engine/Routines/CompletionSource.h"
#include "engine/Platform/Log.h"
#include "engine/Routines/Routines.h"
#include "engine/Routines/Task.h"
#include "engine/Core/Time.h"
#include "engine/support/FrameDriver.h"
#include "engine/support/RoutineFixture.h"

using namespace engine;
using engine::test::FrameDriver;
using engine::test::Probe;
using engine::test::RoutineFixture;

namespace {

struct Probe {
    explicit Probe(std::atomic<int>& live) : m_live(live) { ++m_live; }
    ~Probe() { --m_live; }
    std::atomic<int>& m_live;
};

class TaskWorkerTest : public RoutineFixture {
protected:
    // Lets the workers finish, then runs one frame (returns to the main thread happen in Update).
    static void Settle() {
        Routines::WaitForWorkers();
        FrameDriver::Step(0.01f);
    }
};

// Where the calling code runs: 'M' on the main thread (as the log sees it, and not a worker), 'W' on
// a worker of the pool (and not the main thread), '?' anything else.
char Here() {
    bool onMain = Log::IsMainThread(), onWorker = detail::OnWorkerThread();
    return onMain && !onWorker ? 'M' : onWorker && !onMain ? 'W' : '?';
}

TEST_F(TaskWorkerTest, HopToWorkerAndBack) {
    std::string steps;
    std::vector<int64_t> frames;
    auto body = [&]() -> Task<int> {
        steps += Here();
        co_await SwitchToWorker();
        steps += Here();
        co_await SwitchToWorker();  // already there: continues at once
        steps += Here();
        int sum = 0;
        for (int i = 1; i <= 100; ++i) sum += i;
        co_await SwitchToMainThread();
        steps += Here();
        frames.push_back(Time::FrameCount());
        co_await SwitchToMainThread();  // already there: continues at once, in the same frame
        steps += Here();
        frames.push_back(Time::FrameCount());
        co_await SwitchToWorker();  // and once more out and back
        steps += Here();
        co_await SwitchToMainThread();
        steps += Here();
        frames.push_back(Time::FrameCount());
        co_return sum;
    };
    Task<int> t = body();
    for (int i = 0; i < 3 && !t.IsDone(); ++i) Settle();
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 5050);
    EXPECT_EQ(steps, "MWWMMWM");
    EXPECT_EQ(frames, (std::vector<int64_t>{1, 1, 2}));
}

TEST_F(TaskWorkerTest, TaskFinishingOnAWorkerResumesItsAwaiterOnTheMainThread) {
    char awaiterOn = 0;
    bool callbackOnMain = false;
    auto work = []() -> Task<int> {
        co_await SwitchToWorker();
        co_return 6 * 7;  // finishes on the worker
    };
    auto parent = [&]() -> Task<int> {
        int v = co_await work();
        awaiterOn = Here();
        co_return v;
    };
    Task<int> t = parent();
    Task<int> plain = work();
    plain.OnCompleted([&] { callbackOnMain = Here() == 'M'; });
    Settle();
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 42);
    EXPECT_EQ(awaiterOn, 'M');
    EXPECT_TRUE(callbackOnMain);
    EXPECT_EQ(plain.Result(), 42);
}

TEST_F(TaskWorkerTest, AwaitsMadeOnAWorkerContinueOnTheMainThread) {
    std::string threads;
    CompletionSource<int> source;
    auto child = []() -> Task<int> { co_return 1; };
    auto body = [&]() -> Task<> {
        co_await SwitchToWorker();
        co_await NextFrame();
        threads += Here();
        co_await SwitchToWorker();
        co_await Delay(0.01f);
        threads += Here();
        co_await SwitchToWorker();
        co_await child();
        threads += Here();
        co_await SwitchToWorker();
        co_await source;
        threads += Here();
    };
    Task<> t = body();
    for (int i = 0; i < 10 && !t.IsDone(); ++i) {
        Settle();
        if (i == 5) source.SetResult(1);
    }
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(threads, "MMMM");
}

TEST_F(TaskWorkerTest, CancelWhileOnAWorkerFreesTheRoutineWhenItComesBack) {
    std::atomic<int> live{0};
    std::latch started(1), go(1);
    std::atomic<bool> resumedOnMain{false};
    CancellationScope scope;
    auto body = [&]() -> Task<> {
        Probe p(live);
        co_await SwitchToWorker();
        started.count_down();
        go.wait();
        co_await SwitchToMainThread();
        resumedOnMain = true;
    };
    scope.Run(body());
    started.wait();
    scope.Cancel();  // the routine is running on the worker right now
    EXPECT_EQ(live.load(), 1);
    go.count_down();
    Settle();
    EXPECT_FALSE(resumedOnMain.load());
    EXPECT_EQ(live.load(), 0);
    EXPECT_TRUE(errors.empty());
}

TEST_F(TaskWorkerTest, CancelledHopStillQueuedNeverRuns) {
    std::latch busy(Routines::WorkerThreadCount()), go(1);
    std::atomic<bool> ran{false};
    std::atomic<int> live{0};
    auto blocker = [&]() -> Task<> {
        co_await SwitchToWorker();
        busy.count_down();
        go.wait();
    };
    std::vector<Task<>> blockers;
    for (int i = 0; i < Routines::WorkerThreadCount(); ++i) blockers.push_back(blocker());
    busy.wait();  // every worker is taken
    {
        CancellationScope scope;
        auto queued = [&]() -> Task<> {
            Probe p(live);
            co_await SwitchToWorker();  // queued behind the blockers
            ran = true;
        };
        scope.Run(queued());
    }
    go.count_down();
    Settle();
    EXPECT_FALSE(ran.load());
    EXPECT_EQ(live.load(), 0);
    for (auto& b : blockers) EXPECT_TRUE(b.IsDone());
}

TEST_F(TaskWorkerTest, FiredRoutineFailingOnAWorkerIsLoggedOnTheMainThread) {
    bool loggedOnMain = false;
    int token = Log::Subscribe([&](const std::string& text, const std::string&, LogType) {
        if (text.find("worker failure") != std::string::npos) loggedOnMain = Here() == 'M';
    });
    auto failing = []() -> Task<> {
        co_await SwitchToWorker();
        throw std::runtime_error("worker failure");
    };
    Fire(failing());
    Settle();
    Log::Unsubscribe(token);
    EXPECT_TRUE(loggedOnMain);
    EXPECT_EQ(Routines::FiredCount(), 0u);
}

TEST_F(TaskWorkerTest, CompletionSourceSetOnAWorkerCompletesOnTheMainThread) {
    CompletionSource<int> source;
    char resumedOn = 0;
    int got = 0;
    auto waiter = [&]() -> Task<> {
        got = co_await source;
        resumedOn = Here();
    };
    Task<> w = waiter();
    auto set = [&]() -> Task<> {
        co_await SwitchToWorker();
        source.SetResult(9);
    };
    Task<> setter = set();
    Settle();
    EXPECT_EQ(got, 9);
    EXPECT_EQ(resumedOn, 'M');
}

TEST_F(TaskWorkerTest, DroppingAWorkerOwnedTaskOnTheWorker) {
    std::atomic<int> live{0};
    auto inner = [&]() -> Task<> {
        Probe p(live);
        co_await Delay(5);
    };
    bool done = false;
    auto body = [&]() -> Task<> {
        co_await SwitchToWorker();
        {
            Task<> t = inner();  // started on the worker, dropped there
        }
        co_await SwitchToMainThread();
        done = true;
    };
    Task<> t = body();
    Settle();
    Settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(live.load(), 0);
    EXPECT_EQ(Routines::PendingWaitCount(), 0u);
}

TEST_F(TaskWorkerTest, FireFromAWorker) {
    char ranOn = 0;
    bool refusedRan = false;
    auto inner = [&]() -> Task<> {
        co_await NextFrame();
        ranOn = Here();
    };
    auto refused = [&]() -> Task<> {
        co_await NextFrame();
        refusedRan = true;
    };
    CancellationScope scope;
    auto body = [&]() -> Task<> {
        co_await SwitchToWorker();
        Fire(inner());
        Fire(scope, refused());  // scopes belong to the main thread
    };
    Task<> t = body();
    for (int i = 0; i < 3; ++i) Settle();
    EXPECT_EQ(ranOn, 'M');
    EXPECT_FALSE(refusedRan);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Routines::FiredCount(), 0u);
}

}  // namespace
