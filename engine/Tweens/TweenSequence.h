// A timeline of tweens and callbacks; itself a tween (delay, loops, clock, target, life,
// callbacks, kill, await; it plays its timeline linearly, SetEase does not apply).
//
// Items are placed on the timeline when added:
//   Append(t)           at the current end of the timeline
//   Join(t)             at the start of the item appended / inserted last
//   Insert(at, t)       at `at` seconds
//   AppendInterval(s)   moves the end of the timeline by `s` seconds
//   AppendCallback(f)   a callback at the current end
//   InsertCallback(at, f)
// A tween takes delay + duration * loops of the timeline (an endless one is played once, with a
// warning). The timeline lasts until its last item ends (or the appended intervals, if longer).
// Only a fresh tween can be added: one not yet advanced, not inside another sequence; and items can
// be added only before the sequence starts playing. Otherwise the call logs an error and changes
// nothing.
//
// Playing: each update brings the items whose time was reached to the new time, in order of their
// place on the timeline (equal places in the order they were added), so a later tween of the same
// property starts from where an earlier one ended. Callbacks run when the playhead passes them
// moving forward (a Restart loop runs them again; a yoyo loop playing backwards does not). A tween
// inside a sequence runs its own OnUpdate / OnComplete (this once per forward pass through its end);
// when its own life token dies, it stops quietly while the sequence plays on.
#pragma once

#include <functional>

#include "engine/Tweens/Tween.h"

namespace engine {

class TweenSequence : public Tween {
public:
    TweenSequence() = default;

    TweenSequence& Append(Tween tween);
    TweenSequence& Join(Tween tween);
    TweenSequence& Insert(float at, Tween tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> callback);
    TweenSequence& InsertCallback(float at, std::function<void()> callback);

private:
    friend class detail::TweenSystem;
    TweenSequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};

}  // namespace engine
