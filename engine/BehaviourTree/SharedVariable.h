// One shared variable of a behaviour tree: a name, a type fixed at creation and a value of that type.
// Tasks keep pointers to the variables they use; a variable's address never changes while its tree
// lives, and setting a new value (by code or by a task) is seen by every task that holds it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/Math/Math.h"
#include "engine/Support/SmallObjectPool.h"

namespace engine::bt {

enum class VariableType : uint8_t { Int, Float, Bool, String, Vector3, Object };

// "Int", "Float", "Bool", "String", "Vector3" or "Object".
const char* VariableTypeName(VariableType type);
// False for any other text.
bool ParseVariableType(std::string_view text, VariableType& out);

// The tag an object variable keeps with its pointer, so that reading it as another type gives nullptr.
template <class T>
const void* ObjectTypeTag() {
    static const char tag = 0;
    return &tag;
}

class SharedVariable {
public:
    SharedVariable(std::string name, VariableType type);

    // Every tree instance makes its variables: their memory comes from the small-object pool.
    static void* operator new(std::size_t size) { return SmallObjectPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { SmallObjectPool::Deallocate(p, size); }

    const std::string& Name() const { return m_name; }
    VariableType Type() const { return m_type; }

    // The value; the type's zero value when the variable has another type.
    int32_t GetInt() const { return m_type == VariableType::Int ? m_int : 0; }
    float GetFloat() const { return m_type == VariableType::Float ? m_float : 0.0f; }
    bool GetBool() const { return m_type == VariableType::Bool && m_bool; }
    const std::string& GetString() const;
    Vector3 GetVector3() const { return m_type == VariableType::Vector3 ? m_vector : Vector3{}; }
    // The object, or nullptr when it is empty or was set as another type.
    template <class T>
    T* GetObject() const {
        using U = std::remove_cv_t<T>;
        return m_type == VariableType::Object && m_object && m_tag == ObjectTypeTag<U>() ? static_cast<T*>(m_object)
                                                                                        : nullptr;
    }
    void* GetObjectRaw() const { return m_type == VariableType::Object ? m_object : nullptr; }

    // False (and no change) when the variable has another type.
    bool SetInt(int32_t value);
    bool SetFloat(float value);
    bool SetBool(bool value);
    bool SetString(std::string value);
    bool SetVector3(Vector3 value);
    // The variable does not own the object; whoever sets it keeps it alive while the tree may read it.
    template <class T>
    bool SetObject(T* object) {
        return SetObjectRaw(const_cast<std::remove_cv_t<T>*>(object), ObjectTypeTag<std::remove_cv_t<T>>());
    }
    bool SetObjectRaw(void* object, const void* tag);

    // Takes type and value of `other` (the name stays).
    void Assign(const SharedVariable& other);

private:
    std::string m_name;
    VariableType m_type;
    bool m_bool = false;
    int32_t m_int = 0;
    float m_float = 0.0f;
    Vector3 m_vector;
    std::string m_string;
    void* m_object = nullptr;
    const void* m_tag = nullptr;
};

}  // namespace engine::bt
