/*
 * Turns each vibration or cancel call into a record with its own copy of the timings, so the
 * caller's span need not outlive the call.
 */
#include "BaseLib/SDK/RecordingVibrator.h"

#include <utility>

namespace BaseLib {

void RecordingVibrator::Add(Record r) {
    // The oldest record goes first: call 257 pushes out record 1, while the totals still count it.
    if (m_records.size() >= kMaxRecords) m_records.pop_front();
    m_records.push_back(std::move(r));
}

void RecordingVibrator::VibrateWaveform(std::span<const int64_t> timings, int32_t repeat) {
    ++m_vibrations;
    Add({Kind::Waveform, std::vector<int64_t>(timings.begin(), timings.end()), repeat});
}

void RecordingVibrator::Vibrate(std::span<const int64_t> pattern, int32_t repeat) {
    ++m_vibrations;
    Add({Kind::Pattern, std::vector<int64_t>(pattern.begin(), pattern.end()), repeat});
}

void RecordingVibrator::Cancel() {
    ++m_cancels;
    Add({Kind::Cancel, {}, -1});
}

void RecordingVibrator::Clear() {
    m_records.clear();
    m_vibrations = 0;
    m_cancels = 0;
}

}  // namespace BaseLib
