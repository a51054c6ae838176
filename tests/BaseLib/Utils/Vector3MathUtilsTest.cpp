/*
 * Tests geometry helpers: distances and directions, rotations, point-in-shape checks and the
 * corner points of rectangles and sectors. Expected values are mostly small cases that can be
 * worked out by hand, compared with a tolerance where trigonometry is involved. The plane differs
 * between helpers, with some working in x and y and others in x and z, so many inputs carry a
 * stray third component that must not matter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "BaseLib/Utils/Vector3MathUtils.h"

using BaseLib::Vector3MathUtils;
using engine::Quaternion;
using engine::Vector3;

namespace {
// Compares per component, since results that go through sines, cosines or square roots are rarely
// exact.
void ExpectNear(Vector3 actual, Vector3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}
}  // namespace

TEST(Vector3MathUtils, IsZeroIgnoresTheTolerance) {
    // e is the tolerance passed in. The rows show that it has no effect: 0.00002 is not zero even
    // with a tolerance of 1, and 0.000005 is zero with a tolerance of 0.
    struct Case { float v, e; bool zero; };
    const Case cases[] = {
        {0.000005f, 0.1f, true}, {0.00002f, 0.1f, false}, {-0.000005f, 0.0f, true},
        {-0.00002f, 1.0f, false}, {0.0f, 0.00001f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Vector3MathUtils::IsZero(c.v, c.e), c.zero) << c.v << " " << c.e;
}

TEST(Vector3MathUtils, PlanarHelpersUseOnlyTheirComponents) {
    EXPECT_EQ(Vector3MathUtils::Vector3ZeroY({1, 2, 3}), (Vector3{1, 0, 3}));
    // only z differs: zero direction and zero 2D distance, but a 3D distance
    EXPECT_EQ(Vector3MathUtils::GetDirection2D({1, 2, 9}, {1, 2, -4}), Vector3::Zero());
    EXPECT_FLOAT_EQ(Vector3MathUtils::GetDistance2D({1, 2, 9}, {1, 2, -4}), 0);
    EXPECT_FLOAT_EQ(Vector3MathUtils::GetDistance({1, 2, 9}, {1, 2, -4}), 13);
    // The direction runs from the second argument to the first: (4,6) - (1,2) = (3,4), of length
    // 5, gives (0.6, 0.8). The z difference of 5 plays no part.
    ExpectNear(Vector3MathUtils::GetDirection2D({4, 6, 5}, {1, 2, 0}), {0.6f, 0.8f, 0});
    EXPECT_FLOAT_EQ(Vector3MathUtils::GetDistance2D({4, 6, 5}, {1, 2, 0}), 5);
}

TEST(Vector3MathUtils, IsInMovingComparesSignsPerComponent) {
    // Lengths do not matter, only signs: a difference of 5 agrees with 1 in x, while -5 in the
    // next line does not.
    EXPECT_TRUE(Vector3MathUtils::IsInMoving({5, 1, 0}, {0, 0, 0}, {1, 1, 0}));
    EXPECT_FALSE(Vector3MathUtils::IsInMoving({-5, 1, 0}, {0, 0, 0}, {1, 1, 0}));
    EXPECT_TRUE(Vector3MathUtils::IsInMoving({0, 0, 0}, {0, 0, 0}, {-1, 1, 1}));  // zero direction
}

TEST(Vector3MathUtils, GetRotationLooksAlongTheDirection) {
    EXPECT_EQ(Vector3MathUtils::GetRotation({1, 2, 3}, {1, 2, 3}), Quaternion::Identity());
    // The points differ by less than the limit of 0.00001, so there is no usable direction and the
    // result is identity, not a turn to the right.
    EXPECT_EQ(Vector3MathUtils::GetRotation({0, 0, 0}, {0.000005f, 0, 0}), Quaternion::Identity());
    Quaternion q = Vector3MathUtils::GetRotation({1, 0, 0}, {1, 0, 5});
    ExpectNear(q * Vector3::Forward(), Vector3::Forward());
    q = Vector3MathUtils::GetRotation({0, 0, 0}, {3, 0, 0});
    ExpectNear(q * Vector3::Forward(), Vector3::Right());
    ExpectNear(q * Vector3::Up(), Vector3::Up());
}

// The form that also gives the direction answers bit for bit what the look along the normalised
// difference gives, at the limit, far away and for differences that are not numbers.
TEST(Vector3MathUtils, GetRotationWithItsDirectionIsTheSameBits) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The rows include a difference right at the limit and one just above it, one parallel to the
    // up vector, one whose squares exceed the float range, and one with a NaN.
    const Vector3 cases[][2] = {
        {{0.3f, 1.1f, -2}, {7.7f, 1.1f, 4.25f}}, {{0, 0, 0}, {0.00001f, 0, 0}}, {{0, 0, 0}, {0.0000101f, 0, 0}},
        {{1, 2, 3}, {1, 2, 3}},                  {{0, 0, 0}, {0, 5, 0}},        {{0, 0, 0}, {3e38f, 3e38f, 0}},
        {{0, 0, 0}, {nan, 1, 0}},                {{-4.9f, 0.5f, 1e-3f}, {12, 0.5f, -1e-3f}},
    };
    for (const auto& c : cases) {
        const Vector3 d = c[1] - c[0];
        const Vector3 plainDir = d.Normalized();
        // A NaN magnitude makes this comparison false, so such a difference goes on to
        // LookRotation and does not become identity.
        const Quaternion plain =
            d.Magnitude() <= 0.00001f ? Quaternion::Identity() : Quaternion::LookRotation(plainDir, Vector3::Up());
        // Filled with a value that no row yields, so a call that left it unwritten would be
        // noticed.
        Vector3 dir{9, 9, 9};
        const Quaternion q = Vector3MathUtils::GetRotation(c[0], c[1], dir);
        const Quaternion q2 = Vector3MathUtils::GetRotation(c[0], c[1]);
        // Compares bytes because == would treat NaN as different from itself and -0 as the same as
        // 0.
        EXPECT_EQ(std::memcmp(&dir, &plainDir, sizeof dir), 0) << d.x << "," << d.y << "," << d.z;
        EXPECT_EQ(std::memcmp(&q, &plain, sizeof q), 0) << d.x << "," << d.y << "," << d.z;
        EXPECT_EQ(std::memcmp(&q2, &plain, sizeof q), 0) << d.x << "," << d.y << "," << d.z;
    }
}

TEST(Vector3MathUtils, GetEulerAnglesAreInZeroTo360) {
    struct Case { Vector3 target; Vector3 euler; };
    // Angles that would be negative are raised by 360: looking up at 45 degrees is 315 about x,
    // and facing -x is 270 about y.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 0}},     {{1, 0, 0}, {0, 90, 0}},  {{0, 0, -1}, {0, 180, 0}},
        {{-1, 0, 0}, {0, 270, 0}},  {{0, 1, 1}, {315, 0, 0}}, {{0, -1, 1}, {45, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 e = Vector3MathUtils::GetEulerAngles({0, 0, 0}, c.target);
        // The range is half open, so a full turn has to come out as 0, not 360.
        for (float v : {e.x, e.y, e.z}) {
            EXPECT_GE(v, 0);
            EXPECT_LT(v, 360);
        }
        ExpectNear(e, c.euler, 1e-2f);
    }
}

// The square has side 2 and starts at the given position: x from -1 to 1 and z from 0 to 2 when
// unrotated. Its edges and corners count as inside.
TEST(Vector3MathUtils, IsInRectCoversTheSquareInFront) {
    struct Case { Vector3 pos; bool inside; };
    const Case cases[] = {
        {{1, 5, 2}, true},     // far corner, y ignored
        {{-1, 0, 0}, true},    // near corner
        {{0, 0, 1}, true},     // centre
        {{0, -7, 2}, true},    // far edge
        {{0, 0, -0.1f}, false},  // behind
        {{1.1f, 0, 1}, false},   // right of it
        {{0, 0, 2.1f}, false},   // beyond the far edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vector3MathUtils::IsInRect({0, 0, 0}, Quaternion::Identity(), c.pos, 2), c.inside)
            << c.pos.x << "," << c.pos.y << "," << c.pos.z;

    // turned to face +x and moved: the square now spans x 3..5, z -1..1
    Quaternion faceRight = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Vector3MathUtils::IsInRect({3, 0, 0}, faceRight, {4.5f, 0, 0.9f}, 2));
    // 2.9 is behind the start at x = 3, and z = 1.2 in the next line is beyond the half width of
    // 1.
    EXPECT_FALSE(Vector3MathUtils::IsInRect({3, 0, 0}, faceRight, {2.9f, 0, 0}, 2));
    EXPECT_FALSE(Vector3MathUtils::IsInRect({3, 0, 0}, faceRight, {4, 0, 1.2f}, 2));
}

TEST(Vector3MathUtils, CalPointAcceptsEitherWinding) {
    // Corners in order around a 2 by 1 rectangle in the x-z plane. The y of 3 in the tested points
    // is ignored, and a corner itself counts as inside.
    const Vector3 k[] = {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {0, 0, 1}};
    EXPECT_TRUE(Vector3MathUtils::CalPoint({1, 3, 0.5f}, k[0], k[1], k[2], k[3]));
    EXPECT_TRUE(Vector3MathUtils::CalPoint({1, 3, 0.5f}, k[3], k[2], k[1], k[0]));
    EXPECT_TRUE(Vector3MathUtils::CalPoint({2, 0, 1}, k[0], k[1], k[2], k[3]));
    EXPECT_FALSE(Vector3MathUtils::CalPoint({2.5f, 0, 0.5f}, k[0], k[1], k[2], k[3]));
    // The last pair is the common origin of the two vectors: (2,0) and (0,1) give 2*1 - 0*0 = 2.
    // Swapping them flips the sign, as reversing the corners does, so an inside test must accept
    // both signs.
    EXPECT_FLOAT_EQ(Vector3MathUtils::Multiply(2, 0, 0, 1, 0, 0), 2);
    EXPECT_FLOAT_EQ(Vector3MathUtils::Multiply(0, 1, 2, 0, 0, 0), -2);
}

TEST(Vector3MathUtils, IsInTriangleWhateverTheWinding) {
    struct Case { double x, y; bool inside; };
    const Case cases[] = {
        {0.2, 0.2, true}, {0.5, 0.5, true} /* on the slanted edge */, {0.5, 0, true} /* on an edge */,
        {0, 0, true} /* corner */, {0.6, 0.6, false}, {-0.1, 0.5, false}, {0.5, -0.01, false},
    };
    // Each point is tested against the same triangle with its corners in three orders, so the
    // answer may depend neither on the winding nor on the corner that comes first. The edge point
    // (0.5, 0.5) is exact in binary, so rounding cannot push it off the edge.
    for (const Case& c : cases) {
        // counter-clockwise and clockwise corners
        EXPECT_EQ(Vector3MathUtils::IsInTriangle(0, 0, 1, 0, 0, 1, c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(Vector3MathUtils::IsInTriangle(0, 0, 0, 1, 1, 0, c.x, c.y), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(Vector3MathUtils::IsInTriangle(1, 0, 0, 0, 0, 1, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    EXPECT_DOUBLE_EQ(Vector3MathUtils::CrossProduct(1, 0, 0, 1), 1);
}

TEST(Vector3MathUtils, IsInPointsCoversTheFanInTheXYPlane) {
    // a square, covered by the triangles (p0, p1, p2) and (p0, p2, p3)
    const std::vector<Vector3> square = {{0, 0, 5}, {2, 0, 5}, {2, 2, 5}, {0, 2, 5}};
    EXPECT_TRUE(Vector3MathUtils::IsInPoints({1, 1, -100}, square));  // z ignored
    // Here y is greater than x, above the diagonal from p0 to p2, so just the second triangle
    // holds this point.
    EXPECT_TRUE(Vector3MathUtils::IsInPoints({0.1f, 1.9f, 0}, square));  // second triangle
    EXPECT_TRUE(Vector3MathUtils::IsInPoints({2, 2, 0}, square));
    EXPECT_FALSE(Vector3MathUtils::IsInPoints({2.1f, 1, 0}, square));
    // Two points form no triangle, so even a point on the line between them is outside. The empty
    // list gives false as well.
    EXPECT_FALSE(Vector3MathUtils::IsInPoints({1, 0, 0}, {{0, 0, 0}, {2, 0, 0}}));
    EXPECT_FALSE(Vector3MathUtils::IsInPoints({0, 0, 0}, {}));
}

TEST(Vector3MathUtils, GetRectPointsTurnWithTheZAngle) {
    // The order of the four points is checked along with their places. Half of the width 2 gives
    // the offsets of 1, and the length 3 gives the far x.
    auto p = Vector3MathUtils::GetRectPoints(Quaternion::Identity(), 2, 3);
    ExpectNear(p[0], {-1, 0, 0});
    ExpectNear(p[1], {1, 0, 0});
    ExpectNear(p[2], {3, 1, 0});
    ExpectNear(p[3], {3, -1, 0});

    // 90 degrees about z: c = 0, s = 1
    p = Vector3MathUtils::GetRectPoints(Quaternion::Euler(0, 0, 90), 2, 3);
    ExpectNear(p[0], {0, 1, 0});
    ExpectNear(p[1], {0, -1, 0});
    // The turn takes the far point (3, 1) to (-1, 3), and (3, -1) below to (1, 3).
    ExpectNear(p[2], {-1, 3, 0});
    ExpectNear(p[3], {1, 3, 0});
}

// The first point is the center; the others lie on the arc at its start, middle and end, and all
// take z from the center. For 90 degrees around a = 90 the rays are at 45, 90 and 135 degrees.
TEST(Vector3MathUtils, GetSectorPointsSpanTheAngleAroundTheFacing) {
    // y angle 0: a = 90, so the middle ray points along +y
    auto p = Vector3MathUtils::GetSectorPoints(Quaternion::Identity(), {1, 2, 7}, 2, 90);
    ExpectNear(p[0], {1, 2, 7});
    // Radius 2 times the cosine of 45 degrees, which equals its sine, so x and y shift by the same
    // 1.414.
    const float r = 2 * 0.70710678f;
    ExpectNear(p[1], {1 + r, 2 + r, 7});  // 45 degrees
    ExpectNear(p[2], {1, 4, 7});          // 90 degrees
    ExpectNear(p[3], {1 - r, 2 + r, 7});  // 135 degrees

    // y angle 90: a = 0, the middle ray along +x
    p = Vector3MathUtils::GetSectorPoints(Quaternion::Euler(0, 90, 0), {0, 0, 0}, 1, 180);
    ExpectNear(p[1], {0, -1, 0});
    ExpectNear(p[2], {1, 0, 0});
    ExpectNear(p[3], {0, 1, 0});
}
