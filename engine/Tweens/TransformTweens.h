// Tweens of a transform's known properties. Each tween's target is the transform (so
// Tweens::Kill(transform) stops it) and it ends quietly when the transform's object is destroyed.
#pragma once

#include "engine/Math/Math.h"
#include "engine/Tweens/Tween.h"

namespace engine {

class Transform;

class TransformTweens {
public:
    static Tween Move(Transform* t, Vector3 end, float duration);          // world position
    static Tween LocalMove(Transform* t, Vector3 end, float duration);     // local position
    static Tween Scale(Transform* t, Vector3 end, float duration);         // local scale
    static Tween Rotate(Transform* t, Vector3 endEuler, float duration);   // world Euler angles
    static Tween LocalRotate(Transform* t, Vector3 endEuler, float duration);
    // Local rotation, the shortest way from the current rotation to `end`.
    static Tween LocalRotateQuaternion(Transform* t, Quaternion end, float duration);
};

}  // namespace engine
