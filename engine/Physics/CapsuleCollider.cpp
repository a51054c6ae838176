/*
 * Answers bounds, closest-point, overlap and ray queries for a capsule, treated as the points
 * within a radius of a line segment. Each query first has WorldSegment derive the end points and
 * radius from the transform, then works on them in world space. A zero radius means no volume, so
 * the overlap and ray tests report false.
 */
#include "engine/Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Platform/Log.h"
#include "engine/Core/Transform.h"

namespace engine {

namespace {

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float l2 = ab.SqrMagnitude();
    // A capsule no longer than its diameter has a segment of zero length, which would divide by
    // zero below.
    if (l2 <= 0) return a;
    float s = math::Clamp01(Vector3::Dot(p - a, ab) / l2);
    return a + ab * s;
}

// Entry distance of a ray starting outside a sphere; false when it misses.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t) {
    // Solves t*t + 2*b*t + cc = 0, which needs `d` of unit length. From 5 away, aimed at the
    // centre of a sphere of radius 1: b = -5, cc = 24, disc = 1, t = 4.
    Vector3 m = o - c;
    float b = Vector3::Dot(m, d);
    float cc = m.SqrMagnitude() - r * r;
    if (cc > 0 && b > 0) return false;
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

float Comp(Vector3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

}  // namespace

void CapsuleCollider::SetDirection(int axis) {
    // Other values must not be stored: WorldSegment uses the axis as an index into an array of
    // three.
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider.SetDirection: axis must be 0, 1 or 2, got " + std::to_string(axis));
        return;
    }
    m_direction = axis;
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
    const Transform* t = transform();
    Vector3 s = t->LossyScale();
    Quaternion r = t->Rotation();
    float axisScale = std::fabs(Comp(s, m_direction));
    // The modulo picks the two axes across the capsule (for 1: 2 and 0). The larger scale wins, so
    // the cross-section stays round under uneven scaling.
    float radialScale = std::max(std::fabs(Comp(s, (m_direction + 1) % 3)), std::fabs(Comp(s, (m_direction + 2) % 3)));
    radius = std::fabs(m_radius) * radialScale;
    // The height includes both caps: height 2 and radius 0.5 at scale 1 give half = 0.5. A height
    // below the diameter clamps to 0, leaving a sphere.
    float half = std::max(0.0f, std::fabs(m_height) * axisScale * 0.5f - radius);
    Vector3 c = t->Position() + r * Vector3::Scale(Center(), s);
    Vector3 axes[3];
    OrientedBox::AxesOf(r, axes);
    Vector3 axis = axes[m_direction];
    a = c - axis * half;
    b = c + axis * half;
}

engine::Bounds CapsuleCollider::ComputeBounds() const {
    Vector3 a, b;
    float r;
    WorldSegment(a, b, r);
    Vector3 lo{std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::min(a.z, b.z) - r};
    Vector3 hi{std::max(a.x, b.x) + r, std::max(a.y, b.y) + r, std::max(a.z, b.z) + r};
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

Vector3 CapsuleCollider::ClosestPoint(Vector3 point) const {
    Vector3 a, b;
    float r;
    WorldSegment(a, b, r);
    Vector3 q = ClosestOnSegment(a, b, point);
    Vector3 d = point - q;
    float m2 = d.SqrMagnitude();
    // Inside points come back unchanged, which also keeps the division below from meeting a zero
    // distance.
    if (m2 <= r * r) return point;
    return q + d * (r / std::sqrt(m2));
}

bool CapsuleCollider::HasVolume() const {
    Vector3 a, b;
    float r;
    WorldSegment(a, b, r);
    return r > 0;
}

bool CapsuleCollider::OverlapsSphere(Vector3 center, float radius) const {
    Vector3 a, b;
    float r;
    WorldSegment(a, b, r);
    float reach = r + radius;
    return r > 0 && (ClosestOnSegment(a, b, center) - center).SqrMagnitude() <= reach * reach;
}

bool CapsuleCollider::OverlapsBox(const OrientedBox& box) const {
    Vector3 a, b;
    float r;
    WorldSegment(a, b, r);
    // Negated so that a NaN radius is rejected too.
    if (!(r > 0)) return false;
    // Axis-aligned rejection first; the exact test searches along the segment.
    engine::Bounds bb = box.AxisAlignedBounds();
    Vector3 lo = bb.Min(), hi = bb.Max();
    if (std::min(a.x, b.x) - r > hi.x || std::max(a.x, b.x) + r < lo.x || std::min(a.y, b.y) - r > hi.y ||
        std::max(a.y, b.y) + r < lo.y || std::min(a.z, b.z) - r > hi.z || std::max(a.z, b.z) + r < lo.z)
        return false;
    return box.SqrDistanceToSegment(a, b, r * r) <= r * r;
}

bool CapsuleCollider::RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    Vector3 a, b;
    float r;
    WorldSegment(a, b, r);
    if (!(r > 0)) return false;
    const Vector3 o = ray.origin, d = ray.direction;
    {
        // Quick rejection by the bounding sphere.
        Vector3 rel = o - (a + b) * 0.5f;
        float reach = (b - a).Magnitude() * 0.5f + r;
        float pb = Vector3::Dot(rel, d);
        float pc = rel.SqrMagnitude() - reach * reach;
        // Outside the sphere, a ray misses when it heads away or its line passes by (negative
        // discriminant).
        if (pc > 0 && (pb > 0 || pb * pb < pc)) return false;
    }
    if ((o - ClosestOnSegment(a, b, o)).SqrMagnitude() < r * r) return false;  // starts inside

    float best = std::numeric_limits<float>::infinity();
    float t;
    // The caps are tested as whole spheres. These lie within the capsule, so their entry can't
    // come before the true one and the minimum stays right.
    if (RaySphere(o, d, a, r, t)) best = std::min(best, t);
    if (RaySphere(o, d, b, r, t)) best = std::min(best, t);
    Vector3 ab = b - a;
    float l2 = ab.SqrMagnitude();
    if (l2 > 0) {
        // The side of the cylinder around the segment, clipped to the segment's extent.
        Vector3 m = o - a;
        // Dropping the parts along the segment turns the cylinder test into a ray against a
        // circle.
        Vector3 dp = d - ab * (Vector3::Dot(d, ab) / l2);
        Vector3 mp = m - ab * (Vector3::Dot(m, ab) / l2);
        float qa = dp.SqrMagnitude();
        // A ray nearly parallel to the segment can enter only through a cap, and would divide by
        // almost zero here.
        if (qa > 1e-12f) {
            float qb = 2 * Vector3::Dot(mp, dp);
            float qc = mp.SqrMagnitude() - r * r;
            float disc = qb * qb - 4 * qa * qc;
            if (disc >= 0) {
                float tc = (-qb - std::sqrt(disc)) / (2 * qa);
                // Negative, for example, when the start is within the endless cylinder but beyond
                // an end; a cap then gives the entry.
                if (tc >= 0) {
                    float s = Vector3::Dot(m + d * tc, ab) / l2;
                    if (s >= 0 && s <= 1 && tc < best) best = tc;
                }
            }
        }
    }
    // `distance` and `normal` are written only on a hit.
    if (best == std::numeric_limits<float>::infinity() || !(best <= maxDistance)) return false;
    distance = best;
    Vector3 p = ray.GetPoint(best);
    normal = (p - ClosestOnSegment(a, b, p)).Normalized();
    return true;
}

}  // namespace engine
