/*
 * Reads typed values out of one task's JSON fields and counts what is wrong with them. The typed
 * getters go through Get: a null result means the field is absent and gives the default silently,
 * while a value of the wrong shape goes through Error and then gives the default too (nullptr for
 * a variable). The returned value alone does not tell a bad field from a missing one; ErrorCount
 * does.
 */
#include "engine/BehaviourTree/TaskFields.h"

#include <limits>

#include <fmt/format.h>

#include "engine/BehaviourTree/VariableTable.h"
#include "engine/Platform/Log.h"

namespace engine::bt {

// Keeps references and views, not copies: the JSON, the variable table and the three strings must
// outlive this object.
TaskFields::TaskFields(const nlohmann::json& fields, VariableTable& variables, std::string_view assetName,
                       std::string_view nodePath, std::string_view taskType)
    : m_fields(fields), m_variables(variables), m_asset(assetName), m_path(nodePath), m_type(taskType) {}

// JSON that is not an object counts as having no fields. A field set to null is still present, so
// the typed getters report it as a wrong type.
const nlohmann::json* TaskFields::Get(std::string_view key) const {
    if (!m_fields.is_object()) return nullptr;
    auto it = m_fields.find(key);
    return it == m_fields.end() ? nullptr : &*it;
}

void TaskFields::Error(std::string_view key, std::string_view message) const {
    // The counter is mutable so that the const getters can report.
    ++m_errors;
    Log::Error(fmt::format("Behaviour tree \"{}\": field \"{}\" of task \"{}\": {} (at {}/fields/{})", m_asset, key,
                           m_type, message, m_path, key));
}

bool TaskFields::Has(std::string_view key) const { return Get(key) != nullptr; }

int32_t TaskFields::GetInt(std::string_view key, int32_t def) const {
    const nlohmann::json* j = Get(key);
    if (!j) return def;
    if (j->is_number_integer()) {
        // Unsigned values are compared as uint64_t. Read as int64_t, 18446744073709551615 would
        // turn into -1 and pass the range test.
        if (j->is_number_unsigned()) {
            uint64_t u = j->get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(u);
        } else {
            int64_t v = j->get<int64_t>();
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                return static_cast<int32_t>(v);
        }
        Error(key, "integer out of the 32-bit range");
        return def;
    }
    // Fractional numbers end here as well: 3.0 is stored as a float, so it is refused rather than
    // truncated.
    Error(key, "expected an integer");
    return def;
}

float TaskFields::GetFloat(std::string_view key, float def) const {
    const nlohmann::json* j = Get(key);
    if (!j) return def;
    if (j->is_number()) return j->get<float>();
    Error(key, "expected a number");
    return def;
}

bool TaskFields::GetBool(std::string_view key, bool def) const {
    const nlohmann::json* j = Get(key);
    if (!j) return def;
    if (j->is_boolean()) return j->get<bool>();
    Error(key, "expected true or false");
    return def;
}

std::string TaskFields::GetString(std::string_view key, std::string_view def) const {
    const nlohmann::json* j = Get(key);
    if (!j) return std::string(def);
    if (j->is_string()) return j->get<std::string>();
    Error(key, "expected a string");
    return std::string(def);
}

Vector3 TaskFields::GetVector3(std::string_view key, Vector3 def) const {
    const nlohmann::json* j = Get(key);
    if (!j) return def;
    // The size test has to come first, because indexing a const JSON array past its end is
    // undefined.
    if (j->is_array() && j->size() == 3 && (*j)[0].is_number() && (*j)[1].is_number() && (*j)[2].is_number())
        return {(*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>()};
    Error(key, "expected [x, y, z]");
    return def;
}

SharedVariable* TaskFields::GetVariable(std::string_view key, VariableType type) const {
    const nlohmann::json* j = Get(key);
    if (!j) return nullptr;
    // Exactly one key is accepted. A plain string, or an object with a second key beside "var",
    // leaves name at end() and is refused below.
    auto name = j->is_object() && j->size() == 1 ? j->find("var") : j->end();
    if (name == j->end() || !name->is_string()) {
        Error(key, "expected {\"var\": \"variableName\"}");
        return nullptr;
    }
    const std::string& n = name->get_ref<const std::string&>();
    SharedVariable* v = m_variables.Find(n);
    if (!v) {
        Error(key, fmt::format("unknown shared variable \"{}\"", n));
        return nullptr;
    }
    if (v->Type() != type) {
        Error(key, fmt::format("shared variable \"{}\" is {}, expected {}", n, VariableTypeName(v->Type()),
                               VariableTypeName(type)));
        return nullptr;
    }
    return v;
}

}  // namespace engine::bt
