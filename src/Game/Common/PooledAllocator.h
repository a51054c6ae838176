// An allocator for objects the battle makes and frees many times a second (the action of every
// cast): the memory of a freed object is kept on a free list of its type and serves the next one,
// so that, once the battle has reached its size, making one allocates nothing. Each object is still
// constructed afresh and destroyed as usual: only its memory is reused. Use it through MakePooled
// (a std::shared_ptr whose object and control block share one pooled block).
//
// The free list of a type holds at most kMaxFree blocks and is never destroyed (a block given back
// during the program's exit still finds it); what it keeps is reachable until the end. Main thread
// only, like the battle.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Game {

template <class T>
class PooledAllocator {
public:
    using value_type = T;
    static constexpr size_t kMaxFree = 256;

    PooledAllocator() = default;
    template <class U>
    PooledAllocator(const PooledAllocator<U>&) {}

    T* allocate(size_t n) {
        std::vector<void*>& free = FreeList();
        if (n == 1 && !free.empty()) {
            void* block = free.back();
            free.pop_back();
            return static_cast<T*>(block);
        }
        return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
    }
    void deallocate(T* p, size_t n) {
        std::vector<void*>& free = FreeList();
        if (n == 1 && free.size() < kMaxFree) {
            free.push_back(p);  // the room is reserved: no allocation
            return;
        }
        ::operator delete(p, std::align_val_t(alignof(T)));
    }

    template <class U>
    bool operator==(const PooledAllocator<U>&) const {
        return true;
    }

private:
    static std::vector<void*>& FreeList() {
        static std::vector<void*>* free = [] {
            auto* list = new std::vector<void*>();
            list->reserve(kMaxFree);
            return list;
        }();
        return *free;
    }
};

// std::make_shared on the pooled memory of T.
template <class T, class... Args>
std::shared_ptr<T> MakePooled(Args&&... args) {
    return std::allocate_shared<T>(PooledAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace Game
