// The physics world: queries over the colliders that are enabled on objects active in the
// hierarchy (no simulation). Layer masks have bit n set for layer n (LayerMask::GetMask). Triggers
// are hit unless SetQueriesHitTriggers(false).
//
// The forms that fill a caller's vector clear it first and reuse its capacity, so a query in a
// per-frame path does not allocate once the vector has grown.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/Physics/Ray.h"
#include "engine/Physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit along the ray within maxDistance (ties: the collider enabled first). A ray
    // with a zero direction hits nothing; a collider the ray starts inside is not hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        uint32_t layerMask = kAllLayers);
    // Every hit along the ray within maxDistance, nearest first (ties: the collider enabled first).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
    static int RaycastAll(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance = kInfinity,
                          uint32_t layerMask = kAllLayers);

    // The colliders that touch or overlap the sphere / box, in the order they were enabled.
    static std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers);
    static int OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, uint32_t layerMask = kAllLayers);
    static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::Identity(),
                                             uint32_t layerMask = kAllLayers);
    static int OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& results,
                          Quaternion orientation = Quaternion::Identity(), uint32_t layerMask = kAllLayers);
    static bool CheckSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers);

    // The point of `collider`'s shape nearest to `point` (`point` itself inside); `point` for null.
    static Vector3 ClosestPoint(Vector3 point, const Collider* collider);

    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);  // true by default

    // Colliders currently taking part in queries.
    static int ColliderCount();

private:
    friend class Collider;
    static void Add(Collider* c);
    static void Remove(Collider* c);
};

}  // namespace engine
