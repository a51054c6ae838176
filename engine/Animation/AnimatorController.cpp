/*
 * Builds the tables an Animator plays from and finds their entries by name. Parse fills them
 * through the same Add methods that code uses, in a fixed order: states, then parameters, then
 * transitions, whose state names can be checked by then, and last the next and default states. The
 * first problem found is logged and the half-built controller dropped. Lookups are linear and
 * return pointers into the vectors, which later additions may invalidate.
 */
#include "engine/Animation/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/Platform/Log.h"

namespace engine {

void AnimatorController::AddState(AnimatorStateDef state) {
    // Kept as a name, not a pointer, so it still holds when the state is replaced or the vector
    // reallocates.
    if (m_defaultState.empty()) m_defaultState = state.name;
    for (auto& s : m_states)
        if (s.name == state.name) {
            // A repeated name overwrites the earlier state in its old position, so names stay
            // unique and FindState has one match at most.
            s = std::move(state);
            return;
        }
    m_states.push_back(std::move(state));
}

void AnimatorController::AddParameter(AnimatorParameterDef parameter) {
    for (auto& p : m_parameters)
        if (p.name == parameter.name) {
            p = std::move(parameter);
            return;
        }
    m_parameters.push_back(std::move(parameter));
}

void AnimatorController::AddTransition(std::string from, std::string trigger, std::string to) {
    // A parameter already declared under this name is left as it is, whatever its type. This has
    // to come before the moves below, which give the string away.
    if (!FindParameter(trigger)) AddParameter({trigger, AnimatorParameterType::Trigger, 0});
    if (from == "*") from.clear();
    // The order of calls is the priority: Animator::Update takes the first entry that matches.
    m_transitions.push_back({std::move(from), std::move(trigger), std::move(to)});
}

const AnimatorStateDef* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

const AnimatorParameterDef* AnimatorController::FindParameter(std::string_view name) const {
    for (const auto& p : m_parameters)
        if (p.name == name) return &p;
    return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text) {
    // Lets each check below log its reason and return null in one statement.
    auto fail = [](const std::string& why) {
        Log::Error("AnimatorController.Parse: " + why);
        return std::shared_ptr<AnimatorController>();
    };
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // line tests.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto c = std::make_shared<AnimatorController>();
    // Used for a missing section. The references below may bind to it, so it must live as long as
    // they do. Missing states still fail, as an empty array is refused there.
    const nlohmann::json none = nlohmann::json::array();
    const nlohmann::json& states = j.contains("states") ? j["states"] : none;
    if (!states.is_array() || states.empty()) return fail("\"states\" must be a non-empty array");
    for (const auto& s : states) {
        // The contains test comes first because [] on a const object requires the key to exist.
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) return fail("a state without a name");
        AnimatorStateDef d;
        d.name = s["name"].get<std::string>();
        // Optional fields that are absent keep the defaults of AnimatorStateDef: length 1,
        // looping, speed 1. A length of zero is accepted, a negative one is not.
        if (s.contains("length")) {
            if (!s["length"].is_number() || s["length"].get<float>() < 0) return fail("state '" + d.name + "': bad length");
            d.length = s["length"].get<float>();
        }
        if (s.contains("loop")) {
            if (!s["loop"].is_boolean()) return fail("state '" + d.name + "': \"loop\" must be true or false");
            d.loop = s["loop"].get<bool>();
        }
        if (s.contains("speed")) {
            if (!s["speed"].is_number()) return fail("state '" + d.name + "': bad speed");
            d.speed = s["speed"].get<float>();
        }
        if (s.contains("next")) {
            if (!s["next"].is_string()) return fail("state '" + d.name + "': bad next");
            d.next = s["next"].get<std::string>();
        }
        c->AddState(std::move(d));
    }
    const nlohmann::json& params = j.contains("parameters") ? j["parameters"] : none;
    if (!params.is_array()) return fail("\"parameters\" must be an array");
    for (const auto& p : params) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("type") || !p["type"].is_string())
            return fail("a parameter needs a name and a type");
        AnimatorParameterDef d;
        d.name = p["name"].get<std::string>();
        const std::string type = p["type"].get<std::string>();
        if (type == "float") d.type = AnimatorParameterType::Float;
        else if (type == "int") d.type = AnimatorParameterType::Int;
        else if (type == "bool") d.type = AnimatorParameterType::Bool;
        else if (type == "trigger") d.type = AnimatorParameterType::Trigger;
        else return fail("parameter '" + d.name + "': unknown type '" + type + "'");
        if (p.contains("default")) {
            const auto& v = p["default"];
            // Stored as a float for each type: true becomes 1, false 0, and a number is taken as
            // it is.
            if (v.is_boolean()) d.defaultValue = v.get<bool>() ? 1.0f : 0.0f;
            else if (v.is_number()) d.defaultValue = v.get<float>();
            else return fail("parameter '" + d.name + "': bad default");
        }
        c->AddParameter(std::move(d));
    }
    const nlohmann::json& trans = j.contains("transitions") ? j["transitions"] : none;
    if (!trans.is_array()) return fail("\"transitions\" must be an array");
    for (const auto& t : trans) {
        if (!t.is_object() || !t.contains("trigger") || !t["trigger"].is_string() || !t.contains("to") || !t["to"].is_string())
            return fail("a transition needs a trigger and a target state");
        // A source that is missing or not a string means any state.
        std::string from = t.contains("from") && t["from"].is_string() ? t["from"].get<std::string>() : "*";
        std::string to = t["to"].get<std::string>();
        if (!c->FindState(to)) return fail("transition to unknown state '" + to + "'");
        if (from != "*" && !from.empty() && !c->FindState(from)) return fail("transition from unknown state '" + from + "'");
        c->AddTransition(std::move(from), t["trigger"].get<std::string>(), std::move(to));
    }
    // Checked after all states are in, so that a state can name one listed further down, as
    // "attack" may come before "idle".
    for (const auto& s : c->m_states)
        if (!s.next.empty() && !c->FindState(s.next)) return fail("state '" + s.name + "': unknown next state '" + s.next + "'");
    // Without this key the first state listed stays the default.
    if (j.contains("defaultState")) {
        if (!j["defaultState"].is_string() || !c->FindState(j["defaultState"].get<std::string>()))
            return fail("unknown default state");
        c->SetDefaultState(j["defaultState"].get<std::string>());
    }
    return c;
}

}  // namespace engine
