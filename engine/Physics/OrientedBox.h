// A box in world space: a centre, three orthonormal axes and the half size along each. Used by the
// box queries and the box collider.
#pragma once

#include "engine/Math/Math.h"

namespace engine {

struct OrientedBox {
    Vector3 center;
    Vector3 axis[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
    Vector3 half;  // half size along axis[0], axis[1], axis[2] (each >= 0)

    static OrientedBox Make(Vector3 center, Vector3 halfExtents, Quaternion orientation);
    // The rotated x, y and z axes of a unit quaternion.
    static void AxesOf(Quaternion q, Vector3 (&axes)[3]);
    // The point of the box (surface or inside) nearest to `p`; `p` itself when it is inside.
    Vector3 ClosestPoint(Vector3 p) const;
    bool Contains(Vector3 p) const;
    // The world axis-aligned box around it.
    Bounds AxisAlignedBounds() const;
    // Squared distance from the segment a-b to the box (0 when they touch). The search may stop
    // early with any value at or below `enough`.
    float SqrDistanceToSegment(Vector3 a, Vector3 b, float enough = 0) const;
    // True when the two boxes share at least one point (separating-axis test).
    bool Intersects(const OrientedBox& o) const;
    // Entry distance of a ray (unit direction) from outside or on the surface, with the entry
    // face's normal; false when it misses, when the origin is strictly inside or beyond maxDistance.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance, Vector3& normal) const;
    bool HasVolume() const { return half.x > 0 && half.y > 0 && half.z > 0; }
};

}  // namespace engine
