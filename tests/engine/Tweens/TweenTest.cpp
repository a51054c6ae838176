/*
 * Checks single tweens: easing, delay, loops, callbacks, kills, awaiting, time scale, and how
 * handles behave after a tween has ended. Many tests start a tween through Track(), which moves
 * the fixture's x and records each value set, then step time by hand with FrameDriver and compare.
 * Steps such as 0.25 and 0.5 are exact in binary, so many comparisons can be exact too. Tweens,
 * time and the log are shared by the process, so the fixture clears or detaches them around a
 * test, and tests that loop over a Case table reset time and x themselves.
 */
#include "engine/Tweens/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Platform/Log.h"
#include "engine/Core/Object.h"
#include "engine/Routines/Routines.h"
#include "engine/Core/Time.h"
#include "engine/support/FrameDriver.h"

using namespace engine;
using engine::test::FrameDriver;

namespace {

// Gives LinkTo an Object that a test can destroy at will.
struct Dummy : Object {};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Loop::Reset();
        Tweens::KillAll();
        Routines::Reset();
        m_token = Log::Subscribe([this](const std::string& text, const std::string&, LogType type) {
            if (type == LogType::Error || type == LogType::Warning) errors.push_back(text);
        });
    }
    // Tweens left over may hold callbacks into the fixture, and the log callback does as well, so
    // both are removed before it is destroyed.
    void TearDown() override {
        Tweens::KillAll();
        Routines::Reset();
        Log::Unsubscribe(m_token);
        // Some tests end with a time scale of 2 or 0.5, which must not carry over to tests run
        // later.
        Time::SetTimeScale(1);
    }
    // A float tween of x from 0 to 10 over `duration`, recording every value set.
    Tween Track(float duration, float end = 10) {
        // x is read when the tween starts, not here, so a test may still change it during a delay.
        return Tweens::To([this] { return x; },
                          [this](float v) {
                              x = v;
                              values.push_back(v);
                          },
                          end, duration);
    }
    float x = 0;
    std::vector<float> values;
    std::vector<std::string> errors;
    int m_token = 0;
};

TEST_F(TweenTest, ValueAtHalfTimeFollowsTheEase) {
    struct Case {
        Ease ease;
        float half;
    };
    // Fractions at half time: InQuad is 0.5 * 0.5 = 0.25, OutQuad 1 - 0.25 = 0.75. OutBack gives 1
    // - 2.70158 * 0.125 + 1.70158 * 0.25 = 1.0876975, above the end, and InBack mirrors it: 1 -
    // 1.0876975 = -0.0876975. OutElastic gives 1 + 2^-5 * 0.5 = 1.015625.
    const Case cases[] = {
        {Ease::Linear, 0.5f},     {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},  {Ease::InCubic, 0.125f},     {Ease::OutCubic, 0.875f},
        {Ease::InSine, 1 - std::cos(kPi / 4)}, {Ease::OutSine, std::sin(kPi / 4)},
        {Ease::InOutSine, 0.5f},  {Ease::OutBack, 1.0876975f}, {Ease::InBack, -0.0876975f},
        {Ease::InOutBack, 0.5f},  {Ease::OutElastic, 1.015625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        Time::Loop::Reset();
        x = 0;
        Track(1).SetEase(c.ease);
        FrameDriver::Frames(2, 0.25f);
        EXPECT_NEAR(x, 10 * c.half, 1e-4f);
        FrameDriver::Frames(2, 0.25f);
        EXPECT_EQ(x, 10.0f);
    }
}

TEST_F(TweenTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on OutElastic being the last enumerator; an ease declared after it would not be
    // covered.
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 0), 0.0f) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 1), 1.0f) << e;
        // Times outside 0 to 1 are clamped: -3 acts as 0 and 7 as 1, also for eases that overshoot
        // in between.
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), -3), 0.0f) << e;
        EXPECT_EQ(EaseValue(static_cast<Ease>(e), 7), 1.0f) << e;
    }
}

TEST_F(TweenTest, OvershootingEasesPassOneAndElasticSettlesThere) {
    float backPeak = 0, elasticPeak = 0, elasticLow = 2;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100;
        backPeak = std::max(backPeak, EaseValue(Ease::OutBack, t));
        elasticPeak = std::max(elasticPeak, EaseValue(Ease::OutElastic, t));
        // Skips the climb from 0, which is below 1 anyway; only a dip after the first swing
        // counts.
        if (t > 0.2f) elasticLow = std::min(elasticLow, EaseValue(Ease::OutElastic, t));
        // The swing shrinks as 2^(-10t): from 0.7 on it is at most 0.0078, within the 0.01
        // allowed.
        if (t >= 0.7f) {
            EXPECT_NEAR(EaseValue(Ease::OutElastic, t), 1, 0.01f) << t;
        }
    }
    EXPECT_NEAR(backPeak, 1.1f, 0.01f);  // out-back's classic 10 % overshoot
    EXPECT_GT(elasticPeak, 1.3f);        // the first swing goes well past the end ...
    EXPECT_LT(elasticLow, 1.0f);         // ... and back below it
}

TEST_F(TweenTest, EasesAreKnownByName) {
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        const Ease ease = static_cast<Ease>(e);
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease) << e;
    }
    EXPECT_EQ(EaseFromName("OutElastic"), Ease::OutElastic);
    EXPECT_EQ(EaseFromName("InOutSine"), Ease::InOutSine);
    // The lookup wants the exact full name: case, prefix and a trailing space matter.
    for (const char* unknown : {"", "outelastic", "Elastic", "OutElastic "}) EXPECT_FALSE(EaseFromName(unknown)) << unknown;
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Track(1);
    FrameDriver::Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(x, 7.5f);
}

TEST_F(TweenTest, DelayThenStartValueCapturedWhenStarting) {
    Track(1).SetDelay(0.5f).SetEase(Ease::Linear);
    FrameDriver::Step(0.25f);
    EXPECT_TRUE(values.empty());
    x = 4;  // changed during the delay: the tween starts from here
    FrameDriver::Step(0.25f);
    // The second step uses up the delay exactly, leaving 0 s of play, so the setter receives the
    // start value 4. Half a second later x is 4 + 6 * 0.5 = 7.
    EXPECT_EQ(values, (std::vector<float>{4}));
    FrameDriver::Frames(2, 0.25f);
    EXPECT_FLOAT_EQ(x, 7);
    FrameDriver::Frames(2, 0.25f);
    EXPECT_EQ(x, 10);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> values;
    };
    // A frame landing exactly on a restart loop's end already shows the next loop's start: it sets
    // 0 there and not 10, until the last loop ends on 10. Yoyo finishes where it began after two
    // loops and at the end value after three.
    const Case cases[] = {
        {"restart", 2, LoopType::Restart, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10}},
        {"yoyo", 2, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0}},
        {"yoyo odd", 3, LoopType::Yoyo, {5, 10, 5, 0, 5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Loop::Reset();
        x = 0;
        values.clear();
        int completes = 0;
        float step = c.loops == 3 ? 0.5f : 0.25f;
        Track(1).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        // Three frames past the end show that nothing more is set and the callback does not
        // repeat.
        FrameDriver::Frames(static_cast<int>(c.values.size()) + 3, step);
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    int completes = 0;
    Tween t = Track(1).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completes; });
    FrameDriver::Frames(42, 0.25f);  // 10.5 loops
    EXPECT_TRUE(t.IsActive());
    EXPECT_FLOAT_EQ(x, 5);
    t.Kill(true);  // to the end of the current loop
    EXPECT_EQ(x, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, OnUpdateEachFrameAndOnCompleteOnce) {
    int updates = 0, completes = 0;
    Tween t = Track(1).OnUpdate([&] { ++updates; }).OnComplete([&] {
        ++completes;
        EXPECT_EQ(x, 10);
    });
    FrameDriver::Frames(10, 0.25f);
    // Ten frames but only four updates: 1 s / 0.25 s = 4, and the tween is gone afterwards.
    EXPECT_EQ(updates, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
    struct Case {
        bool complete;
        float value;
        int completes;
    };
    for (Case c : {Case{false, 2.5f, 0}, Case{true, 10, 1}}) {
        SCOPED_TRACE(c.complete);
        Time::Loop::Reset();
        x = 0;
        int completes = 0;
        Tween t = Track(1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
        FrameDriver::Step(0.25f);
        t.Kill(c.complete);
        EXPECT_FALSE(t.IsActive());
        FrameDriver::Frames(5, 0.25f);
        EXPECT_EQ(x, c.value);
        EXPECT_EQ(completes, c.completes);
    }
}

TEST_F(TweenTest, KillWithCompleteBeforeTheDelayEnds) {
    x = 3;
    Track(1).SetDelay(2).SetTarget(this);
    FrameDriver::Step(0.25f);
    EXPECT_EQ(Tweens::Kill(this, true), 1);
    // Completing during the delay jumps straight to the end: the start value 3 is never set.
    EXPECT_EQ(values, (std::vector<float>{10}));
}

TEST_F(TweenTest, KillByTarget) {
    // a and b serve only as addresses that mark targets; their values do not matter.
    int a = 0, b = 0;
    float va = 0, vb = 0, vc = 0;
    Tweens::To([&] { return va; }, [&](float v) { va = v; }, 1, 1).SetTarget(&a);
    Tweens::To([&] { return vb; }, [&](float v) { vb = v; }, 1, 1).SetTarget(&a);
    Tween other = Tweens::To([&] { return vc; }, [&](float v) { vc = v; }, 1, 1).SetTarget(&b);
    FrameDriver::Step(0.25f);
    EXPECT_TRUE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::Kill(&a), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a));
    EXPECT_EQ(Tweens::Kill(&a), 0);
    float frozen = va;
    FrameDriver::Step(0.25f);
    EXPECT_EQ(va, frozen);
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(other.Target(), &b);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
    auto target = std::make_unique<Dummy>();
    int completes = 0, updates = 0;
    Tween t = Track(1).LinkTo(*target).OnComplete([&] { ++completes; }).OnUpdate([&] { ++updates; });
    EXPECT_EQ(t.Target(), target.get());
    bool awaited = true;
    bool resumed = false;
    auto waiter = [&]() -> Task<> {
        awaited = co_await t.AwaitCompletion();
        resumed = true;
    };
    Task<> w = waiter();
    FrameDriver::Step(0.25f);
    ASSERT_EQ(values.size(), 1u);
    target.reset();
    // With the target gone the setter and both callbacks stay silent, but the waiting routine is
    // still resumed, with false, so it cannot hang.
    FrameDriver::Frames(6, 0.25f);
    EXPECT_EQ(values.size(), 1u);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(awaited);
}

TEST_F(TweenTest, HandlesStayInertAfterTheEnd) {
    Tween old = Track(0.25f);
    FrameDriver::Frames(2, 0.25f);  // ends, then its slot is freed
    EXPECT_FALSE(old.IsActive());
    float y = 0;
    Tween fresh = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1, 1);  // may reuse the slot
    old.Kill();
    // Were the stale handle to reach a reused slot, the 5 s delay would keep y from getting to 1
    // and the callback would fail the test.
    old.SetDelay(5).SetLoops(3).OnComplete([] { FAIL(); });
    EXPECT_TRUE(fresh.IsActive());
    FrameDriver::Frames(4, 0.25f);
    EXPECT_EQ(y, 1);
    EXPECT_FALSE(Tween().IsActive());
    EXPECT_FALSE(static_cast<bool>(Tween()));
}

TEST_F(TweenTest, UnscaledTweenRunsUnderTimeScaleZero) {
    float scaled = 0, unscaled = 0;
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    FrameDriver::Frames(2, 0.25f);
    EXPECT_EQ(scaled, 0);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    Time::SetTimeScale(2);
    // One frame of 0.25 s counts as 0.5 s for the scaled tween at scale 2, while the unscaled one
    // adds 0.25 to its 0.5.
    FrameDriver::Step(0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTest, CounterReportsWholeNumbersWhenTheyChange) {
    std::vector<int32_t> shown;
    Tweens::Counter(0, 100, 1, [&](int32_t v) { shown.push_back(v); }).SetEase(Ease::Linear);
    FrameDriver::Frames(4, 0.25f);
    EXPECT_EQ(shown, (std::vector<int32_t>{25, 50, 75, 100}));

    shown.clear();
    Tweens::Counter(5, 3, 1, [&](int32_t v) { shown.push_back(v); }).SetEase(Ease::Linear);
    FrameDriver::Frames(8, 0.125f);  // 4.75, 4.5, ... truncated; repeated values are not reported
    // The eight values truncate to 4 four times and then to 3 four times. 5 itself is not
    // reported, as the first update already shows 4.
    EXPECT_EQ(shown, (std::vector<int32_t>{4, 3}));

    shown.clear();
    // A float near two billion moves in steps of 128, so these numbers would merge if the
    // interpolation were done in float.
    Tweens::Counter(2000000000, 2000000100, 1, [&](int32_t v) { shown.push_back(v); }).SetEase(Ease::Linear);
    FrameDriver::Frames(4, 0.25f);
    EXPECT_EQ(shown, (std::vector<int32_t>{2000000025, 2000000050, 2000000075, 2000000100}));
}

TEST_F(TweenTest, VectorAndColorTweensInterpolateEveryComponent) {
    Vector3 pos{0, 0, 0};
    Color color{0, 0, 0, 0};
    Vector2 size{1, 1};
    Tweens::To([&] { return pos; }, [&](Vector3 v) { pos = v; }, Vector3{2, 4, -8}, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return color; }, [&](const Color& c) { color = c; }, Color{1, 0.5f, 0.25f, 1}, 1)
        .SetEase(Ease::Linear);
    // FromTo takes no getter: it starts from the given {0, 10} and not from the {1, 1} in size.
    Tweens::FromTo([&](Vector2 v) { size = v; }, Vector2{0, 10}, Vector2{10, 0}, 1).SetEase(Ease::Linear);
    FrameDriver::Frames(2, 0.25f);
    EXPECT_EQ(pos, (Vector3{1, 2, -4}));
    EXPECT_EQ(color, (Color{0.5f, 0.25f, 0.125f, 0.5f}));
    EXPECT_EQ(size, (Vector2{5, 5}));
}

TEST_F(TweenTest, DelayedCall) {
    int called = 0, unscaledCalled = 0;
    Tweens::DelayedCall(0.5f, [&] { ++called; });
    Tweens::DelayedCall(0.5f, [&] { ++unscaledCalled; }, true);
    Time::SetTimeScale(0.5f);
    FrameDriver::Step(0.25f);
    EXPECT_EQ(called + unscaledCalled, 0);
    // At scale 0.5 a 0.25 s frame counts as 0.125 s, so the scaled call needs four frames and the
    // unscaled one two.
    FrameDriver::Step(0.25f);
    EXPECT_EQ(unscaledCalled, 1);
    EXPECT_EQ(called, 0);
    FrameDriver::Frames(2, 0.25f);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, AwaitCompletionFromARoutine) {
    std::vector<std::string> log;
    auto waiter = [&](Tween t, std::string name) -> Task<> {
        bool completed = co_await t.AwaitCompletion();
        log.push_back(name + (completed ? ":completed" : ":killed") + "@" + std::to_string(Time::FrameCount()));
    };
    Tween a = Track(0.5f);
    float y = 0;
    Tween b = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1, 5);
    Fire(waiter(a, "a"));
    Fire(waiter(b, "b"));
    FrameDriver::Frames(3, 0.25f);
    b.Kill();
    Fire(waiter(a, "ended"));  // already ended: at once
    // No frame runs between b.Kill() and this check, so b's waiter has been resumed by then, still
    // stamped with frame 3. Awaiting a tween that has already ended yields false even though a did
    // complete.
    EXPECT_EQ(log, (std::vector<std::string>{"a:completed@2", "b:killed@3", "ended:killed@3"}));
}

TEST_F(TweenTest, TweenMadeDuringAFrameFirstAdvancesInTheNextFrame) {
    Tween inner;
    Tweens::DelayedCall(0.25f, [&] { inner = Track(1).SetEase(Ease::Linear); });
    FrameDriver::Step(0.25f);  // the delayed call runs in this frame's Tweens phase
    EXPECT_TRUE(inner.IsActive());
    EXPECT_TRUE(values.empty());
    FrameDriver::Step(0.25f);
    EXPECT_EQ(values, (std::vector<float>{2.5f}));
}

TEST_F(TweenTest, PauseAndPlay) {
    Tween t = Track(1).SetEase(Ease::Linear);
    FrameDriver::Step(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    FrameDriver::Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    t.Play();
    FrameDriver::Step(0.25f);
    EXPECT_FLOAT_EQ(x, 5);
    // The three paused frames do not count: 2 playing frames * 0.25 = 0.5 s.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
    EXPECT_FLOAT_EQ(t.Duration(), 1);
}

TEST_F(TweenTest, CallbacksMayKillAndMakeTweens) {
    float y = 0;
    // self is declared first so that the callback can capture it by reference; by the time the
    // callback runs, the handle has been assigned.
    Tween self;
    self = Track(1).SetEase(Ease::Linear).OnUpdate([&] {
        if (x >= 5) {
            self.Kill();
            Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1, 0.25f);
        }
    });
    FrameDriver::Frames(5, 0.25f);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_EQ(y, 1);
}

TEST_F(TweenTest, CallbackCompletingItsOwnTween) {
    int completes = 0, updates = 0;
    Tween self;
    self = Track(1).SetEase(Ease::Linear).OnUpdate([&] {
        ++updates;
        // Kill(true) sets the end value and runs OnUpdate again, which calls Kill once more from
        // inside; that nested call must neither recurse further nor complete twice.
        self.Kill(true);
    });
    self.OnComplete([&] { ++completes; });
    FrameDriver::Frames(3, 0.25f);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 2);  // the frame's update, then the final one
}

TEST_F(TweenTest, ExceptionInACallbackEndsThatTweenOnly) {
    float y = 0;
    Tween bad = Track(1).OnUpdate([] { throw std::runtime_error("broken setter"); });
    Tweens::To([&] { return y; }, [&](float v) { y = v; }, 1, 0.5f);
    FrameDriver::Frames(3, 0.25f);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(y, 1);
    // One entry over three frames: the tween is dropped at its first exception and not tried
    // again.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("broken setter"), std::string::npos);
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    int completes = 0;
    Track(0).OnComplete([&] { ++completes; });
    FrameDriver::Step(0.25f);
    // Progress cannot be elapsed time over 0, so the end value is set directly and the start value
    // never shows.
    EXPECT_EQ(values, (std::vector<float>{10}));
    EXPECT_EQ(completes, 1);
}

}  // namespace
