// One animation playing (or queued) on a track of an AnimationState. Its callbacks run on the main
// thread from AnimationState calls: start when it begins playing, complete at the end of every loop
// (once for an animation that does not loop), event for each timed event of the asset it passes,
// end when it is replaced, cleared or followed by the next queued entry.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Animation/SkeletonData.h"

namespace engine {

class TrackEntry {
public:
    using Callback = std::function<void(TrackEntry&)>;
    using EventCallback = std::function<void(TrackEntry&, const AnimationEventData&)>;

    TrackEntry(int trackIndex, const AnimationInfo& animation, bool loop);
    // As if made anew (callbacks dropped, times zero); the name's buffer is kept.
    void Reset(int trackIndex, const AnimationInfo& animation, bool loop);

    int TrackIndex() const { return m_trackIndex; }
    const std::string& AnimationName() const { return m_name; }
    float Duration() const { return m_duration; }  // seconds of one loop, from the asset
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float TimeScale() const { return m_timeScale; }  // 1 by default; multiplies the state's time
    void SetTimeScale(float s) { m_timeScale = s; }
    float MixDuration() const { return m_mixDuration; }  // kept for the renderer; no blending here
    void SetMixDuration(float s) { m_mixDuration = s; }
    // Queued entries: seconds of the previous entry's time after which this one starts.
    float Delay() const { return m_delay; }
    float TrackTime() const { return m_trackTime; }  // seconds played, own time scale applied
    float AnimationTime() const;                      // position within the animation
    int CompleteCount() const { return m_completeCount; }
    bool IsComplete() const { return m_trackTime >= m_duration; }
    bool HasStarted() const { return m_started; }
    bool HasEnded() const { return m_ended; }

    Callback onStart, onComplete, onEnd;
    EventCallback onEvent;

private:
    friend class AnimationState;
    int m_trackIndex;
    std::string m_name;
    float m_duration;
    const std::vector<AnimationEventData>* m_events;  // owned by the skeleton data (kept alive by the state)
    bool m_loop;
    float m_timeScale = 1;
    float m_mixDuration = 0;
    float m_delay = 0;
    float m_delayLeft = 0;
    float m_trackTime = 0;
    int m_completeCount = 0;
    bool m_started = false;
    bool m_advanced = false;  // time has been passed to it at least once
    bool m_ended = false;
};

}  // namespace engine
