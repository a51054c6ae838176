/*
 * Models the timing of an emitter rather than single particles: an emission clock, the start delay
 * left, and the life left to the newest particles. Play, Stop, Pause and Clear apply one step to
 * this system and, on request, to those below it; Update moves the clocks. m_playing lasts while
 * the system emits or has particles, m_emitting includes the start delay, and m_paused halts
 * Update without resetting anything.
 */
#include "engine/Animation/ParticleSystem.h"

#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"

namespace engine {

namespace {

// Calls f on every particle system on `t` and below, depth first in child order.
template <class F>
void ForEachInTree(Transform* t, F&& f) {
    if (auto* ps = t->gameObject()->GetComponent<ParticleSystem>()) f(*ps);
    for (int i = 0; i < t->ChildCount(); ++i) ForEachInTree(t->GetChild(i), f);
}

// self is called directly, not through ForEachInTree, so f reaches this very component.
template <class F>
void ForEach(ParticleSystem& self, bool withChildren, F&& f) {
    if (!withChildren) {
        f(self);
        return;
    }
    f(self);
    Transform* t = self.transform();
    for (int i = 0; i < t->ChildCount(); ++i) ForEachInTree(t->GetChild(i), f);
}

// An inactive child hides its whole subtree, while a disabled system is passed over but the
// objects below it are still searched.
bool AnyAliveBelow(const Transform* t) {
    for (int i = 0; i < t->ChildCount(); ++i) {
        const Transform* c = t->GetChild(i);
        if (!c->gameObject()->ActiveInHierarchy()) continue;
        for (const ParticleSystem* ps : c->gameObject()->GetComponents<ParticleSystem>())
            if (ps->Enabled() && ps->IsAlive(false)) return true;
        if (AnyAliveBelow(c)) return true;
    }
    return false;
}

}  // namespace

// Copies the settings but not the progress of the current run.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : ComponentT<ParticleSystem>(o),
      m_duration(o.m_duration),
      m_loop(o.m_loop),
      m_startDelay(o.m_startDelay),
      m_startLifetime(o.m_startLifetime),
      m_simulationSpeed(o.m_simulationSpeed),
      m_playOnAwake(o.m_playOnAwake),
      m_useUnscaledTime(o.m_useUnscaledTime) {}

void ParticleSystem::PlayOne() {
    // Playing a paused system resumes it where it was, without a new start or a higher play count.
    if (m_paused) {
        m_paused = false;
        return;
    }
    if (m_playing && m_emitting) return;
    m_playing = true;
    m_emitting = true;
    m_time = 0;
    m_delayLeft = m_startDelay;
    ++m_playCount;
}

void ParticleSystem::StopOne(StopBehavior behavior) {
    // Must precede ClearOne, which ends m_playing only when emission is off.
    m_emitting = false;
    m_delayLeft = 0;
    m_paused = false;
    if (behavior == StopBehavior::StopEmittingAndClear) ClearOne();
    // Particles still alive keep the system playing, so that Update can age them.
    if (!m_hasParticles) m_playing = false;
}

void ParticleSystem::ClearOne() {
    m_hasParticles = false;
    m_lifeLeft = 0;
    if (!m_emitting) m_playing = false;
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(*this, withChildren, [](ParticleSystem& p) { p.PlayOne(); });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEach(*this, withChildren, [behavior](ParticleSystem& p) { p.StopOne(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(*this, withChildren, [](ParticleSystem& p) {
        // An idle system is not marked, or the next PlayOne would merely unpause it and start
        // nothing.
        if (p.m_playing) p.m_paused = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(*this, withChildren, [](ParticleSystem& p) { p.ClearOne(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (m_emitting || m_hasParticles) return true;
    return withChildren && AnyAliveBelow(transform());
}

void ParticleSystem::SetSimulationSpeedRecursive(Transform* root, float speed) {
    if (!root) return;
    ForEachInTree(root, [speed](ParticleSystem& p) { p.SetSimulationSpeed(speed); });
}

void ParticleSystem::OnEnable() {
    if (m_playOnAwake) {
        // Resets first, so that PlayOne makes a fresh start instead of returning early.
        StopOne(StopBehavior::StopEmittingAndClear);
        PlayOne();
    }
}

void ParticleSystem::OnDisable() { StopOne(StopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() {
    if (!m_playing || m_paused) return;
    float dt = (m_useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * m_simulationSpeed;
    if (!(dt > 0)) return;
    if (m_delayLeft > 0) {
        m_delayLeft -= dt;
        if (m_delayLeft > 0) return;
        // Time beyond the delay is used at once: 0.1 left and a step of 0.25 give 0.15 of
        // emission.
        dt = -m_delayLeft;
        m_delayLeft = 0;
    }
    if (m_emitting) {
        m_time += dt;
        m_hasParticles = m_startLifetime > 0;
        m_lifeLeft = m_startLifetime;
        if (m_time >= m_duration) {
            if (m_loop && m_duration > 0) {
                // Keeps the overshoot: 2.3 seconds at duration 2 continue at 0.3. A zero duration
                // takes the other branch, since fmod by zero gives NaN.
                m_time = std::fmod(m_time, m_duration);
            } else {
                // The last particles were born when emission ended, so they have aged by the
                // overshoot: duration 1, time 1.2 and lifetime 0.5 leave 0.3. Needs m_time before
                // it is clamped.
                m_lifeLeft -= m_time - m_duration;
                m_time = m_duration;
                m_emitting = false;
                if (m_lifeLeft <= 0) m_hasParticles = false;
            }
        }
    } else if (m_hasParticles) {
        m_lifeLeft -= dt;
        if (m_lifeLeft <= 0) m_hasParticles = false;
    }
    if (!m_emitting && !m_hasParticles) m_playing = false;
}

}  // namespace engine
