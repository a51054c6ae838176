/*
 * Holds the set-up of a track entry and the mapping from time played to a position in the
 * animation.
 */
#include "engine/Animation/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

TrackEntry::TrackEntry(int trackIndex, const AnimationInfo& animation, bool loop)
    : m_trackIndex(trackIndex),
      m_name(animation.name),
      m_duration(animation.duration),
      m_events(&animation.events),
      m_loop(loop) {}

// Must cover all state: a member left out here would carry its old value into the entry's next
// use.
void TrackEntry::Reset(int trackIndex, const AnimationInfo& animation, bool loop) {
    onStart = nullptr;
    onComplete = nullptr;
    onEnd = nullptr;
    onEvent = nullptr;
    m_trackIndex = trackIndex;
    m_name.assign(animation.name);
    m_duration = animation.duration;
    m_events = &animation.events;
    m_loop = loop;
    m_timeScale = 1;
    m_mixDuration = 0;
    m_delay = 0;
    m_delayLeft = 0;
    m_trackTime = 0;
    m_completeCount = 0;
    m_started = false;
    m_advanced = false;
    m_ended = false;
}

// With a duration of 0.8 and 2.0 seconds played, a looping entry is at 0.4 and any other stays at
// 0.8. The zero check keeps fmod from dividing by zero.
float TrackEntry::AnimationTime() const {
    if (m_duration <= 0) return 0;
    if (!m_loop) return std::min(m_trackTime, m_duration);
    return std::fmod(m_trackTime, m_duration);
}

}  // namespace engine
