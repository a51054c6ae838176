/*
 * Checks the rotation conventions and HTML colour parsing of the math types, comparing within a
 * tolerance because the results are rounded floats.
 */
#include <gtest/gtest.h>

#include "engine/Math/Math.h"

using namespace engine;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

// Pins the signs of the axes, with angles in degrees: a positive turn about y takes forward to
// right, about x forward to down, about z right to up.
TEST(Quaternion, RotatesVectorsLikeTheWorldAxesSay) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down());
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
}

TEST(Quaternion, EulerAnglesRoundTripInZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 5, 180}, {0, 0, 0}, {45, 90, 0}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.EulerAngles();
        EXPECT_GE(back.x, 0);
        EXPECT_LT(back.x, 360);
        // compare rotations, not angles (several angle triples give one rotation)
        EXPECT_LT(Quaternion::Angle(q, Quaternion::Euler(back)), 0.05f) << e.x << "," << e.y << "," << e.z;
    }
    // Away from the special angles the triple itself comes back, so here the angles can be
    // compared directly.
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirection) {
    Vector3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}};
    for (Vector3 d : dirs) ExpectNear(Quaternion::LookRotation(d) * Vector3::Forward(), d.Normalized());
    // A zero vector has no direction, and the result is the identity rather than NaN.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
}

TEST(Color, ParsesHtmlColours) {
    Color c;
    ASSERT_TRUE(Color::TryParseHtml("#FF000080", c));
    EXPECT_FLOAT_EQ(c.r, 1);
    // Hex 80 is 128, so alpha is 128 / 255, about 0.502.
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6);
    EXPECT_FALSE(Color::TryParseHtml("#12345", c));
    EXPECT_FALSE(Color::TryParseHtml("zz0000", c));
}
