/*
 * Ties a collider's enabled state and its destruction to its place in the physics world's list,
 * and wraps the shape's own ray test with the argument checks and result filling shared by the
 * shapes.
 */
#include "engine/Physics/Collider.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/Physics.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

Collider::~Collider() { Physics::Remove(this); }

void Collider::OnEnable() { Physics::Add(this); }
void Collider::OnDisable() { Physics::Remove(this); }

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Negated so that a NaN distance is refused along with a negative one.
    if (ray.direction == Vector3::Zero() || !(maxDistance >= 0)) return false;
    float d = 0;
    Vector3 n;
    if (!RaycastShape(ray, maxDistance, d, n)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = d;
    hit.point = ray.GetPoint(d);
    hit.normal = n;
    return true;
}

}  // namespace engine
