// The shared variables of one behaviour tree, by name. The asset's declarations give the defaults;
// code and tasks read and write them by name or through the SharedVariable pointers they resolved.
// Variables are never removed, so such pointers stay valid as long as the tree.
//
// Trees are made as fighters arrive, each with the same few variables. A variable whose name is too
// long to sit inside its string (a heap block per copy, e.g. "fighterSharedData") is kept when its
// table goes, in a process-wide stock by name, and the next table asking for that name takes it
// back with the zero value of the type it asks for: such names are copied once per live variable
// at the peak, not once per tree. Variables with short names go back to the small-object pool.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/BehaviourTree/SharedVariable.h"
#include "engine/Support/SmallObjectPool.h"

namespace engine::bt {

class VariableTable {
public:
    VariableTable() = default;
    ~VariableTable();
    VariableTable(const VariableTable&) = delete;
    VariableTable& operator=(const VariableTable&) = delete;

    SharedVariable* Find(std::string_view name) const;
    // nullptr when absent or of another type.
    SharedVariable* Find(std::string_view name, VariableType type) const;
    // The variable of that name and type, created with the zero value when absent; nullptr (logged)
    // when a variable of that name has another type.
    SharedVariable* Add(std::string_view name, VariableType type);
    // Makes the variable of `v`'s name hold `v`'s type and value, creating it when absent.
    SharedVariable& Put(const SharedVariable& v);

    // Room for `count` variables in all, so that adding up to that many allocates no table.
    void Reserve(size_t count) { m_vars.reserve(count); }
    size_t Count() const { return m_vars.size(); }
    SharedVariable& At(size_t index) const { return *m_vars[index]; }

    // Typed access by name. A setter creates the variable when absent and answers false (logged) when
    // one of that name has another type; a getter answers `def` when absent or of another type.
    bool SetInt(std::string_view name, int32_t value);
    bool SetFloat(std::string_view name, float value);
    bool SetBool(std::string_view name, bool value);
    bool SetString(std::string_view name, std::string value);
    bool SetVector3(std::string_view name, Vector3 value);
    template <class T>
    bool SetObject(std::string_view name, T* object) {
        SharedVariable* v = Add(name, VariableType::Object);
        return v && v->SetObject(object);
    }
    int32_t GetInt(std::string_view name, int32_t def = 0) const;
    float GetFloat(std::string_view name, float def = 0.0f) const;
    bool GetBool(std::string_view name, bool def = false) const;
    std::string GetString(std::string_view name, std::string_view def = {}) const;
    Vector3 GetVector3(std::string_view name, Vector3 def = {}) const;
    template <class T>
    T* GetObject(std::string_view name) const {
        SharedVariable* v = Find(name, VariableType::Object);
        return v ? v->GetObject<T>() : nullptr;
    }

private:
    // A new variable of that name and type (zero value), from the stock when it has one.
    SharedVariable& Make(std::string_view name, VariableType type);

    PoolVector<std::unique_ptr<SharedVariable>> m_vars;  // made per tree instance: pooled
};

}  // namespace engine::bt
