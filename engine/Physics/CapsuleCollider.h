// A capsule collider: centre, radius (0.5), total height (2, end caps included) and the local axis
// it lies along (`Direction`: 0 = x, 1 = y (default), 2 = z). In world space the height follows the
// lossy scale along that axis and the radius the larger of the two other scale components; a
// height below twice the radius makes a sphere.
#pragma once

#include "engine/Core/ComponentT.h"
#include "engine/Physics/Collider.h"

namespace engine {

class CapsuleCollider : public ComponentT<CapsuleCollider, Collider> {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    float Radius() const { return m_radius; }
    void SetRadius(float r) { m_radius = r; }
    float Height() const { return m_height; }
    void SetHeight(float h) { m_height = h; }
    int Direction() const { return m_direction; }
    void SetDirection(int axis);  // 0, 1 or 2; anything else is logged and ignored

    // The world shape: the inner segment a-b and the radius around it.
    void WorldSegment(Vector3& a, Vector3& b, float& radius) const;

    Vector3 ClosestPoint(Vector3 point) const override;
    bool HasVolume() const override;
    bool OverlapsSphere(Vector3 center, float radius) const override;
    bool OverlapsBox(const OrientedBox& box) const override;

protected:
    engine::Bounds ComputeBounds() const override;
    bool RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace engine
