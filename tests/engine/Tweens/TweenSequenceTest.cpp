/*
 * Drives TweenSequence in fixed time steps with FrameDriver and checks which callbacks ran, in
 * which frame and order, and which values were set. Callbacks write "name@frame" into the
 * fixture's log, so one vector comparison covers timing and order together. Items are added before
 * a sequence starts; from then on the sequence moves, completes and ends them. Tweens, time and
 * routines are global state, which the fixture resets around a test.
 */
#include "engine/Tweens/TweenSequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Platform/Log.h"
#include "engine/Core/Object.h"
#include "engine/Routines/Routines.h"
#include "engine/Core/Time.h"
#include "engine/Tweens/Tweens.h"
#include "engine/support/FrameDriver.h"

using namespace engine;
using engine::test::FrameDriver;

namespace {

// A bare Object whose lifetime a test can end at a chosen moment, for LinkTo.
struct Dummy : Object {};

class TweenSequenceTest : public ::testing::Test {
protected:
    // Frame numbers in the log count from this reset, so the first step is frame 1. The log
    // callback captures this and must be unsubscribed before the fixture goes away.
    void SetUp() override {
        Time::Loop::Reset();
        Tweens::KillAll();
        Routines::Reset();
        // Before :: only types and namespaces are looked up, so this reaches the engine's Log
        // although the fixture has a method of that name.
        m_token = Log::Subscribe([this](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Error || type == LogType::Warning) errors.push_back(text);
        });
    }
    void TearDown() override {
        Tweens::KillAll();
        Routines::Reset();
        Log::Unsubscribe(m_token);
    }
    // A linear tween of `value` to `end` that logs "<name>" when it completes.
    Tween Named(float& value, float end, float duration, std::string name) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { Log(name); });
    }
    std::function<void()> Mark(std::string name) {
        return [this, name] { Log(name); };
    }
    void Log(const std::string& name) { log.push_back(name + "@" + std::to_string(Time::FrameCount())); }

    std::vector<std::string> log;
    std::vector<std::string> errors;
    int m_token = 0;
};

TEST_F(TweenSequenceTest, TimelinePlacesItemsWhereTheyWereAdded) {
    float a = 0, b = 0, c = 0, d = 0;
    // a: 0-1, b: 0-0.5 (join), cb1 at 1, interval to 1.5, c: 1.5-2.5, d: 0.25-0.75 (insert), cb2 at 2
    TweenSequence seq = Tweens::Sequence();
    seq.Append(Named(a, 1, 1, "a"))
        .Join(Named(b, 1, 0.5f, "b"))
        .AppendCallback(Mark("cb1"))
        .AppendInterval(0.5f)
        .Append(Named(c, 1, 1, "c"))
        .Insert(0.25f, Named(d, 1, 0.5f, "d"))
        .InsertCallback(2, Mark("cb2"));
    seq.OnComplete(Mark("seq"));
    // The insert at 0.25 and the callback at 2 lie inside the timeline and do not lengthen it: 1 +
    // 0.5 + 1 = 2.5.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);

    FrameDriver::Frames(4, 0.25f);  // t = 1.0
    EXPECT_EQ(a, 1);
    EXPECT_FLOAT_EQ(d, 1);
    EXPECT_EQ(c, 0);
    FrameDriver::Frames(4, 0.25f);  // t = 2.0
    EXPECT_FLOAT_EQ(c, 0.5f);
    FrameDriver::Frames(4, 0.25f);
    // With 0.25 s frames, time divided by 0.25 gives the frame: b ends at 0.5 in frame 2, c at 2.5
    // in frame 10. a ends and cb1 fires at the same time, in the order they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"b@2", "d@3", "a@4", "cb1@4", "cb2@8", "c@10", "seq@10"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(errors.empty());
}

TEST_F(TweenSequenceTest, OneBigStepPlaysItemsInTimelineOrder) {
    float x = 0;
    TweenSequence seq = Tweens::Sequence();
    seq.AppendCallback(Mark("start"))
        .Append(Named(x, 10, 1, "up"))
        .AppendCallback(Mark("middle"))
        .Append(Named(x, 4, 1, "down"))  // starts from where "up" ended
        .AppendCallback(Mark("end"));
    std::vector<float> seen;
    float y = 0;
    TweenSequence probe = Tweens::Sequence();
    probe.Append(Tweens::To([&] { return y; }, [&](float v) { y = v; seen.push_back(x); }, 1, 1));
    // One step crosses the end of "up" and the callback at 1 s, then carries the remaining 0.5 s
    // into "down", whose start value must be read only then: 10, not 0.
    FrameDriver::Step(1.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "up@1", "middle@1"}));
    EXPECT_FLOAT_EQ(x, 7);  // halfway from 10 to 4
    FrameDriver::Step(5);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(log.back(), "end@2");
}

TEST_F(TweenSequenceTest, RestartLoopsRewindAndRunCallbacksEachLoop) {
    float x = 0;
    std::vector<float> values;
    TweenSequence seq = Tweens::Sequence();
    seq.AppendCallback(Mark("cb"))
        .Append(Tweens::To([&] { return x; }, [&](float v) { x = v; values.push_back(v); }, 1, 1).SetEase(Ease::Linear));
    seq.SetLoops(2).OnComplete(Mark("done"));
    FrameDriver::Frames(6, 0.5f);
    // Frame 2 reaches the end at 1 and starts the second loop in the same frame, which is why the
    // log has cb@2 and the values show 1 followed by 0.
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1, 0, 0.5f, 1}));  // the rewind sets the start
    EXPECT_EQ(log, (std::vector<std::string>{"cb@1", "cb@2", "done@4"}));
}

TEST_F(TweenSequenceTest, YoyoLoopsPlayBackwards) {
    float x = 0;
    std::vector<float> values;
    TweenSequence seq = Tweens::Sequence();
    seq.Append(Tweens::To([&] { return x; }, [&](float v) { x = v; values.push_back(v); }, 1, 1).SetEase(Ease::Linear))
        .AppendCallback(Mark("at end"));
    seq.SetLoops(2, LoopType::Yoyo);
    FrameDriver::Frames(5, 0.5f);
    EXPECT_EQ(values, (std::vector<float>{0.5f, 1, 0.5f, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"at end@2"}));  // callbacks run moving forward only
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, KillWithAndWithoutComplete) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        // SetUp runs once for the whole test, so the second round has to reset the frame count and
        // the log itself.
        Time::Loop::Reset();
        log.clear();
        float a = 0, b = 0;
        TweenSequence seq = Tweens::Sequence();
        seq.Append(Named(a, 1, 1, "a")).AppendCallback(Mark("cb")).Append(Named(b, 1, 1, "b"));
        seq.OnComplete(Mark("seq"));
        FrameDriver::Step(0.5f);
        seq.Kill(complete);
        FrameDriver::Frames(5, 0.5f);
        if (complete) {
            // Kill(true) runs the rest of the timeline at once: the entries carry frame 1 and keep
            // timeline order.
            EXPECT_EQ(log, (std::vector<std::string>{"a@1", "cb@1", "b@1", "seq@1"}));
            EXPECT_EQ(b, 1);
        } else {
            EXPECT_TRUE(log.empty());
            EXPECT_FLOAT_EQ(a, 0.5f);
            EXPECT_EQ(b, 0);
        }
    }
}

TEST_F(TweenSequenceTest, ItemsInsideASequenceCannotBeKilledAlone) {
    float a = 0;
    Tween inner = Named(a, 1, 1, "a");
    TweenSequence seq = Tweens::Sequence();
    seq.Append(inner);
    inner.Kill();
    EXPECT_TRUE(inner.IsActive());
    EXPECT_EQ(errors.size(), 1u);  // a warning
    // The sequence counts as one active tween; the item inside it is not counted separately.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    seq.Kill();
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(TweenSequenceTest, RejectedAdditions) {
    float a = 0, b = 0;
    Tween playing = Named(a, 1, 1, "a");
    FrameDriver::Step(0.25f);
    TweenSequence seq = Tweens::Sequence();
    seq.Append(playing);  // already playing on its own
    Tween fresh = Named(b, 1, 1, "b");
    seq.Append(fresh);
    TweenSequence other = Tweens::Sequence();
    other.Append(fresh);  // already inside a sequence
    seq.Append(seq);      // itself
    seq.Append(Tween());  // nothing
    FrameDriver::Step(0.25f);
    seq.AppendInterval(3);  // after the start
    // Five refusals log one message each: the playing tween, fresh in a second sequence, the
    // sequence in itself, the empty handle and the late interval. Only fresh got in, so the
    // duration is 1.
    EXPECT_EQ(errors.size(), 5u);
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
}

TEST_F(TweenSequenceTest, NestedSequence) {
    float a = 0, b = 0;
    TweenSequence inner = Tweens::Sequence();
    inner.Append(Named(a, 1, 1, "a")).AppendCallback(Mark("inner cb"));
    TweenSequence outer = Tweens::Sequence();
    outer.AppendInterval(0.5f).Append(inner).Append(Named(b, 1, 0.5f, "b"));
    outer.OnComplete(Mark("outer"));
    EXPECT_FLOAT_EQ(outer.Duration(), 2);
    FrameDriver::Frames(8, 0.25f);
    // The inner sequence starts at 0.5, so a ends at 1.5 in frame 6, and b at 2 in frame 8.
    EXPECT_EQ(log, (std::vector<std::string>{"a@6", "inner cb@6", "b@8", "outer@8"}));
}

TEST_F(TweenSequenceTest, ItemWhoseTargetDiesStopsQuietlyWhileTheSequencePlaysOn) {
    auto target = std::make_unique<Dummy>();
    float a = 0, b = 0;
    TweenSequence seq = Tweens::Sequence();
    seq.Append(Named(a, 1, 1, "a").LinkTo(*target)).Join(Named(b, 1, 1, "b"));
    FrameDriver::Step(0.5f);
    target.reset();
    FrameDriver::Frames(2, 0.5f);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"b@2"}));
}

TEST_F(TweenSequenceTest, SequenceOwnLifeTokenEndsItQuietly) {
    auto owner = std::make_unique<Dummy>();
    float a = 0;
    TweenSequence seq = Tweens::Sequence();
    seq.Append(Named(a, 1, 1, "a")).AppendCallback(Mark("cb"));
    seq.LinkTo(*owner).OnComplete(Mark("seq"));
    FrameDriver::Step(0.5f);
    // Ending the sequence stops its items too: a stays at 0.5 and no callback runs.
    owner.reset();
    FrameDriver::Frames(3, 0.5f);
    EXPECT_TRUE(log.empty());
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenSequenceTest, SequenceIsATween) {
    float a = 0;
    TweenSequence seq = Tweens::Sequence();
    seq.Append(Named(a, 1, 1, "a"));
    seq.SetDelay(0.5f).SetUpdate(true).SetTarget(&a).OnComplete(Mark("seq"));
    bool completed = false;
    // The coroutine reads its captures through the lambda object, so wait must stay in scope until
    // it has finished.
    auto wait = [&]() -> Task<> { completed = co_await seq.AwaitCompletion(); };
    Task<> waiter = wait();
    Time::SetTimeScale(0);
    FrameDriver::Frames(2, 0.25f);  // the delay
    EXPECT_EQ(a, 0);
    FrameDriver::Frames(4, 0.25f);
    Time::SetTimeScale(1);
    EXPECT_TRUE(completed);
    // SetUpdate(true) ignores the zero time scale: two frames of delay and four of playing put the
    // end in frame 6.
    EXPECT_EQ(log, (std::vector<std::string>{"a@6", "seq@6"}));
    EXPECT_FALSE(Tweens::IsTweening(&a));
}

}  // namespace

namespace {

TEST_F(TweenSequenceTest, SlotsOfAKilledSequenceAreFreedOnce) {
    for (int round = 0; round < 3; ++round) {
        float a = 0;
        TweenSequence seq = Tweens::Sequence();
        seq.Append(Named(a, 1, 1, "a")).Append(Named(a, 2, 1, "b"));
        seq.Kill();  // before any update: the sequence and its items go together
        FrameDriver::Step(0.25f);
    }
    // Fresh tweens must each get a slot of their own.
    std::vector<float> values(6, 0);
    std::vector<Tween> tweens;
    for (int i = 0; i < 6; ++i)
        tweens.push_back(Tweens::FromTo([&values, i](float v) { values[i] = v; }, 0, static_cast<float>(i + 1), 1));
    // A slot released twice would be handed to two tweens, so the six handles must differ pairwise
    // and each setter must reach its own end value.
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j) EXPECT_FALSE(tweens[i] == tweens[j]);
    FrameDriver::Frames(5, 0.25f);
    EXPECT_EQ(values, (std::vector<float>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
