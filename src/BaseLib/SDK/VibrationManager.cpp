/*
 * Stands between the game and the vibrator: VibratePattern and HasVibrator fetch the device on
 * first use, and patterns are checked before the API level decides between the waveform and the
 * older call. VibrateShort takes the same path.
 */
#include "BaseLib/SDK/VibrationManager.h"

#include <algorithm>
#include <utility>

#include "BaseLib/SDK/RecordingVibrator.h"
#include "BaseLib/Utils/Logger.h"
#include "engine/Core/GameObject.h"

namespace BaseLib {

namespace {
constexpr int32_t kWaveformSdkLevel = 25;  // waveform effects exist above this API level
}

// A manager already being destroyed is passed over, and a new one is made on an object that
// survives scene loads.
VibrationManager* VibrationManager::Instance() {
    if (VibrationManager* m = _instance.Get(); m && !m->IsBeingDestroyed()) return m;
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(go);
    VibrationManager* m = go->AddComponent<VibrationManager>();
    _instance = m;
    return m;
}

void VibrationManager::SetVibratorSource(VibratorSource source) { s_source = std::move(source); }

std::shared_ptr<IVibrator> VibrationManager::DesktopVibrator() {
    static const std::shared_ptr<IVibrator> vibrator = std::make_shared<RecordingVibrator>();
    return vibrator;
}

void VibrationManager::Initialize() {
    if (_isInitialized) return;
    std::string error;
    std::shared_ptr<IVibrator> vibrator = s_source ? s_source(error) : DesktopVibrator();
    if (!vibrator) {
        Logger::LogError("Failed to initialize vibrator: " +
                         (error.empty() ? std::string("no vibrator service") : error));
        // Returning before _isInitialized is set lets the next call try the source again.
        return;
    }
    _vibrator = std::move(vibrator);
    _isInitialized = true;
}

void VibrationManager::VibrateShort() {
    static constexpr int64_t kPattern[] = {0, 10};
    VibratePattern(kPattern, -1);
}

void VibrationManager::VibratePattern(std::span<const int64_t> pattern, int32_t repeat) {
    Initialize();
    if (!_vibrator) return;
    // The cast keeps the comparison signed; against a plain size_t, a repeat of -1 would become a
    // huge number and be refused. With two timings, -1, 0 and 1 pass and 2 is refused.
    const bool valid = !pattern.empty() &&
                       std::none_of(pattern.begin(), pattern.end(), [](int64_t d) { return d < 0; }) && repeat >= -1 &&
                       repeat < static_cast<int64_t>(pattern.size());
    if (!valid) {
        Logger::LogMagenta(
            "VibrationManager.VibratePattern() => refused: an empty pattern, a negative duration or a repeat index out "
            "of range");
        return;
    }
    if (_vibrator->SdkLevel() > kWaveformSdkLevel)
        _vibrator->VibrateWaveform(pattern, repeat);
    else
        _vibrator->Vibrate(pattern, repeat);
}

bool VibrationManager::HasVibrator() {
    Initialize();
    return _vibrator && _vibrator->HasVibrator();
}

void VibrationManager::Cancel() {
    // Does not call Initialize: if no vibrator was fetched, there is nothing to stop.
    if (_vibrator) _vibrator->Cancel();
}

void VibrationManager::ResetForTests() {
    _instance.Reset();
    _isInitialized = false;
    _vibrator.reset();
    s_source = nullptr;
    // The desktop vibrator is a shared static that outlives the reset, so its records are cleared
    // separately.
    if (auto* r = dynamic_cast<RecordingVibrator*>(DesktopVibrator().get())) r->Clear();
}

}  // namespace BaseLib
