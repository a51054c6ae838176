#include "engine/Physics/BoxCollider.h"

#include <cmath>
#include <cstring>

#include "engine/Core/Transform.h"

namespace engine {

namespace {
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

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

engine::Bounds BoxCollider::ComputeBounds() const {
    const Transform* t = transform();
    const uint64_t version = t->WorldVersion();
    // The bits are compared, so -0 and NaN count as changes (and a NaN centre is no change). The
    // collider's own kept bounds answered already if the world version is the one they came from.
    const bool sameShape =
        m_boundsLinearVersion != 0 && SameBits(Center(), m_boundsCenter) && SameBits(m_size, m_boundsSize);
    // A unit that only moved keeps its rotation and scale: the offset of the box from the position and
    // its extents are the same bits as before, and only the sum with the new position is made again
    // (the same addition WorldBoxOf makes). An unchanged linear version says so at once; after a
    // full computation of the transform the rotation and scale are compared.
    const uint64_t linear = t->LinearVersion();
    if (sameShape && linear == m_boundsLinearVersion) {
        m_bounds.center = t->Position() + m_boundsOffset;
    } else {
        const Vector3 s = t->LossyScale();
        const Quaternion r = t->Rotation();
        if (sameShape && SameBits(r, m_boundsRotation) && SameBits(s, m_boundsScale)) {
            m_bounds.center = t->Position() + m_boundsOffset;
        } else {
            m_boundsOffset = r * Vector3::Scale(Center(), s);
            m_bounds = WorldBoxOf(t).AxisAlignedBounds();
            m_boundsRotation = r;
            m_boundsScale = s;
            m_boundsCenter = Center();
            m_boundsSize = m_size;
        }
    }
    m_boundsLinearVersion = linear;
    KeepBounds(m_bounds, version);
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
