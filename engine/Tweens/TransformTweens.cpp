/*
 * Builds tweens that read and write one property of a transform through a pair of lambdas, then
 * ties each tween to that transform. The lambdas hold a raw pointer, so the life token attached in
 * Bind is what keeps them from running after the object is destroyed.
 */
#include "engine/Tweens/TransformTweens.h"

#include <memory>

#include "engine/Core/Transform.h"
#include "engine/Tweens/Tweens.h"

namespace engine {

namespace {
// The handle comes in by value, yet the settings reach the tween itself, since a handle only names
// a record.
Tween Bind(Tween tw, Transform* t) {
    tw.SetTarget(t);
    tw.LinkTo(*t);
    return tw;
}
}  // namespace

Tween TransformTweens::Move(Transform* t, Vector3 end, float duration) {
    return Bind(Tweens::To([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration), t);
}

Tween TransformTweens::LocalMove(Transform* t, Vector3 end, float duration) {
    return Bind(Tweens::To([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, end,
                           duration),
                t);
}

Tween TransformTweens::Scale(Transform* t, Vector3 end, float duration) {
    return Bind(Tweens::To([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration),
                t);
}

Tween TransformTweens::Rotate(Transform* t, Vector3 endEuler, float duration) {
    return Bind(Tweens::To([t] { return t->EulerAngles(); }, [t](Vector3 v) { t->SetEulerAngles(v); }, endEuler,
                           duration),
                t);
}

Tween TransformTweens::LocalRotate(Transform* t, Vector3 endEuler, float duration) {
    return Bind(Tweens::To([t] { return t->LocalEulerAngles(); }, [t](Vector3 v) { t->SetLocalEulerAngles(v); },
                           endEuler, duration),
                t);
}

Tween TransformTweens::LocalRotateQuaternion(Transform* t, Quaternion end, float duration) {
    // the start rotation is read when the tween starts (after its delay)
    auto from = std::make_shared<Quaternion>();
    // Shared pointers let the callback change this state although its captures are const, and make
    // all copies of the callback see the same start rotation.
    auto started = std::make_shared<bool>(false);
    return Bind(Tweens::FromTo(
                    [t, from, started, end](float k) {
                        // The flag is never cleared, so later loops start from the first captured
                        // rotation too.
                        if (!*started) {
                            *from = t->LocalRotation();
                            *started = true;
                        }
                        // k is the eased fraction: with OutQuad, halfway through the duration it
                        // is already 0.75.
                        t->SetLocalRotation(Quaternion::Slerp(*from, end, k));
                    },
                    0.0f, 1.0f, duration),
                t);
}

}  // namespace engine
