// The device's vibrator service, as VibrationManager drives it. On Android an adapter reaches the
// system service "vibrator"; RecordingVibrator is the desktop stand-in.
#pragma once

#include <cstdint>
#include <span>

namespace BaseLib {

class IVibrator {
public:
    virtual ~IVibrator() = default;

    // The platform's API level (waveform effects exist above 25).
    virtual int32_t SdkLevel() const = 0;
    virtual bool HasVibrator() = 0;
    // A waveform effect built from the timings (off, on, off, ... in ms) and the repeat index (-1: once).
    virtual void VibrateWaveform(std::span<const int64_t> timings, int32_t repeat) = 0;
    // The older pattern call with the same meaning.
    virtual void Vibrate(std::span<const int64_t> pattern, int32_t repeat) = 0;
    virtual void Cancel() = 0;
};

}  // namespace BaseLib
