/*
 * Keeps the list of enabled colliders and answers ray and overlap queries by walking it. Colliders
 * enter and leave through Add and Remove, which Collider calls when it is enabled, disabled or
 * destroyed; each one stores its own index, so removal needs no search. The list order is the
 * order of enabling, which settles ties between hits. The list has no lock, so queries and changes
 * must not run at the same time.
 */
#include "engine/Physics/Physics.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Physics/Collider.h"

namespace engine {

namespace {

struct World {
    std::vector<Collider*> colliders;  // in order of enabling; null = removed, compacted lazily
    int holes = 0;
    int live = 0;
    bool hitTriggers = true;
};

World& W() {
    static World* w = new World;  // never destroyed: colliders may go after static destructors ran
    return *w;
}

// The null test skips the holes left by Remove. The shift needs a layer from 0 to 31.
bool Wanted(const Collider* c, uint32_t mask, bool hitTriggers) {
    if (!c) return false;
    int layer = c->gameObject()->Layer();
    if (((mask >> layer) & 1u) == 0) return false;
    return hitTriggers || !c->IsTrigger();
}

}  // namespace

void Physics::Add(Collider* c) {
    // A collider already in the list stays where it is, so it cannot be reported twice.
    if (c->m_slot >= 0) return;
    World& w = W();
    c->m_slot = static_cast<int32_t>(w.colliders.size());
    w.colliders.push_back(c);
    ++w.live;
}

void Physics::Remove(Collider* c) {
    // The destructor calls this even after OnDisable has done so; the slot of -1 makes the second
    // call do nothing.
    if (c->m_slot < 0) return;
    World& w = W();
    // Erasing the entry would shift the later ones and make their stored slots wrong.
    w.colliders[static_cast<size_t>(c->m_slot)] = nullptr;
    c->m_slot = -1;
    --w.live;
    // Both conditions must hold: a list of 40 is compacted at its 21st hole, a list of 20 at its
    // 17th. Small lists are thus not rewritten on each removal.
    if (++w.holes > 16 && w.holes * 2 > static_cast<int>(w.colliders.size())) {
        // Compact, keeping the order of enabling (queries never run while this happens).
        size_t n = 0;
        for (Collider* x : w.colliders)
            if (x) {
                x->m_slot = static_cast<int32_t>(n);
                // The write position never passes the read position, so the list can be packed in
                // place.
                w.colliders[n++] = x;
            }
        w.colliders.resize(n);
        w.holes = 0;
    }
}

int Physics::ColliderCount() { return W().live; }

bool Physics::QueriesHitTriggers() { return W().hitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { W().hitTriggers = hit; }

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    World& w = W();
    bool found = false;
    RaycastHit h;
    for (Collider* c : w.colliders) {
        if (!Wanted(c, layerMask, w.hitTriggers)) continue;
        // The strict comparison keeps the earlier enabled collider on equal distances. The
        // caller's hit is left untouched when nothing is struck.
        if (c->Raycast(ray, h, maxDistance) && (!found || h.distance < hit.distance)) {
            hit = h;
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> out;
    RaycastAll(ray, out, maxDistance, layerMask);
    return out;
}

int Physics::RaycastAll(const Ray& ray, std::vector<RaycastHit>& results, float maxDistance, uint32_t layerMask) {
    results.clear();
    World& w = W();
    RaycastHit h;
    for (Collider* c : w.colliders) {
        if (!Wanted(c, layerMask, w.hitTriggers)) continue;
        if (c->Raycast(ray, h, maxDistance)) results.push_back(h);
    }
    // std::sort does not keep the order of equal elements, so the slot decides ties; slots rise in
    // the order of enabling, also after compaction.
    std::sort(results.begin(), results.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->m_slot < b.collider->m_slot;
    });
    return static_cast<int>(results.size());
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, uint32_t layerMask) {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out, layerMask);
    return out;
}

int Physics::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, uint32_t layerMask) {
    results.clear();
    // Refuses a negative or NaN radius, with the results already emptied. A radius of 0 tests a
    // single point.
    if (!(radius >= 0)) return 0;
    World& w = W();
    for (Collider* c : w.colliders)
        if (Wanted(c, layerMask, w.hitTriggers) && c->OverlapsSphere(center, radius)) results.push_back(c);
    return static_cast<int>(results.size());
}

bool Physics::CheckSphere(Vector3 center, float radius, uint32_t layerMask) {
    if (!(radius >= 0)) return false;
    World& w = W();
    for (Collider* c : w.colliders)
        if (Wanted(c, layerMask, w.hitTriggers) && c->OverlapsSphere(center, radius)) return true;
    return false;
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, uint32_t layerMask) {
    std::vector<Collider*> out;
    OverlapBox(center, halfExtents, out, orientation, layerMask);
    return out;
}

int Physics::OverlapBox(Vector3 center, Vector3 halfExtents, std::vector<Collider*>& results, Quaternion orientation,
                        uint32_t layerMask) {
    results.clear();
    // The box axes are orthonormal only for a unit quaternion, so the caller's rotation is
    // normalized first.
    OrientedBox box = OrientedBox::Make(center, halfExtents, orientation.Normalized());
    World& w = W();
    for (Collider* c : w.colliders)
        if (Wanted(c, layerMask, w.hitTriggers) && c->OverlapsBox(box)) results.push_back(c);
    return static_cast<int>(results.size());
}

Vector3 Physics::ClosestPoint(Vector3 point, const Collider* collider) {
    return collider ? collider->ClosestPoint(point) : point;
}

}  // namespace engine
