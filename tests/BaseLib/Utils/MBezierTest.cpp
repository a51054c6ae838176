/*
 * Checks the quadratic and cubic curves of MBezier, three and four points each. GetPoint is tested
 * first against hand-computed weights; the Creator tests then use it as the reference for the
 * sampled lists. A vertexCount of n gives n + 1 points, as it counts the steps and not the points.
 * CreatorBy is compared with Creator after its relative control points are made absolute.
 */
#include "BaseLib/Utils/MBezier.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/LogCapture.h"

namespace {

using BaseLib::MBezier;
using engine::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Curve {
    Vector3 p0, p1, p2, p3;
};

// The first curve starts at the origin and suits hand calculation, the second mixes large and
// small magnitudes to bring out rounding errors, and the third has all its points in one place.
const Curve kCurves[] = {
    {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {3, 2, 0}},
    {{-408.5f, 12.25f, 3}, {0.1f, -7, 99}, {346, 740, -0.3f}, {1e4f, -1e4f, 0.7f}},
    {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}},
};

// Compares without tolerance: at t = 0 and t = 1 the other weights must vanish completely, even
// for the mixed magnitudes of the second curve.
TEST(MBezierTest, GetPointStartsAndEndsExactlyOnTheEndPoints) {
    for (const Curve& c : kCurves) {
        EXPECT_EQ(MBezier::GetPoint(0, c.p0, c.p1, c.p2), c.p0);
        EXPECT_EQ(MBezier::GetPoint(1, c.p0, c.p1, c.p2), c.p2);
        EXPECT_EQ(MBezier::GetPoint(0, c.p0, c.p1, c.p2, c.p3), c.p0);
        EXPECT_EQ(MBezier::GetPoint(1, c.p0, c.p1, c.p2, c.p3), c.p3);
    }
}

TEST(MBezierTest, GetPointFollowsTheBernsteinWeights) {
    const Curve& c = kCurves[0];
    ExpectNear(MBezier::GetPoint(0.5f, c.p0, c.p1, c.p2), {1, 1, 0});  // 0.25 p0 + 0.5 p1 + 0.25 p2
    // The weights at 0.25 are 0.5625, 0.375 and 0.0625. The term of p0 is left out because p0 is
    // zero here, and the result is (0.5, 0.75, 0).
    ExpectNear(MBezier::GetPoint(0.25f, c.p0, c.p1, c.p2), c.p1 * 0.375f + c.p2 * 0.0625f);
    // 0.125 p0 + 0.375 p1 + 0.375 p2 + 0.125 p3
    ExpectNear(MBezier::GetPoint(0.5f, c.p0, c.p1, c.p2, c.p3), {1.5f, 1, 0});
    ExpectNear(MBezier::GetPoint(0.25f, c.p0, c.p1, c.p2, c.p3),
               c.p1 * (27.0f / 64) + c.p2 * (9.0f / 64) + c.p3 * (1.0f / 64));
}

TEST(MBezierTest, QuadraticCreatorCopiesTheEndPointsAndSamplesBetween) {
    struct Case {
        int vertexCount;
        size_t points;
    };
    // A count of 1 or less still gives two points, the copied start and end.
    const Case cases[] = {{4, 5}, {2, 3}, {10, 11}, {1, 2}, {0, 2}, {-3, 2}};
    const Curve& c = kCurves[1];
    for (const Case& k : cases) {
        SCOPED_TRACE(k.vertexCount);
        std::vector<Vector3> pts = MBezier::Creator(c.p0, c.p1, c.p2, k.vertexCount);
        ASSERT_EQ(pts.size(), k.points);
        EXPECT_EQ(pts.front(), c.p0);
        EXPECT_EQ(pts.back(), c.p2);
        // With two points the body never runs, so a vertexCount of 0 is not divided by. The step
        // is computed first and then multiplied by i; i / vertexCount could round differently and
        // break the exact comparison.
        for (int i = 1; i + 1 < static_cast<int>(pts.size()); ++i)
            EXPECT_EQ(pts[i], MBezier::GetPoint((1.0f / k.vertexCount) * i, c.p0, c.p1, c.p2));
    }
}

TEST(MBezierTest, CubicCreatorSamplesEveryPointFromTheFormula) {
    struct Case {
        int vertexCount;
        std::vector<float> ts;
    };
    // The counts are powers of two, so the listed parameters are exact floats and the points can
    // be compared without tolerance.
    const Case cases[] = {
        {4, {0, 0.25f, 0.5f, 0.75f, 1}},
        {2, {0, 0.5f, 1}},
        {1, {0, 1}},
    };
    const Curve& c = kCurves[1];
    for (const Case& k : cases) {
        SCOPED_TRACE(k.vertexCount);
        std::vector<Vector3> pts = MBezier::Creator(c.p0, c.p1, c.p2, c.p3, k.vertexCount);
        ASSERT_EQ(pts.size(), k.ts.size());
        for (size_t i = 0; i < pts.size(); ++i) EXPECT_EQ(pts[i], MBezier::GetPoint(k.ts[i], c.p0, c.p1, c.p2, c.p3));
    }
}

// Unlike the quadratic version, which falls back to the two end points, the cubic one returns an
// empty list and logs a message.
TEST(MBezierTest, CubicCreatorRefusesACountBelowOne) {
    const Curve& c = kCurves[0];
    for (int count : {0, -1, -100}) {
        testsupport::LogCapture log;
        EXPECT_TRUE(MBezier::Creator(c.p0, c.p1, c.p2, c.p3, count).empty()) << count;
        EXPECT_TRUE(MBezier::CreatorBy(c.p0, c.p1, c.p2, c.p3, count).empty()) << count;
        // Two messages per count, one from Creator and one from CreatorBy. The capture is made
        // anew in each pass, so counts do not add up.
        EXPECT_EQ(log.CountContaining("vertexCount must be at least 1"), 2);
    }
}

// Only the control points are offsets: p0 + rel1 is (3, 2, 4) and p0 + rel2 is (0, 4, 5).
TEST(MBezierTest, CreatorByTakesControlPointsRelativeToTheStart) {
    const Vector3 p0{2, -1, 4}, rel1{1, 3, 0}, rel2{-2, 5, 1}, end{9, 9, -9};
    for (int count : {1, 3, 4, 7}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(MBezier::CreatorBy(p0, rel1, end, count), MBezier::Creator(p0, p0 + rel1, end, count));
        EXPECT_EQ(MBezier::CreatorBy(p0, rel1, rel2, end, count),
                  MBezier::Creator(p0, p0 + rel1, p0 + rel2, end, count));
    }
    // the end point stays absolute
    EXPECT_EQ(MBezier::CreatorBy(p0, rel1, end, 4).back(), end);
    EXPECT_EQ(MBezier::CreatorBy(p0, rel1, rel2, end, 4).back(), end);
}

// A later call, or a write to its result, must not change a list returned earlier, so the lists
// may not share a buffer.
TEST(MBezierTest, EverySamplingReturnsAnIndependentList) {
    const Curve& a = kCurves[0];
    const Curve& b = kCurves[1];
    std::vector<Vector3> first = MBezier::Creator(a.p0, a.p1, a.p2, 4);
    const std::vector<Vector3> firstCopy = first;
    std::vector<Vector3> second = MBezier::Creator(b.p0, b.p1, b.p2, b.p3, 8);
    EXPECT_EQ(first, firstCopy);
    EXPECT_EQ(second.size(), 9u);
    second[0] = {1, 1, 1};
    EXPECT_EQ(first, firstCopy);
}

}  // namespace
