// Memory for the small objects the engine makes and frees in bursts (routine frames, object life
// blocks, scene objects and components), so that once a battle has reached its size, monsters
// arriving and dying allocate nothing from the heap.
//
// Sizes up to kMaxSize are served from size classes (16..256 bytes by 16, then up to 1024 by 64):
// blocks are carved from chunks taken from the heap, and a freed block goes back on the free list of
// its class for the next request of that class. Memory is kept (it never exceeds what the peak use of
// each class needed) and returned only when the process ends. Larger sizes go straight to the heap.
// Every block is aligned to at least alignof(std::max_align_t).
//
// Any thread may allocate and free, also a block another thread allocated (routines hop to
// workers): each class has its own short lock.
//
// Built with AddressSanitizer, every request goes straight to the heap, so that the sanitizer keeps
// seeing each object's bounds, its use after free and its leaks.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

namespace engine {

class SmallObjectPool {
public:
    static constexpr size_t kMaxSize = 1024;

    // `size` bytes (a request of 0 bytes gets a block of its own). Throws std::bad_alloc like
    // operator new.
    static void* Allocate(size_t size);
    // Gives back a block from Allocate with the same `size`; nullptr is ignored.
    static void Deallocate(void* p, size_t size) noexcept;

    // The block size serving `size`, or 0 when it goes to the heap (larger than kMaxSize, or every
    // size under AddressSanitizer).
    static size_t BlockSize(size_t size) noexcept;
    // Blocks of the class serving `size` handed out and not yet given back (0 for heap sizes).
    static size_t InUse(size_t size) noexcept;
    // Bytes taken from the heap for chunks so far (they are kept until the process ends).
    static size_t ChunkBytes() noexcept;
};

// A standard allocator on the pool (e.g. std::allocate_shared, so that the control block and the
// object share one pooled block). Over-aligned types go to the heap's aligned form.
template <class T>
class SmallPoolAllocator {
public:
    using value_type = T;

    SmallPoolAllocator() = default;
    template <class U>
    SmallPoolAllocator(const SmallPoolAllocator<U>&) noexcept {}

    T* allocate(size_t n) {
        if constexpr (alignof(T) > alignof(std::max_align_t)) {
            return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(alignof(T))));
        } else {
            return static_cast<T*>(SmallObjectPool::Allocate(n * sizeof(T)));
        }
    }
    void deallocate(T* p, size_t n) noexcept {
        if constexpr (alignof(T) > alignof(std::max_align_t)) {
            ::operator delete(p, std::align_val_t(alignof(T)));
        } else {
            SmallObjectPool::Deallocate(p, n * sizeof(T));
        }
    }

    template <class U>
    bool operator==(const SmallPoolAllocator<U>&) const noexcept {
        return true;
    }
};

// A vector whose buffer comes from the pool (the children and components of scene objects).
template <class T>
using PoolVector = std::vector<T, SmallPoolAllocator<T>>;

}  // namespace engine
