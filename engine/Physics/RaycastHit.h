// What a ray cast found: the collider, the point on its surface, the surface normal there and the
// distance from the ray's origin.
#pragma once

#include "engine/Math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;

    GameObject* gameObject() const;  // the collider's object, nullptr without a collider
    Transform* transform() const;
};

}  // namespace engine
