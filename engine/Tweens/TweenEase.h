// Easing curves of tweens and the loop kinds.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
};

// The ease of a tween that sets none.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t: 0 at t <= 0, 1 at t >= 1 (the back curves overshoot in
// between).
float EaseValue(Ease ease, float t);

enum class LoopType {
    Restart,  // every loop plays from the start value to the end value
    Yoyo,     // odd loops play backwards (end to start, the ease mirrored)
};

}  // namespace engine
