/*
 * Keeps its own parameter values beside a shared, read-only controller and plays one of its states
 * at a time. The setters just store a value; Update reads it later, so a trigger takes effect when
 * Update next runs. SetController, Awake, Play and Update all change state through Enter, which
 * sets the time and logs the name. m_state and m_params hold raw pointers into the controller, so
 * m_controller has to keep it alive, and both are renewed when it is replaced.
 */
#include "engine/Animation/Animator.h"

#include "engine/Platform/Log.h"
#include "engine/Core/Time.h"

namespace engine {

namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
}  // namespace

// The copy shares the controller but starts with default parameter values and no current state;
// its own Awake enters the default one.
Animator::Animator(const Animator& o) : ComponentT<Animator>(o), m_controller(o.m_controller), m_speed(o.m_speed) {
    ResetParameters();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    // It points into the previous controller, which may be gone by now.
    m_state = nullptr;
    m_time = 0;
    ResetParameters();
    // Before Awake no state is entered here, as Awake does it. FindState gives null for an unknown
    // name, and Enter then leaves no current state.
    if (m_awake && m_controller) Enter(m_controller->FindState(m_controller->DefaultState()), 0);
}

void Animator::ResetParameters() {
    m_params.clear();
    if (!m_controller) return;
    // Each entry points at a definition inside the controller's vector, so the controller must not
    // gain parameters while it is in use here.
    for (const auto& p : m_controller->Parameters()) m_params.push_back({&p, p.defaultValue});
}

// The type must match exactly: GetFloat on an int parameter logs a warning and gets null, which
// getters turn into 0 or false and setters ignore.
const Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, const char* op) const {
    for (const auto& p : m_params)
        if (p.def->name == name) {
            if (p.def->type == type) return &p;
            Log::Warning(std::string("Animator.") + op + ": parameter '" + std::string(name) + "' is a " +
                         TypeName(p.def->type) + ", not a " + TypeName(type));
            return nullptr;
        }
    Log::Warning(std::string("Animator.") + op + ": parameter '" + std::string(name) + "' does not exist");
    return nullptr;
}

Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, const char* op) {
    return const_cast<Param*>(static_cast<const Animator*>(this)->FindParam(name, type, op));
}

void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "SetTrigger")) p->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, "ResetTrigger")) p->value = 0;
}
bool Animator::GetTrigger(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Trigger, "GetTrigger");
    return p && p->value != 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Bool, "SetBool")) p->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->value != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Float, "SetFloat")) p->value = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->value : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Int, "SetInteger")) p->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name, AnimatorParameterType::Int, "GetInteger");
    return p ? static_cast<int>(p->value) : 0;
}

bool Animator::Play(std::string_view name, float normalizedTime) {
    const AnimatorStateDef* s = m_controller ? m_controller->FindState(name) : nullptr;
    if (!s) {
        Log::Error("Animator.Play: no state '" + std::string(name) + "'" + (m_controller ? "" : " (no controller)"));
        return false;
    }
    // A normalizedTime of 0.5 in a state of length 2 starts at 1 second.
    Enter(s, normalizedTime * s->length);
    return true;
}

void Animator::Enter(const AnimatorStateDef* state, float seconds) {
    m_state = state;
    m_time = seconds;
    if (!state) return;
    if (m_entered.size() >= kStateLogSize) m_entered.pop_front();
    m_entered.push_back(state->name);
}

AnimatorStateInfo Animator::GetCurrentStateInfo() const {
    if (!m_state) return {};
    AnimatorStateInfo info;
    info.name = m_state->name;
    info.length = m_state->length;
    info.loop = m_state->loop;
    // A state of zero length counts as finished, which also avoids a division by zero. m_time does
    // not wrap in a loop: 2.5 seconds at length 1 gives 2.5.
    info.normalizedTime = m_state->length > 0 ? m_time / m_state->length : 1.0f;
    return info;
}

void Animator::Awake() {
    m_awake = true;
    // A state entered by Play before waking is kept.
    if (m_controller && !m_state) Enter(m_controller->FindState(m_controller->DefaultState()), 0);
}

void Animator::Update() {
    if (!m_controller || !m_state) return;
    // A set trigger: the first transition of the table that leaves the current state.
    for (const auto& t : m_controller->Transitions()) {
        // An empty source matches any state; AddTransition stores "*" in that form.
        if (!t.from.empty() && t.from != m_state->name) continue;
        Param* p = nullptr;
        for (auto& q : m_params)
            if (q.def->name == t.trigger) p = &q;
        if (!p || p->value == 0) continue;
        const AnimatorStateDef* to = m_controller->FindState(t.to);
        if (!to) continue;
        // Used up here, and the break below allows one transition per frame, so another set
        // trigger waits for a later one.
        p->value = 0;
        Enter(to, 0);
        break;
    }
    // A state entered just above already receives this frame's time.
    m_time += Time::DeltaTime() * m_speed * m_state->speed;
    if (m_time < 0) m_time = 0;
    // A state that does not loop hands over to its next state once its length has passed.
    for (int hops = 0; hops < 8 && !m_state->loop && !m_state->next.empty() && m_time >= m_state->length; ++hops) {
        const AnimatorStateDef* next = m_controller->FindState(m_state->next);
        if (!next) break;
        // The excess carries over: 0.6 seconds in a state of length 0.5 starts the next one at
        // 0.1. The limit of 8 hops ends the loop when zero-length states lead to each other.
        float over = m_time - m_state->length;
        Enter(next, over);
    }
}

}  // namespace engine
