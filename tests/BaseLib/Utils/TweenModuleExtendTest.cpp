/*
 * Moves a transform along Bezier curves with tweens and compares its position, frame by frame,
 * with MBezier evaluated at the eased progress. A table of cases goes through Make, which picks
 * the overload to call, and CurveAt, which gives the expected point for the same form. The other
 * tests cover lists changed while the tween runs, refused arguments, destroyed objects and killing
 * by target. Time passes just when a test runs frames through Application, so each position
 * follows from the frame steps given.
 */
#include "BaseLib/Utils/TweenModuleExtend.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BaseLib/Utils/MBezier.h"
#include "engine/FrameLoop/Application.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"
#include "engine/Tweens/TweenEase.h"
#include "engine/Tweens/Tweens.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using BaseLib::MBezier;
using BaseLib::TweenModuleExtend;
using engine::Application;
using engine::Ease;
using engine::GameObject;
using engine::Transform;
using engine::Tween;
using engine::Vector3;

// Compares per component, since positions pass through the parent's transform and easing and pick
// up float rounding.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// P5 lies far from the other points, so a curve that took it into account would miss the expected
// positions by a wide margin.
const Vector3 P1{0, 0, 0}, P2{2, 4, 0}, P3{6, -2, 1}, P4{8, 3, -2}, P5{50, 50, 50};

enum class Form { Quadratic, Cubic, List3, List4, List5 };

// One row of the movement test. Where ease is empty, SetEase is not called and the expected curve
// uses engine::kDefaultEase.
struct Case {
    const char* name;
    bool local;
    Form form;
    std::optional<Ease> ease;  // none: the tween default
};

const Case kCases[] = {
    {"local quadratic, default ease", true, Form::Quadratic, std::nullopt},
    {"local cubic, in-sine", true, Form::Cubic, Ease::InSine},
    {"local list of 3, in-cubic", true, Form::List3, Ease::InCubic},
    {"local list of 4 is cubic", true, Form::List4, Ease::Linear},
    {"local list of 5 is quadratic", true, Form::List5, Ease::InSine},
    {"world quadratic, in-cubic", false, Form::Quadratic, Ease::InCubic},
    {"world cubic, default ease", false, Form::Cubic, std::nullopt},
    {"world list of 4, in-sine", false, Form::List4, Ease::InSine},
    {"world list of 5, linear", false, Form::List5, Ease::Linear},
};

// Expected position at eased progress k. Four points give the cubic curve; three or five give the
// quadratic one through P1, P2 and P3, so a list of five ignores its last two points.
Vector3 CurveAt(Form form, float k) {
    switch (form) {
        case Form::Cubic:
        case Form::List4:
            return MBezier::GetPoint(k, P1, P2, P3, P4);
        default:
            return MBezier::GetPoint(k, P1, P2, P3);
    }
}

// Starts the tween for a case, choosing the overload by form and the space by c.local.
Tween Make(const Case& c, Transform* t, float duration) {
    // The pointer made here is a temporary, so once Make returns the tween has to hold its own
    // share of the list for as long as it runs.
    auto list = [](std::vector<Vector3> v) { return std::make_shared<const std::vector<Vector3>>(std::move(v)); };
    switch (c.form) {
        case Form::Quadratic:
            return c.local ? TweenModuleExtend::DOLocalBezier(t, duration, P1, P2, P3)
                           : TweenModuleExtend::DOBezier(t, duration, P1, P2, P3);
        case Form::Cubic:
            return c.local ? TweenModuleExtend::DOLocalBezier(t, duration, P1, P2, P3, P4)
                           : TweenModuleExtend::DOBezier(t, duration, P1, P2, P3, P4);
        case Form::List3:
            return c.local ? TweenModuleExtend::DOLocalBezier(t, duration, list({P1, P2, P3}))
                           : TweenModuleExtend::DOBezier(t, duration, list({P1, P2, P3}));
        case Form::List4:
            return c.local ? TweenModuleExtend::DOLocalBezier(t, duration, list({P1, P2, P3, P4}))
                           : TweenModuleExtend::DOBezier(t, duration, list({P1, P2, P3, P4}));
        case Form::List5:
            return c.local ? TweenModuleExtend::DOLocalBezier(t, duration, list({P1, P2, P3, P4, P5}))
                           : TweenModuleExtend::DOBezier(t, duration, list({P1, P2, P3, P4, P5}));
    }
    // Reached by none of the listed forms; it gives a value outside the enum an empty handle.
    return {};
}

// Puts the mover under a parent that is shifted and scaled, so local and world positions differ.
// Local (0,0,0), for example, is (10,-5,3) in the world, and a tween that wrote in the wrong space
// would fail at its first point.
class TweenModuleExtendTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        parent = GameObject::Create("Counter")->transform();
        parent->SetPosition({10, -5, 3});
        parent->SetLocalScale({2, 2, 2});
        mover = GameObject::Create("Flyer", parent)->transform();
        mover->SetLocalPosition({100, 100, 100});
    }
    Vector3 Where(bool local) const { return local ? mover->LocalPosition() : mover->Position(); }

    // These pointers do not own the objects. The test that destroys the parent uses neither of
    // them afterwards.
    Transform* parent = nullptr;
    Transform* mover = nullptr;
};

TEST_F(TweenModuleExtendTest, MovesAlongTheCurveOverTheDurationWithTheChosenEase) {
    constexpr float kDuration = 0.8f;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // All cases share one mover, and the previous one left it at the end of its curve.
        // Starting away from P1 also lets the check after the zero-length frame prove that the
        // tween placed it.
        mover->SetLocalPosition({100, 100, 100});
        Tween tw = Make(c, mover, kDuration);
        ASSERT_TRUE(tw.IsActive());
        EXPECT_EQ(tw.Target(), mover);
        EXPECT_FLOAT_EQ(tw.Duration(), kDuration) << "the argument is the duration, not a wait";
        // Set before the first frame, so the whole run uses the one curve that the expected values
        // assume.
        if (c.ease) tw.SetEase(*c.ease);
        const Ease ease = c.ease.value_or(engine::kDefaultEase);

        Application::RunFrame(0);  // the tween starts: at the first point, not where the mover stood
        ExpectNear(Where(c.local), P1);

        // Five frames of 0.1 s reach 0.5 s of 0.8 s, so every comparison in this loop falls while
        // the tween is still running.
        for (int frame = 0; frame < 5; ++frame) {
            Application::RunFrame(0.1f);
            // Progress comes from the tween's own elapsed time, which keeps rounding in the summed
            // frame steps out of the comparison. After one frame it is 0.1 / 0.8 = 0.125, and
            // in-cubic easing turns that into about 0.002.
            float k = engine::EaseValue(ease, tw.Elapsed() / kDuration);
            ExpectNear(Where(c.local), CurveAt(c.form, k));
        }
        Application::Advance(1.0, 0.1f);
        EXPECT_FALSE(tw.IsActive());
        // At k = 1 a Bezier curve is at its last control point: P3 for the quadratic forms, P4 for
        // the cubic ones.
        ExpectNear(Where(c.local), CurveAt(c.form, 1));
    }
}

TEST_F(TweenModuleExtendTest, ListFormsReadTheSharedListOnEveryUpdate) {
    // Kept as a pointer to a non-const list, so the test can change the very points the tween
    // reads.
    auto points = std::make_shared<std::vector<Vector3>>(std::vector<Vector3>{P1, P2, P3});
    Tween tw = TweenModuleExtend::DOLocalBezier(mover, 1.0f, points);
    tw.SetEase(Ease::Linear);
    Application::RunFrame(0.25f);
    ExpectNear(mover->LocalPosition(), MBezier::GetPoint(0.25f, P1, P2, P3));

    points->push_back(P4);  // now 4 points: the cubic curve
    // Elapsed time is now 0.5 s of 1 s. The curve changes in mid-run while progress carries on, so
    // the mover jumps to the cubic curve's point at 0.5.
    Application::RunFrame(0.25f);
    ExpectNear(mover->LocalPosition(), MBezier::GetPoint(0.5f, P1, P2, P3, P4));

    points->resize(2);  // too short: the mover stays where it is
    Application::RunFrame(0.25f);
    ExpectNear(mover->LocalPosition(), MBezier::GetPoint(0.5f, P1, P2, P3, P4));
    // 0.75 s have passed already, so three more frames go beyond the 1 s duration even though the
    // list is still too short to move anything.
    Application::RunFrames(3, 0.25f);
    EXPECT_FALSE(tw.IsActive()) << "it still ends on time";
}

TEST_F(TweenModuleExtendTest, RefusesMissingTransformsAndListsOfFewerThanThreePoints) {
    // One refused call. make receives the mover, which the "no transform" rows ignore in favour of
    // nullptr, and log is the text to be found in the message.
    struct Refusal {
        const char* name;
        std::function<Tween(Transform*)> make;
        const char* log;
    };
    auto list = [](std::vector<Vector3> v) { return std::make_shared<const std::vector<Vector3>>(std::move(v)); };
    const Refusal refusals[] = {
        {"local, empty list", [&](Transform* t) { return TweenModuleExtend::DOLocalBezier(t, 1, list({})); },
         "at least 3 points, got 0"},
        {"local, two points", [&](Transform* t) { return TweenModuleExtend::DOLocalBezier(t, 1, list({P1, P2})); },
         "at least 3 points, got 2"},
        {"world, one point", [&](Transform* t) { return TweenModuleExtend::DOBezier(t, 1, list({P1})); },
         "at least 3 points, got 1"},
        {"world, no list", [](Transform* t) { return TweenModuleExtend::DOBezier(t, 1, nullptr); }, "no points"},
        {"local, no transform",
         [](Transform*) { return TweenModuleExtend::DOLocalBezier(nullptr, 1, P1, P2, P3); }, "no transform"},
        {"world cubic, no transform",
         [](Transform*) { return TweenModuleExtend::DOBezier(nullptr, 1, P1, P2, P3, P4); }, "no transform"},
        {"world list, no transform",
         [&](Transform*) { return TweenModuleExtend::DOBezier(nullptr, 1, list({P1, P2, P3})); }, "no transform"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        // A new capture for each row, so the expected count of 1 belongs to this refusal alone.
        testsupport::LogCapture log;
        Tween tw = r.make(mover);
        EXPECT_FALSE(tw.IsActive());
        tw.SetEase(Ease::InSine);  // an inert handle takes settings harmlessly
        EXPECT_EQ(log.CountContaining(r.log), 1);
    }
    // No refused call may leave a tween registered. Advancing 1.5 s, longer than the 1 s each call
    // asked for, then shows that nothing moves the mover either.
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    Application::Advance(1.5);
    ExpectNear(mover->LocalPosition(), {100, 100, 100});
}

// Destroying the parent takes the mover with it, so both tweens lose their target in mid-run. They
// have to end without calling OnComplete.
TEST_F(TweenModuleExtendTest, EndsQuietlyWhenTheObjectIsDestroyed) {
    int completed = 0;
    Tween tw = TweenModuleExtend::DOBezier(mover, 1.0f, P1, P2, P3, P4);
    tw.OnComplete([&] { ++completed; });
    Tween byList = TweenModuleExtend::DOLocalBezier(
        mover, 1.0f, std::make_shared<const std::vector<Vector3>>(std::vector<Vector3>{P1, P2, P3}));
    Application::RunFrames(3, 0.1f);
    engine::Destroy(parent->gameObject());
    // Another 2 s, well past the 1 s duration, so a tween that had survived would have reached its
    // end and raised the counter.
    Application::RunFrames(20, 0.1f);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(byList.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

// Kill finds tweens by target and returns how many it ended. No frame runs here, so the position
// at P3 comes from the completing kill alone.
TEST_F(TweenModuleExtendTest, KilledThroughTheTransform) {
    Tween tw = TweenModuleExtend::DOLocalBezier(mover, 1.0f, P1, P2, P3);
    EXPECT_EQ(engine::Tweens::Kill(mover, true), 1);
    EXPECT_FALSE(tw.IsActive());
    ExpectNear(mover->LocalPosition(), P3);  // completing places it at the end
}

}  // namespace
