#include "engine/Physics/BoxCollider.h"

#include <cmath>

#include "engine/Core/Transform.h"

namespace engine {

OrientedBox BoxCollider::WorldBox() const { return WorldBoxOf(transform()); }

OrientedBox BoxCollider::WorldBoxOf(const Transform* t) const {
    Vector3 s = t->LossyScale();
    Quaternion r = t->Rotation();
    OrientedBox b;
    b.center = t->Position() + r * Vector3::Scale(Center(), s);
    OrientedBox::AxesOf(r, b.axis);
    b.half = {std::fabs(m_size.x * s.x) * 0.5f, std::fabs(m_size.y * s.y) * 0.5f, std::fabs(m_size.z * s.z) * 0.5f};
    return b;
}

engine::Bounds BoxCollider::Bounds() const {
    const Transform* t = transform();
    const uint64_t version = t->WorldVersion();
    if (version != m_boundsVersion || Center() != m_boundsCenter || m_size != m_boundsSize) {
        m_bounds = WorldBoxOf(t).AxisAlignedBounds();
        m_boundsVersion = version;
        m_boundsCenter = Center();
        m_boundsSize = m_size;
    }
    return m_bounds;
}

Vector3 BoxCollider::ClosestPoint(Vector3 point) const { return WorldBox().ClosestPoint(point); }

bool BoxCollider::HasVolume() const { return WorldBox().HasVolume(); }

bool BoxCollider::OverlapsSphere(Vector3 center, float radius) const {
    OrientedBox b = WorldBox();
    return b.HasVolume() && (b.ClosestPoint(center) - center).SqrMagnitude() <= radius * radius;
}

bool BoxCollider::OverlapsBox(const OrientedBox& box) const {
    OrientedBox b = WorldBox();
    return b.HasVolume() && b.Intersects(box);
}

bool BoxCollider::RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    OrientedBox b = WorldBox();
    return b.HasVolume() && b.Raycast(ray.origin, ray.direction, maxDistance, distance, normal);
}

}  // namespace engine
