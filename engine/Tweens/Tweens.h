// Making and killing tweens (see engine/Tweens/Tween.h for how a tween plays).
//
// A tween drives a value through a setter, from a start value (read through the getter when the
// tween starts, after its delay, or given) to an end value. Values are interpolated component by
// component (float, Vector2, Vector3, Color). The setters take the value by value or const
// reference. Main thread only. No allocation per frame for running tweens; a tween costs one
// pooled slot (plus whatever its callbacks capture).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/Math/Math.h"
#include "engine/Tweens/Tween.h"
#include "engine/Tweens/TweenSequence.h"

namespace engine {

class Tweens {
public:
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    // With an explicit start value (no getter).
    static Tween FromTo(std::function<void(float)> setter, float from, float to, float duration);
    static Tween FromTo(std::function<void(Vector2)> setter, Vector2 from, Vector2 to, float duration);
    static Tween FromTo(std::function<void(Vector3)> setter, Vector3 from, Vector3 to, float duration);
    static Tween FromTo(std::function<void(Color)> setter, Color from, Color to, float duration);

    // A whole-number counter for texts: `onValue` gets the value (truncated toward zero) whenever
    // it changes, the first time when the counter starts, and `to` at the end.
    static Tween Counter(int32_t from, int32_t to, float duration, std::function<void(int32_t)> onValue);

    // Calls `callback` after `seconds` (a tween of that duration whose OnComplete is the callback).
    static Tween DelayedCall(float seconds, std::function<void()> callback, bool unscaled = false);

    static TweenSequence Sequence();

    // Kills the running tweens (not those inside sequences) whose target is `target`; returns how
    // many. complete: as Tween::Kill.
    static int Kill(const void* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const void* target);
    // Running tweens, sequences counted once (their items not).
    static int ActiveCount();
};

}  // namespace engine
