/*
 * Builds tweens that carry a transform along a Bezier curve. The public overloads only choose a
 * name for the log and local or world space, then call Quadratic, Cubic or FromList. These refuse
 * unusable input, and otherwise create a 0 to 1 tween whose setter evaluates MBezier::GetPoint and
 * hands the result to Place.
 */
#include "BaseLib/Utils/TweenModuleExtend.h"

#include <functional>
#include <string>
#include <utility>

#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/MBezier.h"
#include "engine/Core/Transform.h"
#include "engine/Tweens/Tweens.h"

namespace BaseLib {

namespace {

using engine::Transform;
using engine::Tween;
using engine::Vector3;

void Place(Transform* t, bool local, Vector3 p) {
    if (local) t->SetLocalPosition(p);
    else t->SetPosition(p);
}

// A 0 -> 1 tween whose setter places `self` at `curve(value)`.
template <class Curve>
Tween Drive(Transform* self, float duration, bool local, Curve curve) {
    // The setter holds `self` as a raw pointer, so the tween must not outlive the transform; the
    // LinkTo call below ties it to that object.
    Tween tw = engine::Tweens::FromTo([self, local, curve](float k) { Place(self, local, curve(k)); }, 0.0f, 1.0f,
                                      duration);
    tw.LinkTo(*self);
    tw.SetTarget(self);
    return tw;
}

// Callers get a default-made handle back instead of an exception, and `op` tells in the log which
// public method was called.
Tween Refuse(const char* op, const std::string& why) {
    Logger::LogMagenta(std::string("TweenModuleExtend.") + op + ": " + why);
    return Tween{};
}

// The curve starts at p1 and ends at p3, while p2 only pulls it. With (0, 0), (1, 2) and (2, 0) it
// passes (1, 1) half-way, not p2.
Tween Quadratic(const char* op, Transform* self, float delay, bool local, Vector3 p1, Vector3 p2, Vector3 p3) {
    if (!self) return Refuse(op, "no transform");
    return Drive(self, delay, local, [p1, p2, p3](float k) { return MBezier::GetPoint(k, p1, p2, p3); });
}

Tween Cubic(const char* op, Transform* self, float delay, bool local, Vector3 p1, Vector3 p2, Vector3 p3,
            Vector3 p4) {
    if (!self) return Refuse(op, "no transform");
    return Drive(self, delay, local, [p1, p2, p3, p4](float k) { return MBezier::GetPoint(k, p1, p2, p3, p4); });
}

// The null test must come before the size test, which dereferences the pointer.
Tween FromList(const char* op, Transform* self, float delay, bool local, TweenModuleExtend::Points ay_pos) {
    if (!self) return Refuse(op, "no transform");
    if (!ay_pos) return Refuse(op, "no points");
    if (ay_pos->size() < 3)
        return Refuse(op, "a curve needs at least 3 points, got " + std::to_string(ay_pos->size()));
    // Capturing the shared pointer by value keeps the list alive as long as the setter exists,
    // even if the caller lets go of it.
    Tween tw = engine::Tweens::FromTo(
        [self, local, ay_pos](float k) {
            const std::vector<Vector3>& p = *ay_pos;
            // The size is read again on each update, because the list is const only through this
            // pointer and its owner may still change it. Going from 3 to 4 points switches to the
            // cubic curve in mid-flight, and 5 points use the first three.
            if (p.size() == 4) Place(self, local, MBezier::GetPoint(k, p[0], p[1], p[2], p[3]));
            else if (p.size() >= 3) Place(self, local, MBezier::GetPoint(k, p[0], p[1], p[2]));
        },
        0.0f, 1.0f, delay);
    tw.LinkTo(*self);
    tw.SetTarget(self);
    return tw;
}

}  // namespace

// `delay` ends up as the duration of the tween, here and in the other overloads.
Tween TweenModuleExtend::DOLocalBezier(Transform* self, float delay, Vector3 p1, Vector3 p2, Vector3 p3) {
    return Quadratic("DOLocalBezier", self, delay, true, p1, p2, p3);
}

Tween TweenModuleExtend::DOLocalBezier(Transform* self, float delay, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4) {
    return Cubic("DOLocalBezier", self, delay, true, p1, p2, p3, p4);
}

Tween TweenModuleExtend::DOLocalBezier(Transform* self, float delay, Points ay_pos) {
    // The move hands over this call's share of the list without another reference count change.
    return FromList("DOLocalBezier", self, delay, true, std::move(ay_pos));
}

Tween TweenModuleExtend::DOBezier(Transform* self, float delay, Vector3 p1, Vector3 p2, Vector3 p3) {
    return Quadratic("DOBezier", self, delay, false, p1, p2, p3);
}

Tween TweenModuleExtend::DOBezier(Transform* self, float delay, Vector3 p1, Vector3 p2, Vector3 p3, Vector3 p4) {
    return Cubic("DOBezier", self, delay, false, p1, p2, p3, p4);
}

Tween TweenModuleExtend::DOBezier(Transform* self, float delay, Points ay_pos) {
    return FromList("DOBezier", self, delay, false, std::move(ay_pos));
}

}  // namespace BaseLib
