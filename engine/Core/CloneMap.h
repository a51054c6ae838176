// The original -> copy mapping of one instantiation. A component whose fields point at objects of
// the copied hierarchy overrides Component::RemapReferences and passes each field through Remap, so
// the copy points at the copied objects; references to anything outside the copy stay as they are.
//
// Instantiation runs during battles (models beyond their pool, the copies that play a death), so
// the mapping lives in a kept buffer rather than in a hash map of one node per object: a map takes
// a free buffer when made and gives it back when it goes (nested instantiations take their own), so
// maps are made and destroyed in nested order: as locals.
// Entries are sorted once, at the first Remap after additions; the last Add of an original wins.
// Main thread only, like every scene object.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Core/Object.h"

namespace engine {

class CloneMap {
public:
    CloneMap();
    ~CloneMap();
    CloneMap(const CloneMap&) = delete;
    CloneMap& operator=(const CloneMap&) = delete;

    // The copy of `original` (a game object, transform or component of the copied hierarchy), or
    // `original` itself when it was not copied.
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        Object* copy = Find(static_cast<const Object*>(original));
        return copy ? static_cast<T*>(copy) : original;
    }
    template <class T>
    Ref<T> Remap(const Ref<T>& original) const {
        T* p = const_cast<T*>(original.Raw());
        if (!original.Alive()) return original;
        return Ref<T>(Remap(p));
    }
    void Add(const Object* original, Object* copy);

    struct Entry {
        const Object* original;
        Object* copy;
        uint32_t seq;  // order of addition: the last one of an original wins
    };

private:
    Object* Find(const Object* original) const;

    std::vector<Entry>* m_entries;
    mutable bool m_sorted = true;
};

}  // namespace engine
