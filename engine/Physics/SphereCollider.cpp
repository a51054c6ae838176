/*
 * Derives the world sphere from the object's transform on each call and tests it by comparing
 * squared distances, which spares most square roots.
 */
#include "engine/Physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Transform.h"

namespace engine {

Vector3 SphereCollider::WorldCenter() const {
    const Transform* t = transform();
    return t->Position() + t->Rotation() * Vector3::Scale(Center(), t->LossyScale());
}

float SphereCollider::WorldRadius() const {
    Vector3 s = transform()->LossyScale();
    // Radius 0.5 under scale (1, -3, 2) gives 1.5: the shape stays a sphere under uneven scale,
    // and mirroring does not make the radius negative.
    return std::fabs(m_radius) * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

// The result is not passed to KeepBounds, so SetRadius has no kept bounds to forget.
engine::Bounds SphereCollider::ComputeBounds() const {
    float r = WorldRadius();
    return {WorldCenter(), {r, r, r}};
}

Vector3 SphereCollider::ClosestPoint(Vector3 point) const {
    Vector3 c = WorldCenter();
    float r = WorldRadius();
    Vector3 d = point - c;
    float m2 = d.SqrMagnitude();
    // This also catches a point at the centre, which would otherwise divide by zero below.
    if (m2 <= r * r) return point;
    return c + d * (r / std::sqrt(m2));
}

bool SphereCollider::OverlapsSphere(Vector3 center, float radius) const {
    float r = WorldRadius();
    float reach = r + radius;
    return r > 0 && (WorldCenter() - center).SqrMagnitude() <= reach * reach;
}

bool SphereCollider::OverlapsBox(const OrientedBox& box) const {
    Vector3 c = WorldCenter();
    float r = WorldRadius();
    return r > 0 && (box.ClosestPoint(c) - c).SqrMagnitude() <= r * r;
}

bool SphereCollider::RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    Vector3 c = WorldCenter();
    float r = WorldRadius();
    if (!(r > 0)) return false;
    Vector3 m = ray.origin - c;
    float b = Vector3::Dot(m, ray.direction);
    float cc = m.SqrMagnitude() - r * r;
    if (cc < 0) return false;  // starts inside
    if (b > 0) return false;   // outside and pointing away
    // From a quadratic in t with a unit direction. Radius 1 and an origin 3 before the centre give
    // b = -3, cc = 8, disc = 1 and t = 2.
    float disc = b * b - cc;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0) t = 0;
    if (t > maxDistance) return false;
    distance = t;
    normal = (ray.GetPoint(t) - c).Normalized();
    return true;
}

}  // namespace engine
