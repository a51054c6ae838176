// Tweens that move a transform along a Bezier curve (see MBezier). Each one tweens a single float
// from 0 to 1 over `delay` seconds (the tween's duration, not a wait before it) with the tween
// defaults, and on every update sets the transform's local (DOLocalBezier) or world (DOBezier)
// position to the curve point at the tweened value. The curve starts at its first point, not at
// where the transform stands. The tween is returned so that the caller can set an ease (or a
// delay, callbacks ...); its target is the transform and it ends quietly when the transform's
// object is destroyed.
//
// The point forms capture their points when the tween is made. The list forms share the list and
// read it on every update: exactly 4 points follow the cubic curve, 3 or more otherwise the
// quadratic curve through the first three. A null transform, a missing list or one with fewer
// than 3 points is refused (logged, an inert tween handle); a list that shrinks below 3 points
// while the tween runs leaves the transform where it is.
#pragma once

#include <memory>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/Tweens/Tween.h"

namespace engine {
class Transform;
}

namespace BaseLib {

class TweenModuleExtend {
public:
    using Vector3 = engine::Vector3;
    using Points = std::shared_ptr<const std::vector<Vector3>>;

    TweenModuleExtend() = delete;

    static engine::Tween DOLocalBezier(engine::Transform* self, float delay, Vector3 p1, Vector3 p2, Vector3 p3);
    static engine::Tween DOLocalBezier(engine::Transform* self, float delay, Vector3 p1, Vector3 p2, Vector3 p3,
                                       Vector3 p4);
    static engine::Tween DOLocalBezier(engine::Transform* self, float delay, Points ay_pos);

    static engine::Tween DOBezier(engine::Transform* self, float delay, Vector3 p1, Vector3 p2, Vector3 p3);
    static engine::Tween DOBezier(engine::Transform* self, float delay, Vector3 p1, Vector3 p2, Vector3 p3,
                                  Vector3 p4);
    static engine::Tween DOBezier(engine::Transform* self, float delay, Points ay_pos);
};

}  // namespace BaseLib
