// The one pool of each type, through static calls. The pool is created by the first Pop; a Push
// before that keeps nothing (the object is destroyed). Idle objects are deleted at exit.
//
// Main thread only; no lock.
#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "BaseLib/Utils/ClassPools.h"

namespace BaseLib {

template <class T>
class ClassPoolsManager {
public:
    ClassPoolsManager() = delete;

    // The pool of T; nullptr before the first Pop.
    static ClassPools<T>* GetPool() {
        for (auto& pool : list)
            if (pool->DefaultType() == std::type_index(typeid(T))) return pool.get();
        return nullptr;
    }

    static std::unique_ptr<T> Pop() {
        ClassPools<T>* pool = GetPool();
        if (!pool) {
            list.push_back(std::make_unique<ClassPools<T>>());
            pool = list.back().get();
        }
        return pool->Pop();
    }

    static void Push(std::unique_ptr<T> msg) {
        if (ClassPools<T>* pool = GetPool()) pool->Push(std::move(msg));
    }

    // Tests only: drops the pool and its idle objects, as in a fresh program.
    static void ResetForTests() { list.clear(); }

private:
    static inline std::vector<std::unique_ptr<ClassPools<T>>> list;
};

}  // namespace BaseLib
