// The asset behind an Animator: named states with their lengths, parameters, and a table of
// transitions taken when a trigger is set. A state that does not loop may name a state that follows
// when it ends. Built in code or parsed from JSON:
//   {"defaultState": "idle",
//    "states": [{"name": "idle", "length": 1, "loop": true},
//               {"name": "attack", "length": 0.5, "loop": false, "next": "idle"}],
//    "parameters": [{"name": "speed", "type": "float", "default": 1}],
//    "transitions": [{"from": "idle", "trigger": "attack", "to": "attack"},
//                    {"from": "*", "trigger": "die", "to": "dead"}]}
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorStateDef {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = true;
    float speed = 1;
    std::string next;  // entered when a state that does not loop ends; empty: it holds its last pose
};

struct AnimatorParameterDef {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorTransitionDef {
    std::string from;  // "*" (or empty): from any state
    std::string trigger;
    std::string to;
};

class AnimatorController {
public:
    // The first state added is the default unless SetDefaultState names another.
    void AddState(AnimatorStateDef state);
    void AddParameter(AnimatorParameterDef parameter);  // replaces one of the same name
    // Declares the trigger parameter when it is not declared yet.
    void AddTransition(std::string from, std::string trigger, std::string to);
    void SetDefaultState(std::string name) { m_defaultState = std::move(name); }

    const AnimatorStateDef* FindState(std::string_view name) const;
    const AnimatorParameterDef* FindParameter(std::string_view name) const;
    const std::string& DefaultState() const { return m_defaultState; }
    const std::vector<AnimatorStateDef>& States() const { return m_states; }
    const std::vector<AnimatorParameterDef>& Parameters() const { return m_parameters; }
    const std::vector<AnimatorTransitionDef>& Transitions() const { return m_transitions; }

    // nullptr (logged) for malformed text, an unknown parameter type, or a transition or next
    // state naming a state that does not exist.
    static std::shared_ptr<AnimatorController> Parse(std::string_view json);

private:
    std::vector<AnimatorStateDef> m_states;
    std::vector<AnimatorParameterDef> m_parameters;
    std::vector<AnimatorTransitionDef> m_transitions;
    std::string m_defaultState;
};

}  // namespace engine
