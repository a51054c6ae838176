/*
 * Static entry points that hold no state of their own: each forwards to the single TweenSystem,
 * which makes, finds and kills the tweens. The To and FromTo overloads meet in one MakeTween
 * template and differ only in where the start value comes from. To hands over a getter and a null
 * start pointer, FromTo a null getter and a pointer to the given start. Callbacks are moved along,
 * so whatever they capture is not copied on the way.
 */
#include "engine/Tweens/Tweens.h"

#include "engine/Tweens/TweenSystem.h"

namespace engine {

using detail::TweenSystem;

// The explicit template argument has to match the value type of the getter and setter; the null
// third argument says that no start value is given, which leaves the getter to supply it.
Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return TweenSystem::Get().MakeTween<float>(std::move(getter), std::move(setter), nullptr, end, duration);
}
Tween Tweens::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
    return TweenSystem::Get().MakeTween<Vector2>(std::move(getter), std::move(setter), nullptr, end, duration);
}
Tween Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return TweenSystem::Get().MakeTween<Vector3>(std::move(getter), std::move(setter), nullptr, end, duration);
}
Tween Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return TweenSystem::Get().MakeTween<Color>(std::move(getter), std::move(setter), nullptr, end, duration);
}

// The start value goes by address, and that address is of a by-value parameter that ends with this
// call, so MakeTween has to read it before returning and must not keep the pointer.
Tween Tweens::FromTo(std::function<void(float)> setter, float from, float to, float duration) {
    return TweenSystem::Get().MakeTween<float>(nullptr, std::move(setter), &from, to, duration);
}
Tween Tweens::FromTo(std::function<void(Vector2)> setter, Vector2 from, Vector2 to, float duration) {
    return TweenSystem::Get().MakeTween<Vector2>(nullptr, std::move(setter), &from, to, duration);
}
Tween Tweens::FromTo(std::function<void(Vector3)> setter, Vector3 from, Vector3 to, float duration) {
    return TweenSystem::Get().MakeTween<Vector3>(nullptr, std::move(setter), &from, to, duration);
}
Tween Tweens::FromTo(std::function<void(Color)> setter, Color from, Color to, float duration) {
    return TweenSystem::Get().MakeTween<Color>(nullptr, std::move(setter), &from, to, duration);
}

Tween Tweens::Counter(int32_t from, int32_t to, float duration, std::function<void(int32_t)> onValue) {
    return TweenSystem::Get().MakeCounter(from, to, duration, std::move(onValue));
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
    return TweenSystem::Get().MakeDelayedCall(seconds, std::move(callback), unscaled);
}

TweenSequence Tweens::Sequence() { return TweenSystem::Get().MakeSequence(); }

// The middle argument tells KillWhere whether to disregard the target. Kill passes false even for
// a null target, so Kill(nullptr) is not the same request as KillAll.
int Tweens::Kill(const void* target, bool complete) { return TweenSystem::Get().KillWhere(target, false, complete); }
int Tweens::KillAll(bool complete) { return TweenSystem::Get().KillWhere(nullptr, true, complete); }
bool Tweens::IsTweening(const void* target) { return TweenSystem::Get().IsTweening(target); }
int Tweens::ActiveCount() { return TweenSystem::Get().ActiveCount(); }

}  // namespace engine
