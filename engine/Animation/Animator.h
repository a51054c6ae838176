// A state machine player on a scene object, driven by an AnimatorController: it enters the
// default state when it wakes and advances the current state's time every frame by the scaled
// delta times Speed and the state's own speed. A set trigger takes the first matching transition of
// the table (from the current state or from any state) at the next frame and is used up; a trigger
// no transition matches stays set until ResetTrigger. A state that does not loop moves on to its
// next state when its length has passed. Headless: the entered states are logged (EnteredStates).
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Animation/AnimatorController.h"
#include "engine/Core/ComponentT.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float length = 0;
    float normalizedTime = 0;  // seconds in the state / length; the integer part counts loops
    bool loop = false;
    bool IsName(std::string_view n) const { return name == n; }
};

class Animator : public ComponentT<Animator> {
public:
    static constexpr size_t kStateLogSize = 32;

    Animator() = default;
    Animator(const Animator& o);

    const std::shared_ptr<const AnimatorController>& Controller() const { return m_controller; }
    // Resets the parameters to their defaults and enters the default state (when awake).
    void SetController(std::shared_ptr<const AnimatorController> controller);

    float Speed() const { return m_speed; }
    void SetSpeed(float s) { m_speed = s; }

    // Parameters declared by the controller; an undeclared name or a wrong type is logged and ignored.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Enters a state now at a normalised time; false (logged) for an unknown state.
    bool Play(std::string_view state, float normalizedTime = 0);
    // Empty name and zeros when there is no controller.
    AnimatorStateInfo GetCurrentStateInfo() const;
    bool HasState(std::string_view name) const { return m_controller && m_controller->FindState(name); }

    const std::deque<std::string>& EnteredStates() const { return m_entered; }

protected:
    void Awake() override;
    void Update() override;

private:
    struct Param {
        const AnimatorParameterDef* def;
        float value;
    };
    Param* FindParam(std::string_view name, AnimatorParameterType type, const char* op);
    const Param* FindParam(std::string_view name, AnimatorParameterType type, const char* op) const;
    void ResetParameters();
    void Enter(const AnimatorStateDef* state, float seconds);

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<Param> m_params;
    const AnimatorStateDef* m_state = nullptr;
    float m_time = 0;  // seconds in the current state
    float m_speed = 1;
    bool m_awake = false;
    std::deque<std::string> m_entered;
};

}  // namespace engine
