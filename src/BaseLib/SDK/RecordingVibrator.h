// The vibrator of the desktop build and the tests: nothing moves; every call is recorded (the last
// kMaxRecords of them, with running totals).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "BaseLib/SDK/IVibrator.h"

namespace BaseLib {

class RecordingVibrator final : public IVibrator {
public:
    enum class Kind { Waveform, Pattern, Cancel };
    struct Record {
        Kind kind = Kind::Waveform;
        std::vector<int64_t> timings;
        int32_t repeat = -1;
    };
    static constexpr size_t kMaxRecords = 256;

    explicit RecordingVibrator(bool hasVibrator = true, int32_t sdkLevel = 33)
        : m_hasVibrator(hasVibrator), m_sdkLevel(sdkLevel) {}

    int32_t SdkLevel() const override { return m_sdkLevel; }
    bool HasVibrator() override { return m_hasVibrator; }
    void VibrateWaveform(std::span<const int64_t> timings, int32_t repeat) override;
    void Vibrate(std::span<const int64_t> pattern, int32_t repeat) override;
    void Cancel() override;

    const std::deque<Record>& Records() const { return m_records; }
    int64_t VibrationCount() const { return m_vibrations; }  // waveform and pattern calls
    int64_t CancelCount() const { return m_cancels; }
    void Clear();

private:
    void Add(Record r);

    bool m_hasVibrator;
    int32_t m_sdkLevel;
    std::deque<Record> m_records;
    int64_t m_vibrations = 0;
    int64_t m_cancels = 0;
};

}  // namespace BaseLib
