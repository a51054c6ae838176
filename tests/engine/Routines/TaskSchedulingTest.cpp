// When and in which order routines resume from the scheduler's waits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Platform/Log.h"
#include "engine/Routines/Routines.h"
#include "engine/Routines/Task.h"
#include "engine/Core/Time.h"
#include "engine/support/FrameDriver.h"

using namespace engine;
using engine::test::FrameDriver;

namespace {

class TaskSchedulingTest : public ::testing::Test {
protected:
    // Time and the scheduler are static, so both are reset before and after each test. The tests
    // rely on frame counts starting from 0 and on no foreign waits being pending.
    void SetUp() override {
        Time::Loop::Reset();
        Routines::Reset();
    }
    void TearDown() override {
        Routines::Reset();
        Time::Loop::Reset();
    }
};

// A log entry made of a label and the frame in which it was written, so a comparison checks order
// and timing together.
struct Event {
    std::string name;
    int64_t frame;
    bool operator==(const Event&) const = default;
};
// Lets gtest print entries readably when a comparison fails, for example 0.1@1.
std::ostream& operator<<(std::ostream& os, const Event& e) { return os << e.name << "@" << e.frame; }

std::vector<std::string> Names(const std::vector<Event>& events) {
    std::vector<std::string> out;
    for (auto& e : events) out.push_back(e.name);
    return out;
}

// The delay and the name are copied into the coroutine frame. The log is a reference, so it must
// outlive the routine.
Task<> DelayThenLog(float seconds, std::string name, std::vector<Event>& log) {
    co_await Delay(seconds);
    log.push_back({std::move(name), Time::FrameCount()});
}

TEST_F(TaskSchedulingTest, DelaysResumeInDueOrderThenWaitOrder) {
    struct Case {
        const char* name;
        std::vector<float> delays;
        float dt;
        std::vector<std::string> order;
    };
    // With a step of 1.0 all the delays fall due in a single frame, yet they still resume by due
    // time. In the last case b and d (0.1) come before a and c (0.2), and each pair keeps its
    // start order.
    const Case cases[] = {
        {"one per frame", {0.3f, 0.1f, 0.2f}, 0.05f, {"0.1", "0.2", "0.3"}},
        {"all due in one frame", {0.3f, 0.1f, 0.2f}, 1.0f, {"0.1", "0.2", "0.3"}},
        {"equal delays keep start order", {0.2f, 0.2f, 0.2f}, 0.05f, {"a", "b", "c"}},
        {"equal and unequal", {0.2f, 0.1f, 0.2f, 0.1f}, 1.0f, {"b", "d", "a", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Loop::Reset();
        Routines::Reset();
        std::vector<Event> log;
        bool byLetter = c.order.front().size() == 1;
        for (size_t i = 0; i < c.delays.size(); ++i) {
            // Names come either from the position (index 1 gives "b") or from the delay:
            // to_string(0.3f) is "0.300000", cut to "0.3".
            std::string name = byLetter ? std::string(1, static_cast<char>('a' + i)) : std::to_string(c.delays[i]).substr(0, 3);
            Fire(DelayThenLog(c.delays[i], name, log));
        }
        FrameDriver::Frames(10, c.dt);
        EXPECT_EQ(Names(log), c.order);
    }
}

TEST_F(TaskSchedulingTest, DelayResumesInTheFirstFrameReachingItsTime) {
    std::vector<Event> log;
    Fire(DelayThenLog(0.3f, "0.3", log));
    Fire(DelayThenLog(0.1f, "0.1", log));
    // The delay must end in frame 3. Rounding in the summed time must not push it into frame 4.
    FrameDriver::Frames(4, 0.1f);  // float steps of 0.1 land just around 0.3
    EXPECT_EQ(log, (std::vector<Event>{{"0.1", 1}, {"0.3", 3}}));
}

// A zero delay does not continue at once: it costs one frame even when awaited during the Update
// pass. A negative delay is treated the same way, so the three awaits end in frames 1, 2 and 3.
TEST_F(TaskSchedulingTest, ZeroDelayWaitsOneFrame) {
    std::vector<Event> log;
    auto body = [&]() -> Task<> {
        co_await Delay(0);
        log.push_back({"first", Time::FrameCount()});
        co_await Delay(0);  // awaited inside the Update pass
        log.push_back({"second", Time::FrameCount()});
        co_await DelayMs(-5);
        log.push_back({"third", Time::FrameCount()});
    };
    Fire(body());
    FrameDriver::Frames(4, 0.1f);
    EXPECT_EQ(log, (std::vector<Event>{{"first", 1}, {"second", 2}, {"third", 3}}));
}

TEST_F(TaskSchedulingTest, DelayMsCountsMilliseconds) {
    std::vector<Event> log;
    auto body = [&]() -> Task<> {
        co_await DelayMs(250);
        log.push_back({"done", Time::FrameCount()});
    };
    Fire(body());
    // At 50 ms per frame, 250 ms are reached in frame 5.
    FrameDriver::Frames(10, 0.05f);
    EXPECT_EQ(log, (std::vector<Event>{{"done", 5}}));
}

TEST_F(TaskSchedulingTest, TimeScaleZeroStopsDelayButNotDelayUnscaled) {
    std::vector<Event> log;
    auto scaled = [&]() -> Task<> {
        co_await Delay(0.2f);
        log.push_back({"scaled", Time::FrameCount()});
    };
    auto unscaled = [&]() -> Task<> {
        co_await DelayUnscaled(0.2f);
        log.push_back({"unscaled", Time::FrameCount()});
    };
    Fire(scaled());
    Fire(unscaled());
    // The scale changes after both waits began, so it is applied as time passes and not when the
    // wait is made. Five frames add 0.5 of unscaled time but no scaled time.
    Time::SetTimeScale(0);
    FrameDriver::Frames(5, 0.1f);
    EXPECT_EQ(log, (std::vector<Event>{{"unscaled", 2}}));
    // At double speed one frame of 0.1 adds 0.2 of scaled time, just enough to end the delay in
    // frame 6.
    Time::SetTimeScale(2);
    FrameDriver::Frames(1, 0.1f);
    EXPECT_EQ(log, (std::vector<Event>{{"unscaled", 2}, {"scaled", 6}}));
}

TEST_F(TaskSchedulingTest, NextFrameResumesInItsPhaseOfTheNextFrame) {
    // Listed from last to first, so the expected log can come from the order of the phases and not
    // from the order in which the waits began.
    const FramePhase phases[] = {FramePhase::EndOfFrame, FramePhase::Tweens, FramePhase::LateUpdate,
                                 FramePhase::Update, FramePhase::PhysicsStep, FramePhase::Input};
    std::vector<Event> log;
    auto wait = [&](FramePhase phase, std::string name) -> Task<> {
        co_await NextFrame(phase);
        log.push_back({name, Time::FrameCount()});
    };
    const char* names[] = {"EndOfFrame", "Tweens", "LateUpdate", "Update", "PhysicsStep", "Input"};
    for (int i = 0; i < 6; ++i) Fire(wait(phases[i], names[i]));
    // A step of 0.05 is long enough to include physics steps; a frame without one would not resume
    // the PhysicsStep waiter.
    FrameDriver::Frames(2, 0.05f);
    EXPECT_EQ(log, (std::vector<Event>{{"Input", 1},
                                       {"PhysicsStep", 1},
                                       {"Update", 1},
                                       {"LateUpdate", 1},
                                       {"Tweens", 1},
                                       {"EndOfFrame", 1}}));
}

TEST_F(TaskSchedulingTest, NextFrameFromInsideAPhaseSkipsTheRestOfThisFrame) {
    struct Case {
        FramePhase then;
        int64_t frame;  // frame of the second resumption
    };
    // LateUpdate and EndOfFrame are still ahead in frame 1 when the second wait begins, yet it
    // resumes in frame 2. NextFrame means another frame, whatever the phase.
    const Case cases[] = {
        {FramePhase::Update, 2}, {FramePhase::LateUpdate, 2}, {FramePhase::Input, 2}, {FramePhase::EndOfFrame, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.then));
        Time::Loop::Reset();
        Routines::Reset();
        std::vector<int64_t> frames;
        auto body = [&]() -> Task<> {
            co_await NextFrame(FramePhase::Update);  // now inside frame 1's Update pass
            frames.push_back(Time::FrameCount());
            co_await NextFrame(c.then);
            frames.push_back(Time::FrameCount());
        };
        Fire(body());
        FrameDriver::Frames(3, 0.1f);
        EXPECT_EQ(frames, (std::vector<int64_t>{1, c.frame}));
    }
}

TEST_F(TaskSchedulingTest, EndOfFrameIsThisFramesEndUnlessAlreadyThere) {
    std::vector<Event> log;
    auto body = [&]() -> Task<> {
        co_await NextFrame(FramePhase::Update);
        // Unlike NextFrame(FramePhase::EndOfFrame), this wait can finish within the current frame.
        co_await EndOfFrame();  // from Update: the end of this frame
        log.push_back({"end", Time::FrameCount()});
        co_await EndOfFrame();  // from the end of the frame: the next one's end
        log.push_back({"next end", Time::FrameCount()});
    };
    Fire(body());
    FrameDriver::Frames(3, 0.1f);
    EXPECT_EQ(log, (std::vector<Event>{{"end", 1}, {"next end", 2}}));
}

TEST_F(TaskSchedulingTest, PhysicsStepWaitResumesOncePerStep) {
    std::vector<double> stepTimes;
    auto body = [&]() -> Task<> {
        for (int i = 0; i < 5; ++i) {
            co_await NextFrame(FramePhase::PhysicsStep);
            // EXPECT is used here because the ASSERT macros contain a plain return, which a
            // coroutine does not allow.
            EXPECT_TRUE(Time::InPhysicsStep());
            stepTimes.push_back(Time::FixedTime());
        }
    };
    Fire(body());
    // With steps of 0.02, the first 0.05 covers two and leaves 0.01 over. The later 0.05 makes
    // that 0.06, enough for three more.
    FrameDriver::Step(0.05f);  // two steps
    ASSERT_EQ(stepTimes.size(), 2u);
    // A frame without a physics step leaves the waiter suspended instead of resuming it anyway.
    FrameDriver::Step(0.0f);  // no step
    EXPECT_EQ(stepTimes.size(), 2u);
    FrameDriver::Step(0.05f);  // three steps (0.06, 0.08, 0.10)
    ASSERT_EQ(stepTimes.size(), 5u);
    for (size_t i = 0; i < stepTimes.size(); ++i) EXPECT_NEAR(stepTimes[i], 0.02 * (i + 1), 1e-6);
}

TEST_F(TaskSchedulingTest, UpdatePhaseOrderAcrossWaitKinds) {
    std::vector<std::string> log;
    auto until = [&]() -> Task<> {
        // False in frame 0, so the routine really suspends and is polled again during the next
        // frame.
        co_await WaitUntil([&] { return Time::FrameCount() >= 1; });
        log.push_back("until");
    };
    auto unscaled = [&]() -> Task<> {
        co_await DelayUnscaled(0.01f);
        log.push_back("unscaled");
    };
    auto scaled = [&]() -> Task<> {
        co_await Delay(0.01f);
        log.push_back("delay");
    };
    auto next = [&]() -> Task<> {
        co_await NextFrame();
        log.push_back("next");
    };
    // Fired in the exact reverse of the expected order, which shows that the kind of wait decides
    // within the Update phase and not the start order.
    Fire(until());
    Fire(unscaled());
    Fire(scaled());
    Fire(next());
    FrameDriver::Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"next", "delay", "unscaled", "until"}));
}

TEST_F(TaskSchedulingTest, WaitUntilPollsOncePerFrame) {
    int polls = 0;
    bool open = false;
    bool done = false;
    auto body = [&]() -> Task<> {
        co_await WaitUntil([&] {
            ++polls;
            return open;
        });
        done = true;
    };
    Fire(body());
    EXPECT_EQ(polls, 1);  // looked at once when awaited
    FrameDriver::Frames(3, 0.1f);
    // One poll when the wait began plus one for each of the three frames.
    EXPECT_EQ(polls, 4);
    EXPECT_FALSE(done);
    open = true;
    FrameDriver::Step(0.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(polls, 5);
    FrameDriver::Step(0.1f);
    // Once the predicate has returned true, the wait is gone and the count stops.
    EXPECT_EQ(polls, 5);
}

TEST_F(TaskSchedulingTest, WaitUntilContinuesAtOnceWhenTrue) {
    bool done = false;
    auto body = [&]() -> Task<> {
        // A predicate that is already true does not suspend, so the whole routine finishes inside
        // the call that creates it.
        co_await WaitUntil([] { return true; });
        done = true;
    };
    Task<> t = body();
    EXPECT_TRUE(done);
    EXPECT_TRUE(t.IsDone());
}

TEST_F(TaskSchedulingTest, WaitUntilPredicateExceptionReachesTheRoutine) {
    int frame = 0;
    std::string caught;
    auto body = [&]() -> Task<> {
        try {
            co_await WaitUntil([&]() -> bool {
                // Polls in earlier frames return false. The one in frame 2 throws, and the
                // exception comes out of the co_await, where the routine's own handler can catch
                // it.
                if (Time::FrameCount() == 2) throw std::runtime_error("bad predicate");
                return false;
            });
        } catch (const std::runtime_error& e) {
            caught = e.what();
            frame = static_cast<int>(Time::FrameCount());
        }
    };
    Task<> t = body();
    FrameDriver::Frames(3, 0.1f);
    EXPECT_EQ(caught, "bad predicate");
    EXPECT_EQ(frame, 2);
}

TEST_F(TaskSchedulingTest, ResetDropsEveryPendingWait) {
    int resumed = 0;
    auto body = [&]() -> Task<> {
        co_await Delay(0.1f);
        ++resumed;
    };
    Fire(body());
    Task<> held = body();
    auto never = [&]() -> Task<> {
        co_await WaitUntil([] { return false; });
        ++resumed;
    };
    Task<> held2 = never();
    // One fired routine and two tasks held here each have one pending wait.
    EXPECT_EQ(Routines::PendingWaitCount(), 3u);
    Routines::Reset();
    EXPECT_EQ(Routines::PendingWaitCount(), 0u);
    EXPECT_EQ(Routines::FiredCount(), 0u);
    FrameDriver::Frames(5, 0.1f);
    EXPECT_EQ(resumed, 0);
    // Dropping a wait does not count as completing, so the held task stays unfinished for good.
    EXPECT_FALSE(held.IsDone());
}

TEST_F(TaskSchedulingTest, ResetFromInsideARoutineIsRefused) {
    std::vector<std::string> errors;
    // This fixture collects no errors itself, so the test subscribes to the log and keeps just the
    // error entries.
    int token = Log::Subscribe([&](const std::string& text, const std::string&, LogType type) {
        if (type == LogType::Error) errors.push_back(text);
    });
    int after = 0;
    auto body = [&]() -> Task<> {
        co_await NextFrame();
        // A reset while a routine is executing is refused with one logged error. The routine and
        // its later waits go on as usual, so after reaches 2.
        Routines::Reset();
        ++after;
        co_await NextFrame();
        ++after;
    };
    Fire(body());
    FrameDriver::Frames(2, 0.1f);
    // The callback refers to the local errors vector, so it has to be removed before that vector
    // goes out of scope.
    Log::Unsubscribe(token);
    EXPECT_EQ(after, 2);
    ASSERT_EQ(errors.size(), 1u);
}

TEST_F(TaskSchedulingTest, RunningRoutinesAddNoWaitsBeyondTheirOwn) {
    int frames = 0;
    auto body = [&]() -> Task<> {
        // The loop has no end, so the routine is still waiting when the test finishes; the reset
        // in TearDown drops it.
        for (;;) {
            co_await NextFrame();
            ++frames;
        }
    };
    Fire(body());
    FrameDriver::Frames(100, 0.01f);
    EXPECT_EQ(frames, 100);
    // Each resumption uses up its wait before the next one is added, so 100 frames still leave a
    // single pending entry.
    EXPECT_EQ(Routines::PendingWaitCount(), 1u);
}

}  // namespace
