// Drives the device's vibrator. A scene component on the persistent object "VibrationManager"
// (kept across scene loads), created on first use of Instance().
//
// The vibrator service is reached once, on the first call that needs it, through the vibrator
// source (on Android: the current activity's system service "vibrator"); while that has not
// succeeded every call tries again, and each failure is logged at error level as
// "Failed to initialize vibrator: " followed by the reason. Without a vibrator every call does
// nothing. The desktop build's source gives a RecordingVibrator. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "BaseLib/SDK/IVibrator.h"
#include "engine/Core/ComponentT.h"
#include "engine/Core/Object.h"

namespace BaseLib {

class VibrationManager final : public engine::ComponentT<VibrationManager> {
public:
    static constexpr const char* kObjectName = "VibrationManager";
    // The vibrator service, or nullptr with `error` saying why.
    using VibratorSource = std::function<std::shared_ptr<IVibrator>(std::string& error)>;

    // The one manager; creates its object when there is none (or it was destroyed).
    static VibrationManager* Instance();
    // Whether the manager exists now (without creating it).
    static bool Exists() { return _instance.Alive(); }

    // Empty: the desktop build's RecordingVibrator (DesktopVibrator()).
    static void SetVibratorSource(VibratorSource source);
    static std::shared_ptr<IVibrator> DesktopVibrator();

    // A 10 ms vibration at once, not repeated: VibratePattern({0, 10}, -1).
    void VibrateShort();
    // `pattern`: off, on, off, ... durations in ms (none negative); `repeat`: the index to repeat
    // from, -1 for once. Above API level 25 it plays as a waveform effect, else through the older
    // pattern call. A pattern the vibrator would reject (empty, a negative duration, `repeat` out of
    // range) is refused and logged.
    void VibratePattern(std::span<const int64_t> pattern, int32_t repeat);
    bool HasVibrator();
    void Cancel();

    static bool IsInitialized() { return _isInitialized; }
    static IVibrator* Vibrator() { return _vibrator.get(); }
    // Forgets the vibrator, the source and the manager (tests).
    static void ResetForTests();

private:
    static void Initialize();

    static inline engine::Ref<VibrationManager> _instance;
    static inline bool _isInitialized = false;
    static inline std::shared_ptr<IVibrator> _vibrator;
    static inline VibratorSource s_source;
};

}  // namespace BaseLib
