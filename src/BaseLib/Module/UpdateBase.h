// The contract of every object stepped from outside with a delta time (units, skill actions, buffs,
// trajectories, effects). Constructed disabled; OnInitialize enables it once its set-up is complete
// (code waiting for readiness polls Enabled); Update steps it only while enabled; Dispose runs
// OnDispose (which still sees the old Enabled) and then disables it.
#pragma once

namespace BaseLib {

class UpdateBase {
public:
    UpdateBase() = default;
    virtual ~UpdateBase() = default;
    UpdateBase(const UpdateBase&) = delete;
    UpdateBase& operator=(const UpdateBase&) = delete;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value) { m_enabled = value; }

    virtual void Dispose();
    virtual void OnInitialize();
    // One step of the object; deltaTime in seconds (the owner decides which clock it passes).
    virtual void OnUpdate(float deltaTime) = 0;
    // Derived classes release their resources here.
    virtual void OnDispose();

    // Calls OnUpdate only while enabled. Inline: every unit, action and trajectory is stepped
    // through it every step.
    void Update(float deltaTime) {
        if (m_enabled) OnUpdate(deltaTime);
    }

private:
    bool m_enabled = false;
};

}  // namespace BaseLib
