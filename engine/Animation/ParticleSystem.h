// A particle effect stand-in: no particles are simulated one by one, only the play state of the
// system. Playing, it emits for Duration seconds of simulation time (again and again when it
// loops), after StartDelay; its particles outlive the emission by StartLifetime. Simulation time
// is the frame's scaled delta (unscaled with SetUseUnscaledTime) times SimulationSpeed.
//
// The calls with `withChildren` also act on the particle systems of every descendant (inactive ones
// included); IsAlive(true) counts the descendants that are active and enabled. With PlayOnAwake
// (the default) the system starts whenever it is enabled on an active object; disabling stops and
// clears it.
#pragma once

#include "engine/Core/ComponentT.h"

namespace engine {

class Transform;

class ParticleSystem : public ComponentT<ParticleSystem> {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    ParticleSystem() = default;
    // Copies the settings; the copy starts stopped.
    ParticleSystem(const ParticleSystem& o);

    float Duration() const { return m_duration; }  // 5 s by default
    void SetDuration(float s) { m_duration = s; }
    bool Loop() const { return m_loop; }  // true by default
    void SetLoop(bool loop) { m_loop = loop; }
    float StartDelay() const { return m_startDelay; }
    void SetStartDelay(float s) { m_startDelay = s; }
    float StartLifetime() const { return m_startLifetime; }  // 5 s by default
    void SetStartLifetime(float s) { m_startLifetime = s; }
    float SimulationSpeed() const { return m_simulationSpeed; }  // 1 by default
    void SetSimulationSpeed(float s) { m_simulationSpeed = s; }
    bool PlayOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool on) { m_playOnAwake = on; }
    bool UseUnscaledTime() const { return m_useUnscaledTime; }
    void SetUseUnscaledTime(bool on) { m_useUnscaledTime = on; }

    // Starts from the beginning when stopped, resumes when paused, nothing when playing.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the live particles; emission goes on if it was emitting.
    void Clear(bool withChildren = true);

    bool IsPlaying() const { return m_playing && !m_paused; }
    bool IsPaused() const { return m_paused; }
    bool IsStopped() const { return !m_playing && !m_paused; }
    bool IsEmitting() const { return m_emitting; }
    // Emitting or with live particles.
    bool IsAlive(bool withChildren = true) const;
    float Time() const { return m_time; }  // seconds into the current cycle
    int PlayCount() const { return m_playCount; }  // times it started from the beginning

    // Sets the simulation speed of the particle system on `root` (if any) and then on every
    // descendant, depth first in child order, inactive ones included.
    static void SetSimulationSpeedRecursive(Transform* root, float speed);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PlayOne();
    void StopOne(StopBehavior behavior);
    void ClearOne();

    float m_duration = 5;
    bool m_loop = true;
    float m_startDelay = 0;
    float m_startLifetime = 5;
    float m_simulationSpeed = 1;
    bool m_playOnAwake = true;
    bool m_useUnscaledTime = false;

    bool m_playing = false;
    bool m_paused = false;
    bool m_emitting = false;
    bool m_hasParticles = false;
    float m_time = 0;
    float m_delayLeft = 0;
    float m_lifeLeft = 0;  // seconds the last particles live on after the emission stopped
    int m_playCount = 0;
};

}  // namespace engine
