/*
 * Answers geometric questions about points, directions and areas. The area tests come down to
 * signs of 2D cross products: Side works in x-z for CalPoint, CrossProduct in x-y for
 * IsInTriangle. Larger tests reduce to these: IsInRect builds four corners for CalPoint, and
 * IsInPoints hands one triangle after another to IsInTriangle. GetEulerAngles and the shorter
 * GetRotation both go through the GetRotation that also gives the direction.
 */
#include "BaseLib/Utils/Vector3MathUtils.h"

#include <cmath>
#include <utility>

namespace BaseLib {

namespace {
// Shared by IsZero and GetRotation. GetRotation matches Normalized() only while this equals the
// limit used there.
constexpr float kEpsilon = 0.00001f;

// (P - A) x (B - A) in the x-z plane.
float Side(Vector3MathUtils::Vector3 a, Vector3MathUtils::Vector3 b, Vector3MathUtils::Vector3 p) {
    // The sign tells on which side of the line through a and b the point lies; 0 means on the
    // line. Swapping a and b flips the sign, so callers must keep the order of the corners.
    return (p.x - a.x) * (b.z - a.z) - (p.z - a.z) * (b.x - a.x);
}
}  // namespace

bool Vector3MathUtils::IsZero(float v, float /*e*/) { return std::fabs(v) < kEpsilon; }

engine::Vector3 Vector3MathUtils::Vector3ZeroY(Vector3 v) { return {v.x, 0, v.z}; }

engine::Vector3 Vector3MathUtils::GetDirection2D(Vector3 to, Vector3 from) {
    return Vector3{to.x - from.x, to.y - from.y, 0}.Normalized();
}

float Vector3MathUtils::GetDistance2D(Vector3 to, Vector3 from) {
    float dx = to.x - from.x, dy = to.y - from.y;
    return std::sqrt(dx * dx + dy * dy);
}

float Vector3MathUtils::GetDistance(Vector3 to, Vector3 from) { return Vector3::Distance(to, from); }

engine::Quaternion Vector3MathUtils::GetRotation(Vector3 startPos, Vector3 targetPos) {
    Vector3 dir;
    return GetRotation(startPos, targetPos, dir);
}

// Every bullet's birth asks this: Normalized() spelt out on the one length (its limit is kEpsilon).
engine::Quaternion Vector3MathUtils::GetRotation(Vector3 startPos, Vector3 targetPos, Vector3& dir) {
    const Vector3 d = targetPos - startPos;
    const float m = d.Magnitude();
    dir = m > kEpsilon ? Vector3{d.x / m, d.y / m, d.z / m} : Vector3::Zero();
    // Uses the same limit as the line above, so a zero dir comes with the identity and
    // LookRotation is not asked to look along a zero vector.
    if (m <= kEpsilon) return Quaternion::Identity();
    return Quaternion::LookRotation(dir, Vector3::Up());
}

engine::Vector3 Vector3MathUtils::GetEulerAngles(Vector3 startPos, Vector3 targetPos) {
    return GetRotation(startPos, targetPos).EulerAngles();
}

bool Vector3MathUtils::IsInRect(Vector3 startPos, Quaternion rotation, Vector3 pos, float radius) {
    Vector3 left = rotation * Vector3::Left();
    Vector3 right = rotation * Vector3::Right();
    Vector3 forward = rotation * Vector3::Forward();
    // Half of radius to each side makes the near edge as long as the square is deep. With no
    // rotation, startPos at the origin and radius 2, the corners are (-1, 2), (1, 2), (1, 0) and
    // (-1, 0) in x-z, passed in that order.
    Vector3 l = startPos + left * radius * 0.5f;
    Vector3 r = startPos + right * radius * 0.5f;
    Vector3 lf = l + forward * radius;
    Vector3 rf = r + forward * radius;
    return CalPoint(pos, lf, rf, r, l);
}

bool Vector3MathUtils::CalPoint(Vector3 point, Vector3 k0, Vector3 k1, Vector3 k2, Vector3 k3) {
    // Each product compares two opposite edges taken in the same direction: a point between them
    // has them on different sides, so the product is negative, or 0 on an edge. In the square with
    // x from -1 to 1 and z from 0 to 2, the point (0, 1) gives -2 * 2 for both pairs, while (0, 3)
    // gives 2 * 6 for the first and is refused.
    return Side(k1, k0, point) * Side(k2, k3, point) <= 0 && Side(k0, k3, point) * Side(k1, k2, point) <= 0;
}

float Vector3MathUtils::Multiply(float p1x, float p1y, float p2x, float p2y, float p0x, float p0y) {
    // Positive when p2 lies counter-clockwise from p1 as seen from p0, 0 when the three are in
    // line: p1 (1, 0) and p2 (0, 1) around the origin give 1.
    return (p1x - p0x) * (p2y - p0y) - (p2x - p0x) * (p1y - p0y);
}

bool Vector3MathUtils::IsInMoving(Vector3 targetPos, Vector3 pos, Vector3 dir) {
    Vector3 d = (targetPos - pos).Normalized();
    // Only signs count, not the angle, and a zero component agrees with either sign: dir (1, 0, 0)
    // accepts a target at any y and z as long as its x is not smaller than that of pos.
    return dir.x * d.x >= 0 && dir.y * d.y >= 0 && dir.z * d.z >= 0;
}

bool Vector3MathUtils::IsInPoints(Vector3 target, const std::vector<Vector3>& points) {
    if (points.size() < 3) return false;
    const Vector3& p0 = points[0];
    // Four points give the triangles 0-1-2 and 0-2-3. The fan matches the outline when the polygon
    // is convex and its points are listed in order around it.
    for (size_t i = 2; i < points.size(); ++i) {
        const Vector3& a = points[i - 1];
        const Vector3& b = points[i];
        if (IsInTriangle(p0.x, p0.y, a.x, a.y, b.x, b.y, target.x, target.y)) return true;
    }
    return false;
}

double Vector3MathUtils::CrossProduct(double x1, double y1, double x2, double y2) { return x1 * y2 - y1 * x2; }

bool Vector3MathUtils::IsInTriangle(double x1, double y1, double x2, double y2, double x3, double y3, double x,
                                    double y) {
    // Bring the corners into one winding, then the point must be on the inner side of every edge.
    if (CrossProduct(x3 - x1, y3 - y1, x2 - x1, y2 - y1) < 0) {
        std::swap(x2, x3);
        std::swap(y2, y3);
    }
    // Walks the edges 1-3, 3-2 and 2-1 with the inside on the left. Corners (0, 0), (1, 0), (0, 1)
    // get swapped first; then (0.2, 0.2) gives 0.2, 0.6 and 0.2 and is inside, while (1, 1) gives
    // -1 at the second edge.
    return CrossProduct(x3 - x1, y3 - y1, x - x1, y - y1) >= 0 && CrossProduct(x2 - x3, y2 - y3, x - x3, y - y3) >= 0 &&
           CrossProduct(x1 - x2, y1 - y2, x - x2, y - y2) >= 0;
}

std::array<engine::Vector3, 4> Vector3MathUtils::GetRectPoints(Quaternion rot, float width, float height) {
    float theta = rot.EulerAngles().z * (engine::kPi / 180.0f);
    float c = std::cos(theta), s = std::sin(theta);
    float h = height, w2 = width / 2;
    return {Vector3{-w2 * c, w2 * s, 0}, Vector3{w2 * c, -w2 * s, 0}, Vector3{h * c - w2 * s, h * s + w2 * c, 0},
            Vector3{h * c + w2 * s, h * s - w2 * c, 0}};
}

std::array<engine::Vector3, 4> Vector3MathUtils::GetSectorPoints(Quaternion rot, Vector3 pos, float range,
                                                                 float degree) {
    // Yaw 0 points along +y and yaw 90 along +x, whereas cos and sin count from +x. Yaw 0 with
    // degree 60 therefore puts the outer points at 60, 90 and 120 degrees.
    float a = 90.0f - rot.EulerAngles().y;
    float half = degree / 2;
    auto at = [&](float deg) {
        float rad = deg * (engine::kPi / 180.0f);
        return Vector3{pos.x + std::cos(rad) * range, pos.y + std::sin(rad) * range, pos.z};
    };
    return {pos, at(a - half), at(a), at(a + half)};
}

}  // namespace BaseLib
