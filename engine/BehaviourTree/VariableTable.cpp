#include "engine/BehaviourTree/VariableTable.h"

#include <fmt/format.h>

#include "engine/Platform/Log.h"

namespace engine::bt {

SharedVariable* VariableTable::Find(std::string_view name) const {
    for (const auto& v : m_vars)
        if (v->Name() == name) return v.get();
    return nullptr;
}

SharedVariable* VariableTable::Find(std::string_view name, VariableType type) const {
    SharedVariable* v = Find(name);
    return v && v->Type() == type ? v : nullptr;
}

SharedVariable* VariableTable::Add(std::string_view name, VariableType type) {
    if (SharedVariable* v = Find(name)) {
        if (v->Type() == type) return v;
        Log::Error(fmt::format("Behaviour variable \"{}\" is {}, not {}", name, VariableTypeName(v->Type()),
                               VariableTypeName(type)));
        return nullptr;
    }
    m_vars.push_back(std::make_unique<SharedVariable>(std::string(name), type));
    return m_vars.back().get();
}

SharedVariable& VariableTable::Put(const SharedVariable& v) {
    SharedVariable* mine = Find(v.Name());
    if (!mine) {
        m_vars.push_back(std::make_unique<SharedVariable>(v.Name(), v.Type()));
        mine = m_vars.back().get();
    }
    mine->Assign(v);
    return *mine;
}

bool VariableTable::SetInt(std::string_view name, int32_t value) {
    SharedVariable* v = Add(name, VariableType::Int);
    return v && v->SetInt(value);
}

bool VariableTable::SetFloat(std::string_view name, float value) {
    SharedVariable* v = Add(name, VariableType::Float);
    return v && v->SetFloat(value);
}

bool VariableTable::SetBool(std::string_view name, bool value) {
    SharedVariable* v = Add(name, VariableType::Bool);
    return v && v->SetBool(value);
}

bool VariableTable::SetString(std::string_view name, std::string value) {
    SharedVariable* v = Add(name, VariableType::String);
    return v && v->SetString(std::move(value));
}

bool VariableTable::SetVector3(std::string_view name, Vector3 value) {
    SharedVariable* v = Add(name, VariableType::Vector3);
    return v && v->SetVector3(value);
}

int32_t VariableTable::GetInt(std::string_view name, int32_t def) const {
    SharedVariable* v = Find(name, VariableType::Int);
    return v ? v->GetInt() : def;
}

float VariableTable::GetFloat(std::string_view name, float def) const {
    SharedVariable* v = Find(name, VariableType::Float);
    return v ? v->GetFloat() : def;
}

bool VariableTable::GetBool(std::string_view name, bool def) const {
    SharedVariable* v = Find(name, VariableType::Bool);
    return v ? v->GetBool() : def;
}

std::string VariableTable::GetString(std::string_view name, std::string_view def) const {
    SharedVariable* v = Find(name, VariableType::String);
    return v ? v->GetString() : std::string(def);
}

Vector3 VariableTable::GetVector3(std::string_view name, Vector3 def) const {
    SharedVariable* v = Find(name, VariableType::Vector3);
    return v ? v->GetVector3() : def;
}

}  // namespace engine::bt
