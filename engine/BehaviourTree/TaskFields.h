// The fields of one task node ("fields" of the node in the asset), handed to Task::OnLoad. Getters
// answer the default when a field is absent; a field of the wrong type (or a variable reference to
// an unknown variable or one of another type) is an error that refuses the asset, logged with the
// asset name and the field's path.
//
// Field values: integer, number, bool, string, [x, y, z], or {"var": "variableName"} for a shared
// variable of the tree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/BehaviourTree/SharedVariable.h"
#include "engine/Math/Math.h"

namespace engine::bt {

class VariableTable;

class TaskFields {
public:
    TaskFields(const nlohmann::json& fields, VariableTable& variables, std::string_view assetName,
               std::string_view nodePath, std::string_view taskType);

    bool Has(std::string_view key) const;
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;  // integers are accepted
    bool GetBool(std::string_view key, bool def = false) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    Vector3 GetVector3(std::string_view key, Vector3 def = {}) const;
    // The tree's variable named by the field {"var": "name"}; nullptr when the field is absent (no
    // error) or refers to no variable of `type` (an error).
    SharedVariable* GetVariable(std::string_view key, VariableType type) const;

    // The raw "fields" object (an empty object when the node has none).
    const nlohmann::json& Json() const { return m_fields; }
    // Reports a problem of a field (a task's own checks: a required field missing, a bad range).
    void Error(std::string_view key, std::string_view message) const;
    int ErrorCount() const { return m_errors; }

private:
    const nlohmann::json* Get(std::string_view key) const;

    const nlohmann::json& m_fields;
    VariableTable& m_variables;
    std::string_view m_asset;
    std::string_view m_path;
    std::string_view m_type;
    mutable int m_errors = 0;
};

}  // namespace engine::bt
