/*
 * Serves small blocks from a global table of size classes, each with its own spin lock, free list
 * and partly used chunk. A request is mapped to a class index, then takes a freed block if there
 * is one, and otherwise the next piece of the chunk. Freeing repeats the same mapping from the
 * size passed in, because blocks carry no header. Requests above the limit, or all of them when
 * the heap switch is on, bypass the table.
 */
#include "engine/Support/SmallObjectPool.h"

#include <atomic>
#include <cstdint>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define LB_POOL_TO_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LB_POOL_TO_HEAP 1
#endif
#endif
#ifndef LB_POOL_TO_HEAP
#define LB_POOL_TO_HEAP 0
#endif

namespace engine {
namespace {

constexpr size_t kFineStep = 16;    // classes 16..256
constexpr size_t kFineMax = 256;
constexpr size_t kCoarseStep = 64;  // classes 320..1024
// 256 / 16 = 16 fine classes plus (1024 - 256) / 64 = 12 coarse ones, 28 in total.
constexpr size_t kClassCount = kFineMax / kFineStep + (SmallObjectPool::kMaxSize - kFineMax) / kCoarseStep;
constexpr size_t kChunkBytes = 16 * 1024;
static_assert(kFineStep % alignof(std::max_align_t) == 0 && kCoarseStep % alignof(std::max_align_t) == 0,
              "every block must keep the fundamental alignment");
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= alignof(std::max_align_t), "chunks come from operator new");

// The link lives inside the freed block itself, so freeing needs no extra memory but overwrites
// the block's first bytes.
struct FreeBlock {
    FreeBlock* next;
};

// One size class. Trivially destructible and constant-initialised, so that it serves blocks
// allocated or freed while static objects are built or destroyed.
struct alignas(64) SizeClass {
    std::atomic<bool> locked{false};
    FreeBlock* free = nullptr;
    char* bump = nullptr;  // the unused tail of the newest chunk
    char* end = nullptr;
    size_t inUse = 0;
};

constinit SizeClass g_classes[kClassCount];
constinit std::atomic<size_t> g_chunkBytes{0};

// Index of the class serving `size` (1..kMaxSize; 0 is served as 1).
size_t ClassIndex(size_t size) noexcept {
    if (size == 0) size = 1;
    if (size <= kFineMax) return (size + kFineStep - 1) / kFineStep - 1;
    // For 300 bytes this is 15 + (44 + 63) / 64 = 16, the first coarse class, and
    // ClassBlockSize(16) gives back 256 + 64 = 320. The two functions must be changed together.
    return kFineMax / kFineStep - 1 + (size - kFineMax + kCoarseStep - 1) / kCoarseStep;
}

size_t ClassBlockSize(size_t index) noexcept {
    constexpr size_t fine = kFineMax / kFineStep;
    if (index < fine) return (index + 1) * kFineStep;
    return kFineMax + (index + 1 - fine) * kCoarseStep;
}

// The critical sections are a few loads and stores (a chunk allocation now and then): spin briefly,
// then let the holder run.
class ClassLock {
public:
    explicit ClassLock(SizeClass& c) noexcept : m_c(c) {
        for (int spins = 0; m_c.locked.exchange(true, std::memory_order_acquire);) {
            // Waiting on a plain load lets the cache line stay shared between waiting threads; the
            // exchange is tried again only once the lock looks free.
            while (m_c.locked.load(std::memory_order_relaxed)) {
                if (++spins > 64) std::this_thread::yield();
            }
        }
    }
    ~ClassLock() { m_c.locked.store(false, std::memory_order_release); }
    ClassLock(const ClassLock&) = delete;
    ClassLock& operator=(const ClassLock&) = delete;

private:
    SizeClass& m_c;
};

}  // namespace

void* SmallObjectPool::Allocate(size_t size) {
    if (LB_POOL_TO_HEAP || size > kMaxSize) return ::operator new(size);
    const size_t index = ClassIndex(size);
    SizeClass& c = g_classes[index];
    ClassLock lock(c);
    if (FreeBlock* b = c.free) {
        c.free = b->next;
        ++c.inUse;
        return b;
    }
    const size_t block = ClassBlockSize(index);
    // Equality is enough because a chunk's length is a whole number of blocks. Both pointers start
    // null, so the first request of a class also lands here.
    if (c.bump == c.end) {
        // Rounded down to whole blocks: for 320-byte blocks, 51 * 320 = 16320 bytes. If operator
        // new throws, the class is still unchanged and the lock is released by its destructor.
        const size_t bytes = kChunkBytes / block * block;
        c.bump = static_cast<char*>(::operator new(bytes));  // kept until the process ends
        c.end = c.bump + bytes;
        g_chunkBytes.fetch_add(bytes, std::memory_order_relaxed);
    }
    void* p = c.bump;
    c.bump += block;
    ++c.inUse;
    return p;
}

void SmallObjectPool::Deallocate(void* p, size_t size) noexcept {
    if (!p) return;
    if (LB_POOL_TO_HEAP || size > kMaxSize) {
        ::operator delete(p);
        return;
    }
    // A size from another class would put the block on the wrong list, to be handed out later as a
    // block of that class's size.
    SizeClass& c = g_classes[ClassIndex(size)];
    ClassLock lock(c);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = c.free;
    c.free = b;
    --c.inUse;
}

size_t SmallObjectPool::BlockSize(size_t size) noexcept {
    if (LB_POOL_TO_HEAP || size > kMaxSize) return 0;
    return ClassBlockSize(ClassIndex(size));
}

size_t SmallObjectPool::InUse(size_t size) noexcept {
    if (LB_POOL_TO_HEAP || size > kMaxSize) return 0;
    SizeClass& c = g_classes[ClassIndex(size)];
    ClassLock lock(c);
    return c.inUse;
}

size_t SmallObjectPool::ChunkBytes() noexcept { return g_chunkBytes.load(std::memory_order_relaxed); }

}  // namespace engine
