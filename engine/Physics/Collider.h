// Base of the box, sphere and capsule colliders. Colliders take part in the physics queries
// (engine/Physics/Physics.h) while they are enabled on an object active in the hierarchy; there is
// no simulation. Shapes are placed by the object's transform as it is at the moment of the query:
// world position and rotation, with the lossy scale applied to the shape (no shear).
//
// A collider is identified by its address: Collider* works as a key of std::unordered_map /
// std::map, and gameObject() leads back to the object. A collider whose world shape has no volume
// (a zero scale or size) still answers Bounds and ClosestPoint, but ray casts and overlap queries
// pass through it.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/Core/Component.h"
#include "engine/Math/Math.h"
#include "engine/Physics/OrientedBox.h"
#include "engine/Physics/Ray.h"
#include "engine/Physics/RaycastHit.h"

namespace engine {

class Collider : public Component {
public:
    ~Collider() override;

    Vector3 Center() const { return m_center; }  // in the object's local space
    void SetCenter(Vector3 c) {
        m_center = c;
        ForgetBounds();
    }
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }

    // The world axis-aligned box around the shape. A zero-scaled object gives a box of size zero at
    // the shape's world centre. A shape that keeps its bounds answers them again while its transform
    // has the world version they were made for and no setting of the shape came since: a unit's
    // bounds are asked several times a step. Inline (below).
    engine::Bounds Bounds() const;
    // The point of the shape (surface or inside) nearest to `point`; `point` itself when it is
    // inside or on the shape.
    virtual Vector3 ClosestPoint(Vector3 point) const = 0;
    // The point of Bounds() nearest to `point`.
    Vector3 ClosestPointOnBounds(Vector3 point) const { return Bounds().ClosestPoint(point); }
    // Casts against this collider only (layers, enabled state and triggers not considered). A ray
    // that starts inside the shape does not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity()) const;

    // Whether the world shape has volume; shapes without do not take part in casts and overlaps.
    virtual bool HasVolume() const = 0;
    // Exact overlap tests of the overlap queries (touching counts; a shape without volume overlaps
    // nothing).
    virtual bool OverlapsSphere(Vector3 center, float radius) const = 0;
    virtual bool OverlapsBox(const OrientedBox& box) const = 0;

protected:
    Collider() = default;
    // Copies the shape settings; the copy starts outside the physics world, with no kept bounds.
    Collider(const Collider& o) : Component(o), m_center(o.m_center), m_isTrigger(o.m_isTrigger) {}

    // The world bounds made again (Bounds when the kept ones are not current).
    virtual engine::Bounds ComputeBounds() const = 0;
    // Kept by a shape for the transform's world version `version` (never 0); each setting of the
    // shape forgets them.
    void KeepBounds(const engine::Bounds& bounds, uint64_t version) const {
        m_keptBounds = bounds;
        m_keptVersion = version;
    }
    void ForgetBounds() { m_keptVersion = 0; }

    void OnEnable() override;
    void OnDisable() override;

    // Shape-specific ray test: entry distance (<= maxDistance) and surface normal; false for a
    // shape without volume.
    virtual bool RaycastShape(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const = 0;

private:
    friend class Physics;
    Vector3 m_center;
    bool m_isTrigger = false;
    int32_t m_slot = -1;  // index in the physics world's list, -1 when not in it
    mutable engine::Bounds m_keptBounds;
    mutable uint64_t m_keptVersion = 0;  // 0: none kept
};

}  // namespace engine

#include "engine/Core/GameObject.h"

namespace engine {

inline engine::Bounds Collider::Bounds() const {
    if (transform()->WorldVersion() == m_keptVersion) return m_keptBounds;
    return ComputeBounds();
}

}  // namespace engine
