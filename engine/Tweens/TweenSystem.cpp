/*
 * Keeps tweens and sequences as records in a pool and plays them from a frame hook. Create takes a
 * slot and lists it as active; Update advances the top-level records through Evaluate, which sets
 * a value or, for a sequence, moves its items, nested sequences included. Finish and End mark a
 * record dead and resume its waiters, while its slot is freed later by Compact, after the pass, so
 * references stay good while callbacks run. Callbacks may kill tweens or make new ones, which is
 * why alive is tested again after calls that can run them.
 */
#include "engine/Support/ExceptionMessage.h"
#include "engine/Tweens/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Core/FrameHooks.h"
#include "engine/Platform/Log.h"
#include "engine/Core/Time.h"

namespace engine::detail {

namespace {

// Tolerance in seconds when times are compared, so that rounding in summed frame times neither
// delays an end by a frame nor runs a callback twice.
constexpr double kEps = 1e-5;
constexpr double kInf = std::numeric_limits<double>::infinity();

void Store(float v, float* out) { out[0] = v; }
void Store(Vector2 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
}
void Store(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
void Store(Color v, float* out) {
    out[0] = v.r;
    out[1] = v.g;
    out[2] = v.b;
    out[3] = v.a;
}

// Store and Load map a value type to the float[4] of a record and back. Both must use the same
// component order.
template <class T>
T Load(const float* in);
template <>
float Load<float>(const float* in) {
    return in[0];
}
template <>
Vector2 Load<Vector2>(const float* in) {
    return {in[0], in[1]};
}
template <>
Vector3 Load<Vector3>(const float* in) {
    return {in[0], in[1], in[2]};
}
template <>
Color Load<Color>(const float* in) {
    return {in[0], in[1], in[2], in[3]};
}

// The ends are returned as given because a + (b - a) * t can miss b by rounding. Values of t
// outside 0..1 extrapolate, which the back curves rely on.
float Lerp(float a, float b, float t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return a + (b - a) * t;
}

std::string Message(const std::exception_ptr& e) { return ExceptionMessage(e); }

}  // namespace

TweenSystem& TweenSystem::Get() {
    static TweenSystem* system = new TweenSystem();  // never destroyed: nothing runs at exit
    return *system;
}

TweenSystem::TweenSystem() {
    // The hook calls Get() when it runs, not here: a call during this constructor would re-enter
    // the initialisation of the static.
    AddFrameHook(FramePhase::Tweens, [] { Get().Update(); }, -10);
}

// ---- making ----

uint32_t TweenSystem::Create(TweenAccessor access, float duration) {
    // A reused slot keeps the generation that Recycle raised, so handles to its former tween no
    // longer match.
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_records.size());
        m_records.emplace_back();
    }
    TweenRecord& r = m_records[index];
    r.inUse = true;
    r.alive = true;
    r.access = std::move(access);
    // Negative and NaN durations become 0, since the comparison fails for both.
    r.duration = duration > 0 ? duration : 0;
    // Update skips a tween during the frame it was made in, so its first step is not a delta that
    // began before it existed.
    r.createdFrame = Time::FrameCount();
    m_active.push_back(index);
    return index;
}

// Without a from value the start is read by CaptureStart when the tween first plays, not here.
template <class T>
Tween TweenSystem::MakeTween(std::function<T()> getter, std::function<void(T)> setter, const T* from, const T& to,
                             float duration) {
    uint32_t index = Create(TweenAccess<T>{std::move(getter), std::move(setter)}, duration);
    TweenRecord& r = m_records[index];
    Store(to, r.to);
    if (from) {
        Store(*from, r.from);
        r.hasFrom = true;
    }
    return Tween(index, r.generation);
}

// The template body is in this source file, so just the types instantiated here can be linked from
// elsewhere.
template Tween TweenSystem::MakeTween<float>(std::function<float()>, std::function<void(float)>, const float*,
                                             const float&, float);
template Tween TweenSystem::MakeTween<Vector2>(std::function<Vector2()>, std::function<void(Vector2)>,
                                               const Vector2*, const Vector2&, float);
template Tween TweenSystem::MakeTween<Vector3>(std::function<Vector3()>, std::function<void(Vector3)>,
                                               const Vector3*, const Vector3&, float);
template Tween TweenSystem::MakeTween<Color>(std::function<Color()>, std::function<void(Color)>, const Color*,
                                             const Color&, float);

// The integer ends stay in CounterAccess instead of the float arrays, because a float cannot hold
// every int32_t exactly (16777217 becomes 16777216).
Tween TweenSystem::MakeCounter(int32_t from, int32_t to, float duration, std::function<void(int32_t)> onValue) {
    CounterAccess access;
    access.set = std::move(onValue);
    access.from = from;
    access.to = to;
    uint32_t index = Create(std::move(access), duration);
    return Tween(index, m_records[index].generation);
}

// A tween with no value to set: its duration is the wait and its onComplete is the callback. A
// plain kill therefore drops the call, and a completing kill makes it at once.
Tween TweenSystem::MakeDelayedCall(float seconds, std::function<void()> callback, bool unscaled) {
    uint32_t index = Create(std::monostate{}, seconds);
    TweenRecord& r = m_records[index];
    r.onComplete = std::move(callback);
    r.unscaled = unscaled;
    return Tween(index, r.generation);
}

TweenSequence TweenSystem::MakeSequence() {
    uint32_t index = Create(std::monostate{}, 0);
    TweenRecord& r = m_records[index];
    r.isSequence = true;
    r.ease = Ease::Linear;
    return TweenSequence(index, r.generation);
}

// Returns nullptr from the moment a tween starts to finish, as Finish clears alive before it runs
// onComplete. The slot may still be in use then.
TweenRecord* TweenSystem::Find(uint32_t index, uint32_t generation) {
    if (index >= m_records.size()) return nullptr;
    TweenRecord& r = m_records[index];
    return r.inUse && r.alive && r.generation == generation ? &r : nullptr;
}

// The delay counts once, not per loop: delay 0.5, duration 2 and 3 loops give 6.5 seconds.
double TweenSystem::FullLength(const TweenRecord& r) const {
    if (r.loops < 0) return kInf;
    return r.delay + LoopLength(r) * r.loops;
}

// ---- sequences ----

void TweenSystem::Insert(TweenRecord& seq, SequenceItem item) {
    // upper_bound finds the place after items with an equal start, which keeps those in the order
    // they were added. MoveItems relies on this sorting.
    auto it = std::upper_bound(seq.items.begin(), seq.items.end(), item.start,
                               [](double start, const SequenceItem& i) { return start < i.start; });
    seq.items.insert(it, std::move(item));
}

void TweenSystem::AddToSequence(uint32_t seq, uint32_t seqGeneration, uint32_t tween, uint32_t tweenGeneration,
                                Place place, double at) {
    TweenRecord* s = Find(seq, seqGeneration);
    if (!s) return;
    if (s->started) {
        Log::Error("TweenSequence: items can only be added before the sequence starts playing");
        return;
    }
    TweenRecord* t = Find(tween, tweenGeneration);
    if (!t) {
        Log::Error("TweenSequence: the tween to add is empty or has ended");
        return;
    }
    if (t->parent != kNoTween) {
        Log::Error("TweenSequence: the tween is already inside a sequence");
        return;
    }
    if (t->started || t->position != 0) {
        Log::Error("TweenSequence: the tween has already started playing on its own");
        return;
    }
    // Walks from the sequence up through its parents. If the tween is among them, adding it would
    // close a ring, and Evaluate and End would recurse without end.
    for (uint32_t p = seq; p != kNoTween; p = m_records[p].parent) {
        if (p == tween) {
            Log::Error("TweenSequence: a sequence cannot contain itself");
            return;
        }
    }
    // An infinite length would make the timeline itself endless and leave no place for a later
    // Append.
    if (t->loops < 0) {
        Log::Warning("TweenSequence: an endless tween plays once inside a sequence");
        t->loops = 1;
    }
    // After Append of 2 s and AppendInterval(1), length is 3 and lastStart is 0: a further Append
    // starts at 3, a Join at 0. Negative insert times become 0.
    double start = place == Place::Append ? s->length : place == Place::Join ? s->lastStart : std::max(0.0, at);
    t->parent = seq;
    // With -1 the first evaluation at 0 counts as a move in MoveItems. Left at 0, it would be
    // skipped there, and a tween of no length would never set its value or complete.
    t->position = -1;
    SequenceItem item;
    item.start = start;
    item.tween = tween;
    Insert(*s, std::move(item));
    s->lastStart = start;
    s->length = std::max(s->length, start + FullLength(*t));
}

void TweenSystem::AddCallback(uint32_t seq, uint32_t seqGeneration, std::function<void()> callback, Place place,
                              double at) {
    TweenRecord* s = Find(seq, seqGeneration);
    if (!s) return;
    if (s->started) {
        Log::Error("TweenSequence: items can only be added before the sequence starts playing");
        return;
    }
    double start = place == Place::Insert ? std::max(0.0, at) : s->length;
    SequenceItem item;
    item.start = start;
    item.callback = std::move(callback);
    Insert(*s, std::move(item));
    // A Join after a callback starts at the time of that callback.
    s->lastStart = start;
    s->length = std::max(s->length, start);
}

void TweenSystem::AddInterval(uint32_t seq, uint32_t seqGeneration, double seconds) {
    TweenRecord* s = Find(seq, seqGeneration);
    if (!s) return;
    if (s->started) {
        Log::Error("TweenSequence: items can only be added before the sequence starts playing");
        return;
    }
    // lastStart stays as it is, so a Join after an interval still lines up with the item before
    // it. Zero and negative intervals do nothing.
    if (seconds > 0) s->length += seconds;
}

// ---- playing ----

void TweenSystem::Update() {
    int64_t frame = Time::FrameCount();
    float dt = Time::DeltaTime();
    float unscaledDt = Time::UnscaledDeltaTime();
    m_updating = true;
    size_t count = m_active.size();  // tweens made during this pass start next frame anyway
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = m_active[i];
        TweenRecord& r = m_records[index];
        if (!r.alive || r.parent != kNoTween || r.paused || r.createdFrame == frame) continue;
        Advance(index, r.unscaled ? unscaledDt : dt);
    }
    m_updating = false;
    Compact();
}

// Plays one top-level tween forward by dt. An exception from a getter, a setter or onUpdate is
// logged and ends that tween as not completed, while the other tweens play on.
void TweenSystem::Advance(uint32_t index, float dt) {
    TweenRecord& r = m_records[index];
    uint32_t generation = r.generation;
    if (LifeGone(r)) {
        End(index, false);
        return;
    }
    try {
        double full = FullLength(r);
        double u = r.position + dt;
        // An endless tween has an infinite length, so this is never true for it. Otherwise the
        // position is set to the exact end, which makes the last value land on the target.
        bool finished = u >= full - kEps;
        if (finished) u = full;
        Evaluate(index, u);
        if (!r.alive || r.generation != generation) return;
        if (finished) Finish(index);
    } catch (...) {
        Log::Error("Exception in a tween callback: " + Message(std::current_exception()));
        if (r.alive && r.generation == generation) End(index, false);
    }
}

void TweenSystem::Evaluate(uint32_t index, double u) {
    if (m_records[index].isSequence) EvaluateSequence(index, u);
    else EvaluateTween(index, u);
}

// Sets the tween to its own time u, delay included, which may lie before the current position when
// a sequence rewinds it. With delay 0.5 and duration 2, u = 3 gives local 2.5, so loop 1 and frac
// 0.25, or 0.75 if that loop runs backwards.
void TweenSystem::EvaluateTween(uint32_t index, double u) {
    TweenRecord& r = m_records[index];
    double previous = r.position;
    // Stored before any return, so that a quiet item also counts as moved and MoveItems does not
    // evaluate it again at the same time.
    r.position = u;
    if (r.quiet) return;
    if (LifeGone(r)) {
        // An item of a sequence stays alive but quiet, because the sequence still owns its record
        // and its place on the timeline.
        if (r.parent == kNoTween) End(index, false);
        else r.quiet = true;
        return;
    }
    if (u < r.delay) {
        // Only a rewinding sequence moves a tween back before its start.
        if (r.started && previous > u) {
            Apply(r, 0);
            if (r.alive && r.onUpdate) r.onUpdate();
        }
        return;
    }
    // The start value is read once, after the delay. started stays set through loops and rewinds,
    // so these go back to that same value.
    if (!r.started) {
        r.started = true;
        CaptureStart(r);
        if (!r.alive) return;
    }
    double local = u - r.delay;
    double d = r.duration;
    int64_t loop;
    double frac;
    if (d <= 0) {
        // A tween of no length goes straight to the end of its last loop. With Yoyo and 2 loops
        // that is loop 1, played backwards, so it ends on the start value.
        loop = r.loops > 0 ? r.loops - 1 : 0;
        frac = 1;
    } else {
        double total = r.loops > 0 ? d * r.loops : kInf;
        // At the very end, floor would give the loop after the last one with frac 0, and the value
        // would jump. The last loop with frac 1 is used instead.
        if (local >= total - kEps) {
            loop = r.loops - 1;
            frac = 1;
        } else {
            loop = static_cast<int64_t>(std::floor(local / d));
            frac = std::clamp((local - static_cast<double>(loop) * d) / d, 0.0, 1.0);
        }
    }
    if (r.loopType == LoopType::Yoyo && (loop & 1)) frac = 1 - frac;
    Apply(r, EaseValue(r.ease, static_cast<float>(frac)));
    if (r.alive && r.onUpdate) r.onUpdate();
}

// Turns u into a loop number and a place in that loop, then moves the items there from seqPos and
// seqLoop, where the last call left the playhead.
void TweenSystem::EvaluateSequence(uint32_t index, double u) {
    TweenRecord& r = m_records[index];
    double previous = r.position;
    r.position = u;
    // Set even during the delay, so items are refused from the first update on.
    r.started = true;
    if (r.quiet) return;
    if (LifeGone(r)) {
        if (r.parent == kNoTween) End(index, false);
        else r.quiet = true;
        return;
    }
    if (u < r.delay) {
        if (r.seqPos >= 0 && previous > u) {  // rewound by an enclosing sequence
            // Items are rewound without callbacks, and the playhead goes back to before
            // everything, as if the timeline had not been played.
            MoveItems(index, r.seqPos, 0, false);
            r.seqPos = -1;
            r.seqLoop = 0;
        }
        return;
    }
    const double length = r.length;
    const bool yoyo = r.loopType == LoopType::Yoyo;
    double local = u - r.delay;
    int64_t loop;
    double s;
    // A timeline of practically no length cannot be divided into loops, so the last loop is taken
    // directly. The loop below still passes through the earlier ones.
    if (length <= kEps) {
        loop = r.loops > 0 ? r.loops - 1 : 0;
        s = length;
    } else {
        double total = r.loops > 0 ? length * r.loops : kInf;
        if (local >= total - kEps) {
            loop = r.loops - 1;
            s = length;
        } else {
            loop = static_cast<int64_t>(std::floor(local / length));
            s = std::clamp(local - static_cast<double>(loop) * length, 0.0, length);
        }
    }
    // Playhead for a distance into loop l. On odd yoyo loops it counts down: length 3 and pos 1
    // give 2.
    auto head = [&](int64_t l, double pos) { return (yoyo && (l & 1)) ? length - pos : pos; };
    if (loop < r.seqLoop) {  // moved back by an enclosing sequence
        MoveItems(index, r.seqPos, 0, false);
        if (!r.alive) return;
        r.seqPos = -1;
        r.seqLoop = 0;
    }
    // Plays the loops that this step has passed through to their ends, so that a long frame skips
    // no items or callbacks. With length 1 and Restart, a step from 0.9 to 3.2 ends loop 0, plays
    // loops 1 and 2 whole and then goes to 0.2 in loop 3.
    while (r.seqLoop < loop) {
        double end = head(r.seqLoop, length);
        MoveItems(index, r.seqPos, end, true);
        if (!r.alive) return;
        ++r.seqLoop;
        if (!yoyo) {
            MoveItems(index, length, 0, false);  // rewind for the next loop
            if (!r.alive) return;
            // -1 and not 0, because MoveItems runs callbacks strictly after from: starting at 0
            // would miss those placed at 0.
            r.seqPos = -1;
        } else {
            // A backward loop ends at 0, which becomes -1 for the same reason. A forward loop ends
            // at length, where the backward one begins.
            r.seqPos = end > 0 ? end : -1;
        }
    }
    double target = head(loop, s);
    MoveItems(index, r.seqPos, target, true);
    if (!r.alive) return;
    r.seqPos = target;
    if (r.onUpdate) r.onUpdate();
}

// Brings the items from one playhead position to another within a single loop. Going forward it
// works in timeline order and can run callbacks and completions; going back it works in reverse
// order and runs neither.
void TweenSystem::MoveItems(uint32_t index, double from, double to, bool callbacks) {
    TweenRecord& r = m_records[index];
    if (to >= from) {
        for (size_t i = 0; i < r.items.size(); ++i) {
            SequenceItem& item = r.items[i];
            if (item.tween == kNoTween) {
                // The range excludes from and includes to, so a callback at 1 runs in the step
                // from 0 to 1 and not again in the step from 1 to 2.
                if (callbacks && item.callback && from + kEps < item.start && item.start <= to + kEps) {
                    item.callback();
                    if (!r.alive) return;
                }
                continue;
            }
            if (to + kEps < item.start) continue;  // not reached yet
            TweenRecord& c = m_records[item.tween];
            double full = FullLength(c);
            double cu = to + kEps >= item.start + full ? full : std::clamp(to - item.start, 0.0, full);
            // An item resting at its end is not evaluated again. Otherwise it would write its end
            // value each frame, over whatever else now sets that property.
            if (c.position == cu) continue;
            // Must be read before Evaluate, which overwrites the position. It limits completion to
            // the step that reaches the end, until a rewind takes the item below it again.
            bool wasAtEnd = c.position >= full - kEps;
            Evaluate(item.tween, cu);
            if (!r.alive) return;
            if (!wasAtEnd && cu >= full - kEps && !c.quiet) {
                // The item stays alive after completing, since a later loop may play it again. It
                // ends together with its sequence.
                if (c.onComplete) c.onComplete();
                if (!r.alive) return;
                ResumeWaiters(c, true);
                if (!r.alive) return;
            }
        }
    } else {
        // Reverse order lets the earliest of several tweens on one property write last, which
        // leaves the property at its first start value after a full rewind.
        for (size_t i = r.items.size(); i-- > 0;) {
            SequenceItem& item = r.items[i];
            if (item.tween == kNoTween || from + kEps < item.start) continue;
            TweenRecord& c = m_records[item.tween];
            // An item that starts at 1 and lasts 2 is set to 0.5 when the playhead goes from 3
            // back to 1.5, and to 0 for anything before 1.
            double cu = std::clamp(to - item.start, 0.0, FullLength(c));
            if (c.position == cu) continue;
            Evaluate(item.tween, cu);
            if (!r.alive) return;
        }
    }
}

// With no getter the start remains at the zeros Recycle leaves. Counters and tweens without a
// value have nothing to read.
void TweenSystem::CaptureStart(TweenRecord& r) {
    if (r.hasFrom) return;
    auto capture = [&r](auto& access) {
        if (access.get) Store(access.get(), r.from);
    };
    if (auto* a = std::get_if<TweenAccess<float>>(&r.access)) capture(*a);
    else if (auto* a = std::get_if<TweenAccess<Vector2>>(&r.access)) capture(*a);
    else if (auto* a = std::get_if<TweenAccess<Vector3>>(&r.access)) capture(*a);
    else if (auto* a = std::get_if<TweenAccess<Color>>(&r.access)) capture(*a);
}

void TweenSystem::Apply(TweenRecord& r, float eased) {
    // The tag argument only carries the value type. All four floats are blended, and Load takes as
    // many as the type has.
    auto set = [&r, eased](auto& access, auto tag) {
        using T = decltype(tag);
        if (!access.set) return;
        float v[4];
        for (int i = 0; i < 4; ++i) v[i] = Lerp(r.from[i], r.to[i], eased);
        access.set(Load<T>(v));
    };
    if (auto* a = std::get_if<TweenAccess<float>>(&r.access)) set(*a, float{});
    else if (auto* a = std::get_if<TweenAccess<Vector2>>(&r.access)) set(*a, Vector2{});
    else if (auto* a = std::get_if<TweenAccess<Vector3>>(&r.access)) set(*a, Vector3{});
    else if (auto* a = std::get_if<TweenAccess<Color>>(&r.access)) set(*a, Color{});
    else if (auto* c = std::get_if<CounterAccess>(&r.access)) {
        int32_t value;
        // The ends are exact, and an overshooting ease stays within them. Between them the
        // fraction is cut toward zero: 0 to 10 at 0.25 gives 2. The difference is taken in double
        // because it can exceed int32_t.
        if (eased >= 1) value = c->to;
        else if (eased <= 0) value = c->from;
        else value = static_cast<int32_t>(c->from + (static_cast<double>(c->to) - c->from) * eased);
        // Frames that give the same integer are not reported. any lets the first value through
        // even if it equals the initial last of 0.
        if (c->any && value == c->last) return;
        c->any = true;
        c->last = value;
        if (c->set) c->set(value);
    }
}

// ---- ending ----

void TweenSystem::Finish(uint32_t index) {
    TweenRecord& r = m_records[index];
    // Cleared before the callbacks, so a Kill from onComplete finds the tween already ended and
    // does nothing.
    r.alive = false;
    if (r.isSequence)
        for (auto& item : r.items)
            if (item.tween != kNoTween) End(item.tween, false);
    if (r.onComplete) r.onComplete();
    ResumeWaiters(r, true);
}

// Ends a tween without running onComplete, along with the items of a sequence. A second call
// returns at once, so waiters are resumed a single time.
void TweenSystem::End(uint32_t index, bool completed) {
    TweenRecord& r = m_records[index];
    if (!r.alive) return;
    r.alive = false;
    if (r.isSequence)
        for (auto& item : r.items)
            if (item.tween != kNoTween) End(item.tween, false);
    ResumeWaiters(r, completed);
}

void TweenSystem::ResumeWaiters(TweenRecord& r, bool completed) {
    // Each node leaves the list before it fires, so the loop copes with changes made meanwhile.
    // The cast holds because Arm, which queues a TweenAwaiter, is what fills this list. The result
    // is set first, to be there when the waiter continues.
    while (WaitNode* n = r.waiters.PopFront()) {
        static_cast<TweenAwaiter*>(n)->SetCompleted(completed);
        n->Fire();
    }
}

void TweenSystem::Kill(uint32_t index, bool complete) {
    TweenRecord& r = m_records[index];
    if (!r.alive) return;
    if (r.parent != kNoTween) {
        Log::Warning("Tween::Kill on a tween inside a sequence is ignored; kill the sequence");
        return;
    }
    if (r.finishing) return;  // a callback of the finishing tween asked again
    // Completing would write to the target once more, so a tween whose life token has died is just
    // ended.
    if (!complete || LifeGone(r)) {
        End(index, false);
        return;
    }
    // Evaluate below runs user callbacks, and one of them may call Kill on this tween again. The
    // flag stops that from recursing.
    r.finishing = true;
    uint32_t generation = r.generation;
    try {
        if (r.loops < 0) {  // endless: to the end of the current loop
            if (r.isSequence) {
                r.loops = r.seqLoop + 1;
            } else {
                double local = r.position - r.delay;
                // Gives the endless tween a finite loop count: with duration 2 and no delay,
                // position 5 is in loop 2, so loops becomes 3 and the end is at 6.
                r.loops = 1 + (local > 0 && r.duration > 0 ? static_cast<int>(std::floor(local / r.duration)) : 0);
            }
        }
        Evaluate(index, FullLength(r));
        if (!r.alive || r.generation != generation) return;
        Finish(index);
    } catch (...) {
        Log::Error("Exception in a tween callback: " + Message(std::current_exception()));
        if (r.alive && r.generation == generation) End(index, false);
    }
}

// Unless anyTarget is set, a null target matches the tweens that have no target. Tweens made by
// callbacks during the pass lie beyond count and survive.
int TweenSystem::KillWhere(const void* target, bool anyTarget, bool complete) {
    int killed = 0;
    size_t count = m_active.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = m_active[i];
        TweenRecord& r = m_records[index];
        if (!r.alive || r.parent != kNoTween) continue;
        if (!anyTarget && r.target != target) continue;
        Kill(index, complete);
        ++killed;
    }
    return killed;
}

// Paused and delayed tweens count too. Items of a sequence do not, even if their own target
// matches.
bool TweenSystem::IsTweening(const void* target) const {
    for (uint32_t index : m_active) {
        const TweenRecord& r = m_records[index];
        if (r.alive && r.parent == kNoTween && r.target == target) return true;
    }
    return false;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (uint32_t index : m_active) {
        const TweenRecord& r = m_records[index];
        if (r.alive && r.parent == kNoTween) ++n;
    }
    return n;
}

// Filters m_active in place and in order. kept never gets ahead of the entry being read, so no
// unread entry is overwritten.
void TweenSystem::Compact() {
    size_t kept = 0;
    for (uint32_t index : m_active) {
        TweenRecord& r = m_records[index];
        // Entries of tweens now played by a sequence, or already freed with their sequence, go.
        if (!r.inUse || r.parent != kNoTween) continue;
        if (r.alive) m_active[kept++] = index;
        else Recycle(index);
    }
    m_active.resize(kept);
}

void TweenSystem::Recycle(uint32_t index) {
    TweenRecord& r = m_records[index];
    // Without this test a slot could enter m_free twice and be given to two tweens.
    if (!r.inUse) return;
    if (r.isSequence)
        for (auto& item : r.items)
            if (item.tween != kNoTween) Recycle(item.tween);
    std::vector<SequenceItem> items = std::move(r.items);
    items.clear();  // keeps its capacity for the next sequence
    r.waiters.Clear();
    // Makes all existing handles to the slot stale. On overflow 0 is skipped, so no record ever
    // has generation 0.
    r.generation = r.generation + 1 == 0 ? 1 : r.generation + 1;
    r.inUse = r.alive = r.paused = r.started = r.hasFrom = r.quiet = r.finishing = r.isSequence = r.unscaled = false;
    r.parent = kNoTween;
    r.createdFrame = 0;
    r.delay = r.duration = 0;
    r.loops = 1;
    r.loopType = LoopType::Restart;
    r.ease = kDefaultEase;
    r.position = 0;
    std::fill(std::begin(r.from), std::end(r.from), 0.0f);
    std::fill(std::begin(r.to), std::end(r.to), 0.0f);
    // Clearing the accessor and the callbacks also releases what they captured now, not when the
    // slot is next used.
    r.access = std::monostate{};
    r.onUpdate = nullptr;
    r.onComplete = nullptr;
    r.target = nullptr;
    r.life.reset();
    r.items = std::move(items);
    r.length = r.lastStart = 0;
    r.seqPos = -1;
    r.seqLoop = 0;
    // Done last, so the slot cannot be handed out before it is fully reset.
    m_free.push_back(index);
}

// ---- awaiting ----

bool TweenAwaiter::await_ready() const {
    // The pool has no lock, so a worker thread does not look at it and leaves the lookup to Arm.
    if (OnWorkerThread()) return false;
    return TweenSystem::Get().Find(m_index, m_generation) == nullptr;
}

// Queues the awaiter itself, which must stay in place until it is resumed or removed. The tween
// may have ended since await_ready; then nothing is queued, and the result is false because a
// stale handle does not tell how its tween ended.
bool TweenAwaiter::Arm() {
    TweenRecord* r = TweenSystem::Get().Find(m_index, m_generation);
    if (!r) {
        m_completed = false;
        return false;
    }
    r->waiters.PushBack(this);
    return true;
}

}  // namespace engine::detail
