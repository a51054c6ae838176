// A handle on a running tween (made by engine::Tweens, see engine/Tweens/Tweens.h).
//
// Handles are small values, copied freely, and generation-checked: once the tween has ended
// (completed, killed, or its target destroyed) every handle on it is inert; methods do nothing and
// IsActive() answers false, also after the tween's slot was reused by a new tween.
//
// Timing. A tween advances in the Tweens phase of each frame by the frame's scaled delta
// (Time::DeltaTime), or by the real delta after SetUpdate(true). It first advances in the frame
// after the one it was made in. It waits its delay, then captures its start value through the
// getter (unless made with a start value) and plays `loops` times (1 unless set; -1 loops for
// ever, until killed); each frame it calls the setter with the eased value, then OnUpdate. It ends
// when its time reaches delay + duration * loops (within 10 microseconds): the setter gets the final
// value (the end value, or the start value after an even number of yoyo loops), then OnUpdate, then
// OnComplete, once.
//
// Life. A tween with a life token (SetLife / LinkTo) whose object is destroyed ends quietly at its
// next update: no setter call, no OnUpdate, no OnComplete.
//
// Configure a tween right after making it, before adding it to a sequence. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/Core/Object.h"
#include "engine/Routines/Task.h"
#include "engine/Tweens/TweenEase.h"

namespace engine {

namespace detail {

class TweenSystem;

// Awaits the end of a tween: true when it played to its end (or was killed with complete=true),
// false when it was killed, its target was destroyed, or it had ended before the await.
class TweenAwaiter final : public WaitNode {
public:
    TweenAwaiter(uint32_t index, uint32_t generation) : m_index(index), m_generation(generation) {}
    bool await_ready() const;
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return Suspend(h);
    }
    bool await_resume() const noexcept { return m_completed; }
    bool Arm() override;
    void SetCompleted(bool completed) { m_completed = completed; }

private:
    uint32_t m_index;
    uint32_t m_generation;
    bool m_completed = false;
};

}  // namespace detail

class Tween {
public:
    Tween() = default;  // a handle on nothing

    // Not ended yet (playing, paused, waiting its delay, or inside a running sequence).
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    bool IsPlaying() const;  // active and not paused

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);  // kDefaultEase (OutQuad) unless set; sequences play linearly
    // `count` loops (0 counts as 1; -1 or below: for ever).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // true: follow real time, whatever the time scale.
    Tween& SetUpdate(bool unscaled);
    // Any identity to kill the tween by (Tweens::Kill(target)).
    Tween& SetTarget(const void* target);
    Tween& SetLife(std::shared_ptr<ObjectLife> life);
    // Target and life token of an engine object in one.
    Tween& LinkTo(const Object& owner);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Ends the tween. complete=true first brings it to its final value (an endless tween to the end
    // of its current loop; a sequence plays through its remaining items and callbacks) and calls
    // OnUpdate and OnComplete. Ignored (with a warning) for a tween inside a sequence: kill the sequence.
    void Kill(bool complete = false);
    void Pause();
    void Play();

    // One loop, delay excluded (a sequence: its timeline).
    float Duration() const;
    // Seconds played so far, delay included.
    float Elapsed() const;
    const void* Target() const;

    // co_await tween.AwaitCompletion(): resumes when the tween ends (see detail::TweenAwaiter).
    detail::TweenAwaiter AwaitCompletion() const { return detail::TweenAwaiter(m_index, m_generation); }

    bool operator==(const Tween&) const = default;

protected:
    friend class detail::TweenSystem;
    friend class TweenSequence;
    Tween(uint32_t index, uint32_t generation) : m_index(index), m_generation(generation) {}

    uint32_t m_index = UINT32_MAX;
    uint32_t m_generation = 0;
};

}  // namespace engine
