/*
 * Swings an object around a saved rotation with a routine that runs once per frame. The scope
 * holds at most one such routine, because StartShaking renews it before launching another.
 * StopShaking renews it too and then restores the rotation, and destruction cancels it.
 */
#include "BaseLib/Utils/ShakeEffect.h"

#include <cmath>

#include "engine/Routines/Routines.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"

namespace BaseLib {

// The scope and both flags keep their defaults, so a copy made during a shake does not count as
// started.
ShakeEffect::ShakeEffect(const ShakeEffect& o)
    : engine::ComponentT<ShakeEffect>(o), shakeIntensity(o.shakeIntensity), shakeSpeed(o.shakeSpeed) {}

void ShakeEffect::Start() {
    if (!m_rotationSaved) SaveRotation();
}

void ShakeEffect::SaveRotation() {
    originalRotation = transform()->Rotation();
    m_rotationSaved = true;
}

void ShakeEffect::StartShaking() {
    if (!gameObject()) return;  // not attached to an object yet
    // StartShaking may run before the first frame's Start. Saving here gives the routine a valid
    // base, and the flag keeps Start from later saving a tilted rotation over it.
    if (!m_rotationSaved) SaveRotation();
    m_shakeScope.Renew();
    m_everStarted = true;
    m_shakeScope.Run(ShakeRoutine());
}

void ShakeEffect::StopShaking() {
    if (!m_everStarted || !gameObject()) return;
    // The routine ends first, so it cannot overwrite the rotation restored on the next line.
    m_shakeScope.Renew();
    transform()->SetRotation(originalRotation);
}

void ShakeEffect::OnDestroy() { m_shakeScope.Cancel(); }

engine::Task<> ShakeEffect::ShakeRoutine() {
    for (;;) {
        float t = static_cast<float>(engine::Time::TimeSinceStart());
        float angle = shakeIntensity * std::sin(t * shakeSpeed);
        // Built from the saved rotation rather than the current one, so the angles do not add up
        // from frame to frame.
        transform()->SetRotation(originalRotation * engine::Quaternion::AngleAxis(angle, engine::Vector3::Forward()));
        co_await engine::NextFrame();
    }
}

}  // namespace BaseLib
