// The tween engine behind Tween, TweenSequence and Tweens: a pool of tween records, updated in the
// Tweens phase of the frame. Internal to the tween classes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/Math/Math.h"
#include "engine/Core/Object.h"
#include "engine/Routines/Task.h"
#include "engine/Tweens/Tween.h"
#include "engine/Tweens/TweenEase.h"
#include "engine/Tweens/TweenSequence.h"

namespace engine::detail {

constexpr uint32_t kNoTween = UINT32_MAX;

template <class T>
struct TweenAccess {
    std::function<T()> get;
    std::function<void(T)> set;
};
struct CounterAccess {
    std::function<void(int32_t)> set;
    int32_t from = 0, to = 0, last = 0;
    bool any = false;
};
using TweenAccessor = std::variant<std::monostate, TweenAccess<float>, TweenAccess<Vector2>, TweenAccess<Vector3>,
                                   TweenAccess<Color>, CounterAccess>;

struct SequenceItem {
    double start = 0;
    uint32_t tween = kNoTween;  // kNoTween: a callback
    std::function<void()> callback;
};

struct TweenRecord {
    uint32_t generation = 1;
    bool inUse = false;
    bool alive = false;
    bool paused = false;
    bool started = false;   // start value captured
    bool hasFrom = false;   // start value given
    bool quiet = false;     // inside a sequence, its life token died
    bool finishing = false; // being brought to its end by Kill(complete=true)
    bool isSequence = false;
    bool unscaled = false;
    uint32_t parent = kNoTween;
    int64_t createdFrame = 0;
    float delay = 0;
    float duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    double position = 0;  // own time, delay included (-1: never evaluated inside a sequence)
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    TweenAccessor access;
    std::function<void()> onUpdate, onComplete;
    const void* target = nullptr;
    std::shared_ptr<ObjectLife> life;
    // Sequence.
    std::vector<SequenceItem> items;
    double length = 0;     // one loop of the timeline
    double lastStart = 0;  // where Join places
    double seqPos = -1;    // playhead in the current loop (-1: before everything)
    int seqLoop = 0;
    WaitList waiters;
};

class TweenSystem {
public:
    static TweenSystem& Get();

    template <class T>
    Tween MakeTween(std::function<T()> getter, std::function<void(T)> setter, const T* from, const T& to,
                    float duration);
    Tween MakeCounter(int32_t from, int32_t to, float duration, std::function<void(int32_t)> onValue);
    Tween MakeDelayedCall(float seconds, std::function<void()> callback, bool unscaled);
    TweenSequence MakeSequence();
    // The live record of a handle, or nullptr.
    TweenRecord* Find(uint32_t index, uint32_t generation);
    TweenRecord& At(uint32_t index) { return m_records[index]; }

    void Kill(uint32_t index, bool complete);
    int KillWhere(const void* target, bool anyTarget, bool complete);
    bool IsTweening(const void* target) const;
    int ActiveCount() const;

    // Sequence building (errors are logged and leave the sequence unchanged).
    enum class Place { Append, Join, Insert };
    void AddToSequence(uint32_t seq, uint32_t seqGeneration, uint32_t tween, uint32_t tweenGeneration, Place place,
                       double at);
    void AddCallback(uint32_t seq, uint32_t seqGeneration, std::function<void()> callback, Place place, double at);
    void AddInterval(uint32_t seq, uint32_t seqGeneration, double seconds);

    double FullLength(const TweenRecord& r) const;
    double LoopLength(const TweenRecord& r) const { return r.isSequence ? r.length : r.duration; }

private:
    TweenSystem();
    uint32_t Create(TweenAccessor access, float duration);
    void Insert(TweenRecord& seq, SequenceItem item);
    void Update();
    void Advance(uint32_t index, float dt);
    void Evaluate(uint32_t index, double u);
    void EvaluateTween(uint32_t index, double u);
    void EvaluateSequence(uint32_t index, double u);
    void MoveItems(uint32_t index, double from, double to, bool callbacks);
    void Apply(TweenRecord& r, float eased);
    void CaptureStart(TweenRecord& r);
    void Finish(uint32_t index);
    void End(uint32_t index, bool completed);
    void ResumeWaiters(TweenRecord& r, bool completed);
    void Compact();
    void Recycle(uint32_t index);
    bool LifeGone(const TweenRecord& r) const { return r.life && r.life->destroyed; }

    std::deque<TweenRecord> m_records;  // stable addresses
    std::vector<uint32_t> m_free;
    std::vector<uint32_t> m_active;  // top-level records, in creation order
    bool m_updating = false;
};

}  // namespace engine::detail
