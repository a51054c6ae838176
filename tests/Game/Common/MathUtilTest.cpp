/*
 * Checks MathUtil's float comparison, its sampling of a segment, the pair of points it places
 * beside a segment's midpoint and its conversions from double to int. The tests feed tables of
 * inputs to static calls, so they share no state and need no order. Vectors are compared by
 * component through ExpectNear.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Game/Common/MathUtil.h"

using engine::Vector3;
using Game::MathUtil;

namespace {
void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}
}  // namespace

TEST(MathUtil, Equal) {
    struct Case { float a, b; bool equal; };
    // The tolerance these cases pin lies between 0.000009 (equal) and 0.00002 (not equal), and
    // swapping the operands does not change the answer.
    const Case cases[] = {
        {1.0f, 1.000009f, true}, {1.0f, 1.00002f, false}, {0.5f, 0.5f, true},
        {-3.0f, -3.000001f, true}, {0.0f, 0.00002f, false}, {1.00002f, 1.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(MathUtil::Equal(c.a, c.b), c.equal) << c.a << " " << c.b;
}

TEST(MathUtil, GetSampledPoints) {
    struct Case {
        Vector3 a, b;
        float interval;
        std::vector<Vector3> expected;
    };
    // Sampling starts one interval past a, and b closes the list even when the last step is
    // shorter: length 1 at interval 0.3 gives 0.3, 0.6, 0.9, then 1.
    const Case cases[] = {
        {{0, 0, 0}, {1, 0, 0}, 0.3f, {{0.3f, 0, 0}, {0.6f, 0, 0}, {0.9f, 0, 0}, {1, 0, 0}}},
        {{0, 0, 0}, {1, 0, 0}, 0.5f, {{0.5f, 0, 0}, {1, 0, 0}}},         // the end is not repeated
        {{0, 0, 0}, {1, 0, 0}, 2.0f, {{1, 0, 0}}},                        // nothing sampled: the end alone
        {{2, 3, 4}, {2, 3, 4}, 0.5f, {{2, 3, 4}}},                        // same point: the start alone
        {{1, 1, 0}, {1, 1, 0.000001f}, 0.5f, {{1, 1, 0}}},                // squared distance below 1e-10
        {{0, 0, 0}, {0, 3, 4}, 2.5f, {{0, 1.5f, 2}, {0, 3, 4}}},          // the step lands on the end
        {{0, 0, 0}, {0, 0, -1}, 0.4f, {{0, 0, -0.4f}, {0, 0, -0.8f}, {0, 0, -1}}},
    };
    for (const Case& c : cases) {
        std::vector<Vector3> got = MathUtil::GetSampledPoints(c.a, c.b, c.interval);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(got.size(), c.expected.size()) << c.interval;
        for (size_t i = 0; i < got.size(); ++i) ExpectNear(got[i], c.expected[i]);
    }
}

TEST(MathUtil, GetSampledPointsSurvivesIntervalsThatCannotAdvance) {
    const Vector3 a{0, 0, 0}, b{4, 0, 0};
    // No such interval brings a sample closer to b: 0 stays put, -1 walks away and NaN fails every
    // ordered comparison. The answer is b alone.
    for (float interval : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        std::vector<Vector3> got = MathUtil::GetSampledPoints(a, b, interval);
        ASSERT_EQ(got.size(), 1u) << interval;
        EXPECT_EQ(got[0], b);
    }
    // the filling form reuses and clears the caller's list
    std::vector<Vector3> out = {{9, 9, 9}};
    MathUtil::GetSampledPoints(a, b, 1.0f, out);
    ASSERT_EQ(out.size(), 4u);
    ExpectNear(out.front(), {1, 0, 0});
    ExpectNear(out.back(), {4, 0, 0});
}

TEST(MathUtil, GetPointsAtHeight) {
    struct Case { Vector3 a, b; float height; Vector3 first, second; };
    // The first point lies to the left when looking from a to b. For (1,1) to (3,3) the midpoint
    // is (2,2) and the left normal times sqrt(2) is (-1,1), giving (1,3) and (3,1).
    const Case cases[] = {
        {{0, 0, 0}, {2, 0, 0}, 1, {1, 1, 0}, {1, -1, 0}},
        {{0, 0, 5}, {0, 4, 9}, 2, {-2, 2, 0}, {2, 2, 0}},  // z dropped
        {{1, 1, 0}, {3, 3, 0}, std::sqrt(2.0f), {1, 3, 0}, {3, 1, 0}},
        // no length in x-y: both points are the midpoint
        {{1, 2, 0}, {1, 2, 7}, 3, {1, 2, 0}, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        auto [p, q] = MathUtil::GetPointsAtHeight(c.a, c.b, c.height);
        ExpectNear(p, c.first);
        ExpectNear(q, c.second);
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(q.x));
    }
}

TEST(MathUtil, FloatToIntConversionsSaturate) {
    struct Case { double v; int32_t trunc, round; };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Halves round to the even neighbour. -2147483648.6 truncates to INT32_MIN but would round to
    // one below it, so there the clamp decides.
    const Case cases[] = {
        {2.5, 2, 2},    {3.5, 3, 4},      {-2.5, -2, -2},   {0.2, 0, 0},     {-0.7, 0, -1},
        {1e20, INT32_MAX, INT32_MAX},     {-1e20, INT32_MIN, INT32_MIN},    {nan, 0, 0},
        {2147483647.4, INT32_MAX, INT32_MAX}, {-2147483648.6, INT32_MIN, INT32_MIN},
        {std::numeric_limits<double>::infinity(), INT32_MAX, INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathUtil::TruncToInt(c.v), c.trunc) << c.v;
        EXPECT_EQ(MathUtil::RoundToInt(c.v), c.round) << c.v;
    }
}
