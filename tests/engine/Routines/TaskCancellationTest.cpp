// Cancellation scopes: abandoned routines never resume and their frames are freed.
#include "engine/Routines/CancellationScope.h"

#include <gtest/gtest.h>

#include <memory>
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

class TaskCancellationTest : public RoutineFixture {
protected:
    // Number of Probe objects alive. A Probe is a local of its routine and so lives in the
    // coroutine frame, which means that a return to 0 shows the frames were destroyed and not
    // merely left suspended.
    int live = 0;
    // Log of the points that routines reached, in order.
    std::vector<std::string> resumed;
};

TEST_F(TaskCancellationTest, CancelResumesNoneOfItsRoutinesFromAnyWait) {
    CompletionSource<int> source;
    auto child = [&]() -> Task<int> {
        Probe p(live);
        co_await Delay(0.1f);
        resumed.push_back("child");
        co_return 1;
    };
    // Captures live in the lambda object and not in the coroutine frame, so the lambda has to
    // outlive the routines made from it. The parameters are taken by value and are therefore
    // copied into the frame.
    auto routine = [&](std::string name, int kind) -> Task<> {
        Probe p(live);
        switch (kind) {
            case 0: co_await Delay(0.1f); break;
            case 1: co_await NextFrame(); break;
            case 2: co_await WaitUntil([] { return Time::FrameCount() > 0; }); break;
            case 3: co_await source; break;
            case 4: co_await child(); break;  // suspended inside an awaited child task
            case 5: co_await EndOfFrame(); break;
            case 6: co_await DelayUnscaled(0.1f); break;
        }
        resumed.push_back(name);
    };
    CancellationScope scope;
    CancellationScope other;
    for (int kind = 0; kind <= 6; ++kind) scope.Run(routine("r" + std::to_string(kind), kind));
    // This routine waits on the same source as the scoped one of kind 3. Completing the source
    // must pass over the cancelled waiter and still resume this one.
    Fire(other, routine("other", 3));
    EXPECT_EQ(scope.Count(), 7u);
    // Seven scoped routines, one in the other scope, and the child task awaited by kind 4.
    EXPECT_EQ(live, 9);

    // Cancelling frees the suspended frames before it returns, so the counts below hold without a
    // frame being run.
    scope.Cancel();
    EXPECT_TRUE(scope.IsCancelled());
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_EQ(live, 1);  // only the routine of the other scope is left
    source.SetResult(5);
    // Half a second is well past the 0.1 delays, so a wait that had survived the cancel would show
    // up in the log.
    FrameDriver::Frames(5, 0.1f);
    EXPECT_EQ(resumed, (std::vector<std::string>{"other"}));
    EXPECT_EQ(live, 0);
    EXPECT_EQ(Routines::PendingWaitCount(), 0u);
}

TEST_F(TaskCancellationTest, EndOfScopeLifeCancels) {
    auto routine = [&]() -> Task<> {
        Probe p(live);
        co_await Delay(0.1f);
        resumed.push_back("ran");
    };
    {
        CancellationScope scope;
        // The task moves into the scope, whose destructor then frees the suspended frame at the
        // closing brace.
        scope.Run(routine());
        EXPECT_EQ(live, 1);
    }
    EXPECT_EQ(live, 0);
    FrameDriver::Frames(3, 0.1f);
    EXPECT_TRUE(resumed.empty());
}

TEST_F(TaskCancellationTest, CancelledRoutinesAreSilent) {
    CancellationScope scope;
    bool callback = false;
    auto routine = [&]() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("never");
    };
    Task<> t = routine();
    // The callback is attached before the task moves into the scope, so it would fire if
    // cancelling counted as completion.
    t.OnCompleted([&] { callback = true; });
    scope.Run(std::move(t));
    scope.Cancel();
    FrameDriver::Frames(2, 0.1f);
    EXPECT_FALSE(callback);
    EXPECT_TRUE(errors.empty());
}

// A routine that cancels its own scope is still executing, so its frame cannot be freed on the
// spot. It runs on to its next suspension or its end, and the frames go after that. The cases vary
// who cancels and what the canceller does next.
TEST_F(TaskCancellationTest, RoutineCancellingItsOwnScope) {
    struct Case {
        const char* name;
        bool fromChild;     // the cancel comes from a task the scoped routine awaits
        bool thenFinishes;  // after cancelling, the routine runs to its end instead of awaiting
    };
    const Case cases[] = {{"await after cancel", false, false},
                          {"finish after cancel", false, true},
                          {"child cancels", true, false},
                          {"child cancels, parent finishes", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so each starts with no waits and an empty log.
        Routines::Reset();
        resumed.clear();
        auto scope = std::make_unique<CancellationScope>();
        auto canceller = [&]() -> Task<> {
            Probe p(live);
            co_await NextFrame();
            scope->Cancel();
            resumed.push_back("after cancel");  // the current stretch goes on
            if (!c.thenFinishes) {
                co_await NextFrame();  // never resumes
                resumed.push_back("after next frame");
            }
        };
        auto parent = [&]() -> Task<> {
            Probe p(live);
            if (c.fromChild) {
                co_await canceller();
                resumed.push_back("parent after child");
                co_await NextFrame();
            } else {
                co_await canceller();
            }
            resumed.push_back("parent end");
        };
        auto sibling = [&]() -> Task<> {
            Probe p(live);
            co_await NextFrame();  // due in the same pass, after the canceller
            resumed.push_back("sibling");
        };
        if (c.fromChild) scope->Run(parent());
        else scope->Run(canceller());
        // Added last so that it is due behind the canceller in the same pass. The cancel therefore
        // has to reach a wait in a pass that is already being worked through.
        scope->Run(sibling());
        FrameDriver::Step(0.1f);
        EXPECT_EQ(live, 0) << "frames freed when the resumption returned";
        FrameDriver::Frames(3, 0.1f);
        // The same log is expected in all four cases: even when the child finishes normally, its
        // cancelled parent does not continue.
        EXPECT_EQ(resumed, (std::vector<std::string>{"after cancel"}));
        EXPECT_EQ(Routines::PendingWaitCount(), 0u);
        scope.reset();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(TaskCancellationTest, DestroyingTheOwnerFromInsideItsRoutine) {
    struct Owner {
        CancellationScope scope;
        int value = 0;
    };
    auto owner = std::make_unique<Owner>();
    // The routine gets a raw pointer by value. After owner.reset() that pointer dangles, so the
    // code following it must not use self.
    auto routine = [&](Owner* self) -> Task<> {
        co_await NextFrame();
        self->value = 1;
        // Destroying the scope cancels this routine while it is executing. Its frame has to
        // survive until the next co_await, where it is abandoned.
        owner.reset();  // the owner (and its scope) goes while this routine runs
        co_await Delay(0.1f);
        resumed.push_back("touched a dead owner");
    };
    owner->scope.Run(routine(owner.get()));
    FrameDriver::Frames(4, 0.1f);
    EXPECT_EQ(owner, nullptr);
    EXPECT_TRUE(resumed.empty());
    EXPECT_EQ(Routines::FiredCount(), 0u);
}

// Frame 1 resumes the setter, whose SetResult runs the listener on top of it. The listener cancels
// the scope of the setter that is still on the call stack. The setter then finishes its current
// stretch and is dropped at its next await.
TEST_F(TaskCancellationTest, RoutineResumedInlineCancelsTheRoutineThatResumedIt) {
    CompletionSource<> go;
    CancellationScope first, second;
    auto setter = [&]() -> Task<> {
        Probe p(live);
        co_await NextFrame();
        go.SetResult();  // resumes the listener right here
        resumed.push_back("setter continues");
        co_await NextFrame();
        resumed.push_back("setter resumed");
    };
    auto listener = [&]() -> Task<> {
        Probe p(live);
        co_await go;
        resumed.push_back("listener");
        first.Cancel();
    };
    first.Run(setter());
    // The listener sits in a second scope, so cancelling the first one hits the setter alone.
    second.Run(listener());
    FrameDriver::Frames(3, 0.1f);
    EXPECT_EQ(resumed, (std::vector<std::string>{"listener", "setter continues"}));
    EXPECT_EQ(live, 0);
}

TEST_F(TaskCancellationTest, PredicateCancellingItsOwnScope) {
    CancellationScope scope;
    int polls = 0;
    auto routine = [&]() -> Task<> {
        Probe p(live);
        co_await WaitUntil([&] {
            // Each routine polls once when it begins waiting, which makes 2. The third poll is the
            // first routine's in frame 1, and it cancels both.
            if (++polls == 3) scope.Cancel();  // from inside the first poll of a frame
            // The predicate returns true in the same call that cancels. The cancel wins, and the
            // routine does not go on.
            return polls >= 3;
        });
        resumed.push_back("after wait");
    };
    scope.Run(routine());
    scope.Run(routine());  // polled after the first one in the same pass
    FrameDriver::Frames(3, 0.1f);
    EXPECT_TRUE(resumed.empty());
    EXPECT_EQ(live, 0);
    EXPECT_EQ(polls, 3);  // the second routine, cancelled, is not polled any more
    EXPECT_EQ(Routines::PendingWaitCount(), 0u);
}

TEST_F(TaskCancellationTest, CancelledScopeAbandonsNewRoutinesAfterTheirStart) {
    CancellationScope scope;
    scope.Cancel();
    auto routine = [&]() -> Task<> {
        Probe p(live);
        resumed.push_back("start");
        co_await NextFrame();
        resumed.push_back("resumed");
    };
    // A routine runs up to its first suspension when it is called, before Run receives it. That is
    // why "start" is logged even though the scope then drops the frame.
    scope.Run(routine());
    EXPECT_EQ(live, 0);
    EXPECT_EQ(scope.Count(), 0u);
    FrameDriver::Frames(2, 0.1f);
    EXPECT_EQ(resumed, (std::vector<std::string>{"start"}));

    // Renewing makes the scope accept routines again; the one dropped earlier does not come back.
    scope.Renew();
    EXPECT_FALSE(scope.IsCancelled());
    resumed.clear();
    scope.Run(routine());
    FrameDriver::Frames(2, 0.1f);
    EXPECT_EQ(resumed, (std::vector<std::string>{"start", "resumed"}));
}

TEST_F(TaskCancellationTest, CompletedRoutinesLeaveTheScope) {
    CancellationScope scope;
    auto routine = [&](int frames) -> Task<> {
        for (int i = 0; i < frames; ++i) co_await NextFrame();
    };
    scope.Run(routine(0));
    scope.Run(routine(1));
    scope.Run(routine(3));
    // routine(0) has no await and is finished before Run receives it, so just the other two count.
    // One frame later routine(1) leaves, and two more frames finish routine(3).
    EXPECT_EQ(scope.Count(), 2u);
    FrameDriver::Step(0.1f);
    EXPECT_EQ(scope.Count(), 1u);
    FrameDriver::Frames(2, 0.1f);
    EXPECT_EQ(scope.Count(), 0u);
}

TEST_F(TaskCancellationTest, ResetAbandonsScopedRoutinesButKeepsScopesUsable) {
    CancellationScope scope;
    auto routine = [&]() -> Task<> {
        Probe p(live);
        co_await NextFrame();
        resumed.push_back("ran");
    };
    scope.Run(routine());
    // A reset frees the scope's routines but does not mark the scope as cancelled, so it can be
    // used again without Renew().
    Routines::Reset();
    EXPECT_EQ(live, 0);
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_FALSE(scope.IsCancelled());
    scope.Run(routine());
    FrameDriver::Step(0.1f);
    EXPECT_EQ(resumed, (std::vector<std::string>{"ran"}));
}

TEST_F(TaskCancellationTest, DroppingATaskAwaitedElsewhereLeavesTheAwaiterSuspended) {
    auto slow = []() -> Task<int> {
        co_await Delay(1);
        co_return 1;
    };
    // The task is held outside the waiter, which awaits it by reference. Ownership stays here, so
    // the task can be dropped while someone waits on it.
    auto held = std::make_unique<Task<int>>(slow());
    auto waiter = [&]() -> Task<> {
        Probe p(live);
        co_await *held;
        resumed.push_back("waiter");
    };
    CancellationScope scope;
    scope.Run(waiter());
    FrameDriver::Step(0.1f);
    held.reset();  // the awaited routine is abandoned: the waiter never resumes
    // Twenty frames of 0.1 make 2 seconds, past the 1 second delay of the dropped task.
    FrameDriver::Frames(20, 0.1f);
    EXPECT_TRUE(resumed.empty());
    EXPECT_EQ(live, 1);
    // The waiter's frame belongs to the scope, so it stays suspended until the scope is cancelled.
    scope.Cancel();
    EXPECT_EQ(live, 0);
}

}  // namespace
