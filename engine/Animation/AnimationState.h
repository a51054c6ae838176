// The tracks of a skeletal figure: each track plays one animation at a time, with more queued
// behind it. Time comes in through Update (the figure passes the frame's scaled delta times its own
// time scale); this state's TimeScale multiplies it again, and each entry's time scale on top.
//
// Callbacks (entry callbacks first, then the listeners added here) may set, add or clear animations,
// also on the track being updated; an entry replaced meanwhile gets no further callbacks.
// Headless: nothing is drawn; the last requests are kept (Requests) for tests and tools.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation/SkeletonData.h"
#include "engine/Animation/TrackEntry.h"

namespace engine {

class AnimationState {
public:
    struct Request {
        enum class Kind { Set, Add, ClearTrack, ClearTracks };
        Kind kind;
        int track;
        std::string name;
        bool loop;
        float delay;
    };
    static constexpr size_t kRequestLogSize = 64;
    // The last kRequestLogSize requests, oldest first. A ring whose slots (and their name buffers)
    // are reused: a figure changes animation at every cast, so recording must not allocate.
    class RequestLog {
    public:
        size_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }
        const Request& operator[](size_t i) const { return m_slots[(m_first + i) % kRequestLogSize]; }
        const Request& back() const { return (*this)[m_count - 1]; }
        void clear() { m_first = m_count = 0; }
        // The slot of a new request, the oldest one's once the log is full.
        Request& Push();

    private:
        std::vector<Request> m_slots;  // kRequestLogSize slots once the first request came
        size_t m_first = 0;
        size_t m_count = 0;
    };

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Changing the data clears every track.
    void SetData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& Data() const { return m_data; }

    // Plays `name` on `track` now, replacing the current entry (which ends) and anything queued.
    // nullptr (logged, track unchanged) for a negative track or a name the data lacks.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    // Queues `name` after the last entry of the track. delay > 0: seconds of the previous entry's
    // time after it started; delay <= 0: the previous entry's duration plus delay. On an empty track
    // it plays at once (after `delay` seconds when positive).
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    // The entry playing on `track`, nullptr when none.
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    int TrackCount() const { return static_cast<int>(m_tracks.size()); }

    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float s) { m_timeScale = s; }

    // Advances every track by `delta` seconds (times TimeScale).
    void Update(float delta);

    // Listeners for every entry of this state; the token removes them.
    int AddStartListener(TrackEntry::Callback cb);
    int AddCompleteListener(TrackEntry::Callback cb);
    int AddEndListener(TrackEntry::Callback cb);
    int AddEventListener(TrackEntry::EventCallback cb);
    void RemoveListener(int token);

    // The last kRequestLogSize requests, oldest first.
    const RequestLog& Requests() const { return m_requests; }
    void ClearRequests() { m_requests.clear(); }

private:
    enum class Kind { Start, Complete, End, Event };
    struct Listener {
        int token;
        Kind kind;
        TrackEntry::Callback cb;
        TrackEntry::EventCallback eventCb;
    };
    using ListenerPtr = std::shared_ptr<Listener>;
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };

    const AnimationInfo* Find(const char* op, int track, std::string_view name) const;
    void Record(Request::Kind kind, int track, std::string_view name, bool loop, float delay);
    std::shared_ptr<TrackEntry> NewEntry(int track, const AnimationInfo& animation, bool loop);
    Track& TrackAt(int track);
    void EndAll();
    bool IsCurrent(const TrackEntry* e) const;
    void Fire(Kind kind, TrackEntry& e, const AnimationEventData* ev = nullptr);
    void Start(TrackEntry& e);
    void EndEntry(const std::shared_ptr<TrackEntry>& e);
    // Plays `entry` (the current one of its track) for `delta` seconds of state time; returns the
    // state time left over when it handed over to the next queued entry, or a negative value.
    float Advance(const std::shared_ptr<TrackEntry>& entry, float delta);
    // Fires the events and completions passed from t0 to t1; false when the entry stopped being current.
    bool PassTimes(const std::shared_ptr<TrackEntry>& entry, float t0, float t1, bool fromStart);
    int AddListener(Kind kind, TrackEntry::Callback cb, TrackEntry::EventCallback eventCb);

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Track> m_tracks;
    std::vector<ListenerPtr> m_listeners;
    RequestLog m_requests;
    // Every entry made lately, up to kSpareEntries: one that only this list still holds is set up
    // again for the next animation instead of a new one (each cast changes animation twice).
    std::vector<std::shared_ptr<TrackEntry>> m_entries;
    static constexpr size_t kSpareEntries = 8;
    float m_timeScale = 1;
    int m_nextToken = 1;
    int m_dispatching = 0;
};

}  // namespace engine
