/*
 * Keeps time for animations on numbered tracks and reports their start, events, loops and end; it
 * computes no poses. A track has one current entry and a queue of followers. SetAnimation replaces
 * both at once, AddAnimation appends, and Update moves each current entry forward, handing
 * leftover time to the next one when its delay is reached. Notifications go through Fire, and a
 * callback may change tracks or listeners while it runs. Code that continues with an entry after a
 * callback therefore checks IsCurrent first, and references into the track list are not held
 * across callbacks.
 */
#include "engine/Animation/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/Platform/Log.h"

namespace engine {

namespace {
constexpr int kMaxLoopsPerUpdate = 1000;  // a huge delta on a short loop reports at most this many loops
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    if (data == m_data) return;
    // Entries point at event lists owned by the old skeleton data, so they are ended while that
    // data is still held.
    EndAll();
    m_data = std::move(data);
}

// Validates a request for SetAnimation and AddAnimation, with op naming the caller in the log. The
// result points into the skeleton data; null means the error was logged and nothing may change.
const AnimationInfo* AnimationState::Find(const char* op, int track, std::string_view name) const {
    if (track < 0) {
        Log::Error(std::string("AnimationState.") + op + ": invalid track " + std::to_string(track));
        return nullptr;
    }
    const AnimationInfo* a = m_data ? m_data->FindAnimation(name) : nullptr;
    if (!a)
        Log::Error(std::string("AnimationState.") + op + ": animation not found: " + std::string(name) +
                   (m_data ? " (skeleton '" + m_data->Name() + "')" : " (no skeleton data)"));
    return a;
}

// Returns the next slot of a ring that is allocated on first use. Once full, it hands out the
// oldest slot and moves the start on by one. The slot still holds its former contents, so the
// caller must set every field.
AnimationState::Request& AnimationState::RequestLog::Push() {
    if (m_slots.empty()) m_slots.resize(kRequestLogSize);
    if (m_count < kRequestLogSize) return m_slots[(m_first + m_count++) % kRequestLogSize];
    Request& slot = m_slots[m_first];
    m_first = (m_first + 1) % kRequestLogSize;
    return slot;
}

// Every animation change: the name goes into a kept slot's buffer, no allocation.
void AnimationState::Record(Request::Kind kind, int track, std::string_view name, bool loop, float delay) {
    Request& r = m_requests.Push();
    r.kind = kind;
    r.track = track;
    r.name.assign(name);
    r.loop = loop;
    r.delay = delay;
}

// Reuses a kept entry when its use count is 1, meaning that only this pool refers to it. A caller
// who holds the returned shared pointer thus protects the entry from being reset for another
// animation; a raw pointer gives no such protection.
std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const AnimationInfo& animation, bool loop) {
    for (const auto& kept : m_entries)
        if (kept.use_count() == 1) {
            kept->Reset(track, animation, loop);
            return kept;
        }
    auto entry = std::make_shared<TrackEntry>(track, animation, loop);
    if (m_entries.size() < kSpareEntries) m_entries.push_back(entry);
    return entry;
}

// Grows the list on demand, which can move the tracks and invalidate earlier references to them.
// The index must already be known to be non-negative.
AnimationState::Track& AnimationState::TrackAt(int track) {
    if (static_cast<size_t>(track) >= m_tracks.size()) m_tracks.resize(static_cast<size_t>(track) + 1);
    return m_tracks[static_cast<size_t>(track)];
}

bool AnimationState::IsCurrent(const TrackEntry* e) const {
    size_t i = static_cast<size_t>(e->m_trackIndex);
    return i < m_tracks.size() && m_tracks[i].current.get() == e;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return nullptr;
    return m_tracks[static_cast<size_t>(track)].current;
}

// Replaces the current entry and drops the queue; queued entries that never became current get no
// End. The new entry is installed before End fires for the old one, so a listener already sees it
// as current.
std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const AnimationInfo* a = Find("SetAnimation", track, name);
    if (!a) return nullptr;
    Record(Request::Kind::Set, track, name, loop, 0);
    auto entry = NewEntry(track, *a, loop);
    std::shared_ptr<TrackEntry> old;
    {
        // The inner scope ends this reference before callbacks run, because one of them could add
        // a track and move the list.
        Track& t = TrackAt(track);
        old = std::move(t.current);
        t.queue.clear();
        t.current = entry;
    }
    if (old) EndEntry(old);
    // The End callback may itself have set another animation, in which case this entry must not
    // start.
    if (IsCurrent(entry.get())) Start(*entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const AnimationInfo* a = Find("AddAnimation", track, name);
    if (!a) return nullptr;
    Record(Request::Kind::Add, track, name, loop, delay);
    auto entry = NewEntry(track, *a, loop);
    Track& t = TrackAt(track);
    // On an empty track the entry becomes current at once and counts its delay down in Advance; a
    // negative delay counts as 0 and starts it here.
    if (!t.current) {
        entry->m_delay = std::max(delay, 0.0f);
        entry->m_delayLeft = entry->m_delay;
        t.current = entry;
        if (entry->m_delayLeft <= 0) Start(*entry);
        return entry;
    }
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    // The delay is measured on the previous entry's track time. Zero or less counts back from the
    // end of one pass: with a duration of 2, a delay of 0 gives 2, -0.5 gives 1.5 and -3 is
    // clamped to 0. A looping predecessor therefore gives way after its first pass.
    entry->m_delay = delay > 0 ? delay : std::max(0.0f, last.m_duration + delay);
    t.queue.push_back(entry);
    return entry;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return;
    Record(Request::Kind::ClearTrack, track, {}, false, 0);
    Track& t = m_tracks[static_cast<size_t>(track)];
    std::shared_ptr<TrackEntry> old = std::move(t.current);
    t.current.reset();
    t.queue.clear();
    if (old) EndEntry(old);
}

void AnimationState::ClearTracks() {
    Record(Request::Kind::ClearTracks, -1, {}, false, 0);
    EndAll();
}

void AnimationState::EndAll() {
    // The size is read again on each step because an End callback may add tracks.
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        std::shared_ptr<TrackEntry> old = std::move(m_tracks[i].current);
        m_tracks[i].current.reset();
        m_tracks[i].queue.clear();
        if (old) EndEntry(old);
    }
}

int AnimationState::AddListener(Kind kind, TrackEntry::Callback cb, TrackEntry::EventCallback eventCb) {
    int token = m_nextToken++;
    m_listeners.push_back(std::make_shared<Listener>(Listener{token, kind, std::move(cb), std::move(eventCb)}));
    return token;
}

int AnimationState::AddStartListener(TrackEntry::Callback cb) { return AddListener(Kind::Start, std::move(cb), nullptr); }
int AnimationState::AddCompleteListener(TrackEntry::Callback cb) {
    return AddListener(Kind::Complete, std::move(cb), nullptr);
}
int AnimationState::AddEndListener(TrackEntry::Callback cb) { return AddListener(Kind::End, std::move(cb), nullptr); }
int AnimationState::AddEventListener(TrackEntry::EventCallback cb) {
    return AddListener(Kind::Event, nullptr, std::move(cb));
}

// While callbacks are running the slot is only emptied, so the indices used by Fire do not shift.
// Erasing listener 0 during its own call would move listener 1 into its place and skip it. Fire
// erases the empty slots when the outermost dispatch ends.
void AnimationState::RemoveListener(int token) {
    for (auto& l : m_listeners)
        if (l && l->token == token) l.reset();
    if (m_dispatching == 0) std::erase(m_listeners, nullptr);
}

// Calls the entry's own callback first, then the listeners in the order they were added, including
// ones added meanwhile. For an Event, ev must not be null.
void AnimationState::Fire(Kind kind, TrackEntry& e, const AnimationEventData* ev) {
    ++m_dispatching;
    switch (kind) {
        case Kind::Start:
            // Runs a copy, since the callback may assign a new function to this member while it is
            // executing.
            if (e.onStart) TrackEntry::Callback(e.onStart)(e);
            break;
        case Kind::Complete:
            if (e.onComplete) TrackEntry::Callback(e.onComplete)(e);
            break;
        case Kind::End:
            if (e.onEnd) TrackEntry::Callback(e.onEnd)(e);
            break;
        case Kind::Event:
            if (e.onEvent) TrackEntry::EventCallback(e.onEvent)(e, *ev);
            break;
    }
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        ListenerPtr l = m_listeners[i];  // kept alive: the callback may add or remove listeners
        if (!l || l->kind != kind) continue;
        if (kind == Kind::Event) {
            if (l->eventCb) l->eventCb(e, *ev);
        } else if (l->cb) {
            l->cb(e);
        }
    }
    if (--m_dispatching == 0) std::erase(m_listeners, nullptr);
}

void AnimationState::Start(TrackEntry& e) {
    if (e.m_started) return;
    // Set before firing, so a callback that leads back here cannot report the start twice.
    // EndEntry guards its flag the same way.
    e.m_started = true;
    Fire(Kind::Start, e);
}

void AnimationState::EndEntry(const std::shared_ptr<TrackEntry>& e) {
    if (e->m_ended) return;
    e->m_ended = true;
    Fire(Kind::End, *e);
}

// Reports what lies after t0 and up to t1 inclusive, with t0 itself included on the first advance
// so that events at time 0 fire. Returns false as soon as a callback has made another entry
// current; the caller must then stop.
bool AnimationState::PassTimes(const std::shared_ptr<TrackEntry>& entry, float t0, float t1, bool fromStart) {
    TrackEntry& e = *entry;
    const std::vector<AnimationEventData>& events = *e.m_events;
    const float dur = e.m_duration;
    auto passed = [&](float t) { return (fromStart ? t >= t0 : t > t0) && t <= t1; };

    // Without a length there are no loop times to compute. Events fire on the first call only;
    // Complete fires once, or once per call when looping.
    if (dur <= 0) {
        if (!e.m_loop && e.m_completeCount > 0) return true;
        if (e.m_completeCount == 0)
            for (const auto& ev : events) {
                Fire(Kind::Event, e, &ev);
                if (!IsCurrent(&e)) return false;
            }
        ++e.m_completeCount;
        Fire(Kind::Complete, e);
        return IsCurrent(&e);
    }
    if (!e.m_loop && t0 > dur) return true;  // held at the end
    // With a duration of 1, t0 = 0.5 and t1 = 2.25, loops 0 to 2 are visited: Complete fires at 1
    // and 2, and an event at 0.25 fires at 1.25 and 2.25.
    int64_t kFirst = e.m_loop ? static_cast<int64_t>(std::floor(t0 / dur)) : 0;
    int64_t kLast = e.m_loop ? static_cast<int64_t>(std::floor(t1 / dur)) : 0;
    // Drops the earliest loops, whose events and completions are neither fired nor counted.
    if (kLast - kFirst > kMaxLoopsPerUpdate) kFirst = kLast - kMaxLoopsPerUpdate;
    for (int64_t k = kFirst; k <= kLast; ++k) {
        const float base = static_cast<float>(k) * dur;
        for (const auto& ev : events) {
            if (!passed(base + ev.time)) continue;
            Fire(Kind::Event, e, &ev);
            if (!IsCurrent(&e)) return false;
        }
        const float end = base + dur;
        // The strict lower bound keeps an update that starts exactly on a loop end from reporting
        // it again.
        if (end > t0 && end <= t1) {
            ++e.m_completeCount;
            Fire(Kind::Complete, e);
            if (!IsCurrent(&e)) return false;
        }
    }
    return true;
}

// Moves an entry forward and returns the unscaled time left for its successor, or -1 when there is
// nothing to hand on.
float AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float delta) {
    float d = delta * entry->m_timeScale;
    if (entry->m_delayLeft > 0) {  // waiting on a track that was empty
        entry->m_delayLeft -= d;
        if (entry->m_delayLeft > 0) return -1;
        // Time beyond the delay goes into playback: 0.1 left and a step of 0.25 gives 0.15.
        d = -entry->m_delayLeft;
        entry->m_delayLeft = 0;
    }
    if (!entry->m_started) {
        Start(*entry);
        if (!IsCurrent(entry.get())) return -1;
    }
    const float t0 = entry->m_trackTime;
    const float t1 = t0 + std::max(d, 0.0f);
    const bool fromStart = !entry->m_advanced;
    entry->m_trackTime = t1;
    entry->m_advanced = true;
    // The first advance is passed on even with a zero step, so events at time 0 are not lost.
    if ((t1 > t0 || fromStart) && !PassTimes(entry, t0, t1, fromStart)) return -1;

    // Fetched only now, because the callbacks above may have moved the track list.
    Track& t = m_tracks[static_cast<size_t>(entry->m_trackIndex)];
    if (t.queue.empty() || entry->m_trackTime < t.queue.front()->m_delay) return -1;
    std::shared_ptr<TrackEntry> next = t.queue.front();
    t.queue.pop_front();
    const float over = entry->m_trackTime - next->m_delay;
    t.current = next;
    EndEntry(entry);
    // Undoes this entry's time scale so the next one can apply its own: at scale 2, track time 2.3
    // against a delay of 2 leaves 0.15. A scale of zero or less hands on 0, which still lets the
    // next entry start.
    return entry->m_timeScale > 0 ? over / entry->m_timeScale : 0.0f;
}

void AnimationState::Update(float delta) {
    delta *= m_timeScale;
    if (!(delta >= 0)) delta = 0;  // no rewinding; NaN counts as 0
    std::shared_ptr<const SkeletonData> keep = m_data;  // the entries read events from it
    for (size_t i = 0; i < m_tracks.size(); ++i) {
        // This copy keeps the entry alive, and out of reuse by NewEntry, while callbacks run.
        std::shared_ptr<TrackEntry> e = m_tracks[i].current;
        float left = e ? Advance(e, delta) : -1;
        while (left >= 0) {
            // Read again, as the End callback may have replaced or cleared the successor. Several
            // short entries can pass in one update.
            e = m_tracks[i].current;
            if (!e) break;
            left = Advance(e, left);
        }
    }
}

}  // namespace engine
