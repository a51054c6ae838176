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

float TrackEntry::AnimationTime() const {
    if (m_duration <= 0) return 0;
    if (!m_loop) return std::min(m_trackTime, m_duration);
    return std::fmod(m_trackTime, m_duration);
}

}  // namespace engine
