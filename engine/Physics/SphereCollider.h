// A sphere collider: centre and radius (0.5 by default) in the object's local space; the world
// radius is scaled by the largest absolute component of the lossy scale.
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/Physics/Collider.h"

namespace engine {

class SphereCollider : public ComponentT<SphereCollider, Collider> {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    float Radius() const { return m_radius; }
    void SetRadius(float r) { m_radius = r; }

    Vector3 WorldCenter() const;
    float WorldRadius() const;

    Vector3 ClosestPoint(Vector3 point) const override;
    bool HasVolume() const override { return WorldRadius() > 0; }
    bool OverlapsSphere(Vector3 center, float radius) const override;
    bool OverlapsBox(const OrientedBox& box) const override;

protected:
    engine::Bounds ComputeBounds() const override;
    bool RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace engine
