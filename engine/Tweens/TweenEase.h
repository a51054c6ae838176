// Easing curves of tweens and the loop kinds. Every curve runs from 0 at t = 0 to 1 at t = 1; the
// back curves overshoot in between and out-elastic swings around 1 before it settles there. Curves
// are also known by name ("Linear", "InQuad", ... "OutElastic": the enumerator's own spelling), so
// that data can name them.
#pragma once

#include <optional>
#include <string_view>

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
    OutElastic,
};

// The ease of a tween that sets none.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t: 0 at t <= 0, 1 at t >= 1 (the back curves overshoot in
// between).
float EaseValue(Ease ease, float t);

// The curve of that name (exact spelling), nullopt for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
// The name of a curve ("Linear" ...).
std::string_view EaseName(Ease ease);

enum class LoopType {
    Restart,  // every loop plays from the start value to the end value
    Yoyo,     // odd loops play backwards (end to start, the ease mirrored)
};

}  // namespace engine
