// Rocks its object about the forward axis while asked to: every frame the world rotation becomes
// the saved rotation turned by shakeIntensity * sin(t * shakeSpeed) degrees about (0, 0, 1), t
// being the scaled time since the application started. The saved rotation is the object's world
// rotation at its first frame (or at the first StartShaking, when that comes earlier).
#pragma once

#include "engine/Routines/CancellationScope.h"
#include "engine/Core/ComponentT.h"
#include "engine/Math/Math.h"
#include "engine/Routines/Task.h"

namespace BaseLib {

class ShakeEffect : public engine::ComponentT<ShakeEffect> {
public:
    float shakeIntensity = 1;  // amplitude, degrees
    float shakeSpeed = 25;     // angular frequency, radians per second
    engine::Quaternion originalRotation;

    ShakeEffect() = default;
    // Copies the settings; the copy saves its own rotation and starts idle.
    ShakeEffect(const ShakeEffect& o);

    // Stops the running shake, if any, and starts a new one (its first step at once).
    void StartShaking();
    // When a shake was ever started: stops it and puts the saved rotation back.
    void StopShaking();
    bool IsShaking() const { return m_shakeScope.Count() > 0; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void SaveRotation();
    engine::Task<> ShakeRoutine();

    engine::CancellationScope m_shakeScope;  // the running shake routine
    bool m_everStarted = false;
    bool m_rotationSaved = false;
};

}  // namespace BaseLib
