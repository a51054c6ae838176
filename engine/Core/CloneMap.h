// The original -> copy mapping of one instantiation. A component whose fields point at objects of
// the copied hierarchy overrides Component::RemapReferences and passes each field through Remap, so
// the copy points at the copied objects; references to anything outside the copy stay as they are.
#pragma once

#include <unordered_map>

#include "engine/Core/Object.h"

namespace engine {

class CloneMap {
public:
    // The copy of `original` (a game object, transform or component of the copied hierarchy), or
    // `original` itself when it was not copied.
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto it = m_map.find(static_cast<const Object*>(original));
        return it == m_map.end() ? original : static_cast<T*>(it->second);
    }
    template <class T>
    Ref<T> Remap(const Ref<T>& original) const {
        T* p = const_cast<T*>(original.Raw());
        if (!original.Alive()) return original;
        return Ref<T>(Remap(p));
    }
    void Add(const Object* original, Object* copy) { m_map[original] = copy; }

private:
    std::unordered_map<const Object*, Object*> m_map;
};

}  // namespace engine
