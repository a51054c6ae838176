/*
 * Keeps one field per value type, with m_type deciding which of them counts. Setters compare
 * m_type before writing, and getters answer a mismatch with a zero value instead of another type's
 * data. Among the methods here, Assign alone changes the type after construction.
 */
#include "engine/BehaviourTree/SharedVariable.h"

#include <utility>

namespace engine::bt {

namespace {
// GetString returns a reference, so its answer for a mismatched type must outlive the call.
const std::string kEmpty;
}

const char* VariableTypeName(VariableType type) {
    switch (type) {
        case VariableType::Int: return "Int";
        case VariableType::Float: return "Float";
        case VariableType::Bool: return "Bool";
        case VariableType::String: return "String";
        case VariableType::Vector3: return "Vector3";
        case VariableType::Object: return "Object";
    }
    return "Int";
}

bool ParseVariableType(std::string_view text, VariableType& out) {
    static constexpr VariableType kAll[] = {VariableType::Int,    VariableType::Float,   VariableType::Bool,
                                            VariableType::String, VariableType::Vector3, VariableType::Object};
    // Matching goes through VariableTypeName, so both directions share one spelling. It is exact:
    // "int" is refused and leaves `out` untouched. A new type must join kAll as well as the
    // switch.
    for (VariableType t : kAll) {
        if (text == VariableTypeName(t)) {
            out = t;
            return true;
        }
    }
    return false;
}

SharedVariable::SharedVariable(std::string name, VariableType type) : m_name(std::move(name)), m_type(type) {}

const std::string& SharedVariable::GetString() const {
    return m_type == VariableType::String ? m_string : kEmpty;
}

bool SharedVariable::SetInt(int32_t value) {
    if (m_type != VariableType::Int) return false;
    m_int = value;
    return true;
}

bool SharedVariable::SetFloat(float value) {
    if (m_type != VariableType::Float) return false;
    m_float = value;
    return true;
}

bool SharedVariable::SetBool(bool value) {
    if (m_type != VariableType::Bool) return false;
    m_bool = value;
    return true;
}

bool SharedVariable::SetString(std::string value) {
    if (m_type != VariableType::String) return false;
    m_string = std::move(value);
    return true;
}

bool SharedVariable::SetVector3(Vector3 value) {
    if (m_type != VariableType::Vector3) return false;
    m_vector = value;
    return true;
}

bool SharedVariable::SetObjectRaw(void* object, const void* tag) {
    if (m_type != VariableType::Object) return false;
    m_object = object;
    // Clearing the object also drops its tag, so no stale type remains beside a null pointer.
    m_tag = object ? tag : nullptr;
    return true;
}

// Copies every value field, active or not. A Float variable assigned from an Int holding 5 then
// gives 5 from GetInt and 0 from GetFloat. For objects only the pointer is copied, so both
// variables refer to the same one.
void SharedVariable::Assign(const SharedVariable& other) {
    if (this == &other) return;
    m_type = other.m_type;
    m_bool = other.m_bool;
    m_int = other.m_int;
    m_float = other.m_float;
    m_vector = other.m_vector;
    m_string = other.m_string;
    m_object = other.m_object;
    m_tag = other.m_tag;
}

}  // namespace engine::bt
