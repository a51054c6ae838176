// Hops to worker threads and back to the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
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
    const std::thread::id main = std::this_thread::get_id();
};

TEST_F(TaskWorkerTest, HopToWorkerAndBack) {
    std::thread::id onWorker, back;
    int64_t backFrame = -1;
    auto body = [&]() -> Task<int> {
        co_await SwitchToWorker();
        onWorker = std::this_thread::get_id();
        co_await SwitchToWorker();  // already there: continues at once
        EXPECT_EQ(std::this_thread::get_id(), onWorker);
        int sum = 0;
        for (int i = 1; i <= 100; ++i) sum += i;
        co_await SwitchToMainThread();
        back = std::this_thread::get_id();
        backFrame = Time::FrameCount();
        co_await SwitchToMainThread();  // already there: continues at once
        co_return sum;
    };
    Task<int> t = body();
    Settle();
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 5050);
    EXPECT_NE(onWorker, main);
    EXPECT_NE(onWorker, std::thread::id());
    EXPECT_EQ(back, main);
    EXPECT_EQ(backFrame, 1);
}

TEST_F(TaskWorkerTest, TaskFinishingOnAWorkerResumesItsAwaiterOnTheMainThread) {
    std::thread::id awaiterThread;
    bool callbackOnMain = false;
    auto work = []() -> Task<int> {
        co_await SwitchToWorker();
        co_return 6 * 7;  // finishes on the worker
    };
    auto parent = [&]() -> Task<int> {
        int v = co_await work();
        awaiterThread = std::this_thread::get_id();
        co_return v;
    };
    Task<int> t = parent();
    Task<int> plain = work();
    plain.OnCompleted([&] { callbackOnMain = std::this_thread::get_id() == main; });
    Settle();
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(t.Result(), 42);
    EXPECT_EQ(awaiterThread, main);
    EXPECT_TRUE(callbackOnMain);
    EXPECT_EQ(plain.Result(), 42);
}

TEST_F(TaskWorkerTest, AwaitsMadeOnAWorkerContinueOnTheMainThread) {
    std::vector<std::thread::id> threads;
    CompletionSource<int> source;
    auto child = []() -> Task<int> { co_return 1; };
    auto body = [&]() -> Task<> {
        co_await SwitchToWorker();
        co_await NextFrame();
        threads.push_back(std::this_thread::get_id());
        co_await SwitchToWorker();
        co_await Delay(0.01f);
        threads.push_back(std::this_thread::get_id());
        co_await SwitchToWorker();
        co_await child();
        threads.push_back(std::this_thread::get_id());
        co_await SwitchToWorker();
        co_await source;
        threads.push_back(std::this_thread::get_id());
    };
    Task<> t = body();
    for (int i = 0; i < 10 && !t.IsDone(); ++i) {
        Settle();
        if (i == 5) source.SetResult(1);
    }
    ASSERT_TRUE(t.IsDone());
    EXPECT_EQ(threads, std::vector<std::thread::id>(4, main));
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
        if (text.find("worker failure") != std::string::npos) loggedOnMain = std::this_thread::get_id() == main;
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
    std::thread::id resumedOn;
    int got = 0;
    auto waiter = [&]() -> Task<> {
        got = co_await source;
        resumedOn = std::this_thread::get_id();
    };
    Task<> w = waiter();
    auto set = [&]() -> Task<> {
        co_await SwitchToWorker();
        source.SetResult(9);
    };
    Task<> setter = set();
    Settle();
    EXPECT_EQ(got, 9);
    EXPECT_EQ(resumedOn, main);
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
    std::thread::id ranOn;
    bool refusedRan = false;
    auto inner = [&]() -> Task<> {
        co_await NextFrame();
        ranOn = std::this_thread::get_id();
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
    EXPECT_EQ(ranOn, main);
    EXPECT_FALSE(refusedRan);
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Routines::FiredCount(), 0u);
}

}  // namespace
