// A box collider: centre and size in the object's local space (size (1, 1, 1) by default).
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/Physics/Collider.h"

namespace engine {

class BoxCollider : public ComponentT<BoxCollider, Collider> {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 Size() const { return m_size; }
    void SetSize(Vector3 s) {
        m_size = s;
        ForgetBounds();
    }

    // The box in world space.
    OrientedBox WorldBox() const;

    Vector3 ClosestPoint(Vector3 point) const override;
    bool HasVolume() const override;
    bool OverlapsSphere(Vector3 center, float radius) const override;
    bool OverlapsBox(const OrientedBox& box) const override;

protected:
    engine::Bounds ComputeBounds() const override;
    bool RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;

private:
    OrientedBox WorldBoxOf(const Transform* t) const;  // `t` is this collider's transform

    Vector3 m_size = Vector3::One();
    // The world bounds as last computed (the collider keeps them for an unchanged world version), with
    // the centre and size, the world rotation and lossy scale they came from and the box centre's
    // offset from the position: a unit that only moved gets its bounds by one addition. The
    // transform's linear version they came from (0: none yet) tells a move alone without reading the
    // rotation and scale.
    mutable engine::Bounds m_bounds;
    mutable uint64_t m_boundsLinearVersion = 0;
    mutable Vector3 m_boundsCenter;
    mutable Vector3 m_boundsSize;
    mutable Quaternion m_boundsRotation;
    mutable Vector3 m_boundsScale;
    mutable Vector3 m_boundsOffset;
};

}  // namespace engine
