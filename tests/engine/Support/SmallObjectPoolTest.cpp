/*
 * Exercises the static pool that engine objects are allocated from: which block serves a request,
 * whether freed blocks come back, and whether counts and contents hold up under several threads.
 * The counters belong to the pool and not to a test, so the tests compare readings taken around
 * their own requests. They return a block with the size it was requested with. Checks on reuse
 * depend on Pooled(), because the heap promises no particular address.
 */
#include "engine/Support/SmallObjectPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Core/Object.h"

namespace {

using engine::SmallObjectPool;

// Under AddressSanitizer every size goes to the heap: only the heap's guarantees can be checked.
bool Pooled() { return SmallObjectPool::BlockSize(1) != 0; }

bool Aligned(const void* p) { return reinterpret_cast<uintptr_t>(p) % alignof(std::max_align_t) == 0; }

TEST(SmallObjectPoolTest, AFreedBlockServesTheNextRequestOfItsClass) {
    if (!Pooled()) GTEST_SKIP() << "built with AddressSanitizer: the pool passes to the heap";
    struct Case {
        size_t size;
        size_t block;
    };
    // The sizes sit on and next to class edges. Up to 256 the expected blocks are multiples of 16
    // (17 becomes 32, 40 becomes 48); above it they are multiples of 64 (257 becomes 320, 700
    // becomes 704). Zero still gets a real 16-byte block.
    const Case cases[] = {{0, 16},    {1, 16},    {16, 16},   {17, 32},   {40, 48},
                          {256, 256}, {257, 320}, {700, 704}, {1000, 1024}, {1024, 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(SmallObjectPool::BlockSize(c.size), c.block);
        void* p = SmallObjectPool::Allocate(c.size);
        // Read after Allocate, so p is already counted and its release must lower the figure by
        // exactly one.
        const size_t inUse = SmallObjectPool::InUse(c.size);
        // Fills the rounded block, not just the request: for size 17 all 32 bytes must be
        // writable.
        std::memset(p, 0xAB, c.block);
        SmallObjectPool::Deallocate(p, c.size);
        EXPECT_EQ(SmallObjectPool::InUse(c.size), inUse - 1);
        // Any size of the same class gets the block back; no new chunk is taken.
        const size_t chunks = SmallObjectPool::ChunkBytes();
        void* q = SmallObjectPool::Allocate(c.block);
        EXPECT_EQ(q, p);
        EXPECT_EQ(SmallObjectPool::ChunkBytes(), chunks);
        SmallObjectPool::Deallocate(q, c.block);
    }
}

TEST(SmallObjectPoolTest, SizesAboveTheLargestClassGoToTheHeap) {
    for (size_t size : {SmallObjectPool::kMaxSize + 1, size_t{4096}, size_t{1} << 20}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(SmallObjectPool::BlockSize(size), 0u);
        const size_t chunks = SmallObjectPool::ChunkBytes();
        const size_t largest = SmallObjectPool::InUse(SmallObjectPool::kMaxSize);
        void* p = SmallObjectPool::Allocate(size);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(Aligned(p));
        std::memset(p, 0xCD, size);
        EXPECT_EQ(SmallObjectPool::ChunkBytes(), chunks);
        EXPECT_EQ(SmallObjectPool::InUse(SmallObjectPool::kMaxSize), largest);
        SmallObjectPool::Deallocate(p, size);
    }
    SmallObjectPool::Deallocate(nullptr, 8);  // ignored, like delete of nullptr
}

TEST(SmallObjectPoolTest, EveryClassKeepsTheFundamentalAlignment) {
    // A step of 15 cannot jump over a 16-byte class: 1, 16, 31 and 46 fall in blocks of 16, 16, 32
    // and 48.
    for (size_t size = 1; size <= SmallObjectPool::kMaxSize; size += 15) {
        SCOPED_TRACE(size);
        void* blocks[3];
        for (void*& b : blocks) {
            b = SmallObjectPool::Allocate(size);
            EXPECT_TRUE(Aligned(b));
            std::memset(b, 0x11, size);
        }
        // The three blocks are held at once; freeing inside the first loop would let the pool hand
        // out the same address again.
        EXPECT_NE(blocks[0], blocks[1]);
        EXPECT_NE(blocks[1], blocks[2]);
        for (void* b : blocks) SmallObjectPool::Deallocate(b, size);
    }
}

TEST(SmallObjectPoolTest, BlocksMoveBetweenThreads) {
    // A block freed on another thread serves the next request here, and the other way round.
    void* p = SmallObjectPool::Allocate(96);
    std::thread([p] { SmallObjectPool::Deallocate(p, 96); }).join();
    void* q = SmallObjectPool::Allocate(96);
    if (Pooled()) {
        EXPECT_EQ(q, p);
    }
    void* fromWorker = nullptr;
    std::thread([&fromWorker] { fromWorker = SmallObjectPool::Allocate(96); }).join();
    SmallObjectPool::Deallocate(fromWorker, 96);
    SmallObjectPool::Deallocate(q, 96);

    // Threads allocating and freeing the same classes at once never share a block.
    const size_t sizes[] = {24, 96, 600};
    size_t before[3];
    for (int i = 0; i < 3; ++i) before[i] = SmallObjectPool::InUse(sizes[i]);
    std::vector<std::thread> threads;
    // One element per thread, so the workers write without a lock; the main thread reads them only
    // after join().
    std::vector<int> corrupt(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &sizes, &corrupt] {
            std::vector<std::pair<unsigned char*, size_t>> held;
            for (int i = 0; i < 20000; ++i) {
                const size_t size = sizes[(i + t) % 3];
                auto* b = static_cast<unsigned char*>(SmallObjectPool::Allocate(size));
                std::memset(b, t + 1, size);
                held.emplace_back(b, size);
                // Releases the oldest block on every third turn, and on each turn once more than
                // 50 are held, so about 50 stay live and a block is checked long after it was
                // filled.
                if (held.size() > 50 || i % 3 == 0) {
                    auto [old, oldSize] = held.front();
                    held.erase(held.begin());
                    // Thread t fills with t + 1, so a byte written by another thread differs; the
                    // comparison adds 1 per wrong byte.
                    for (size_t k = 0; k < oldSize; ++k) corrupt[t] += old[k] != t + 1;
                    SmallObjectPool::Deallocate(old, oldSize);
                }
            }
            for (auto [b, size] : held) SmallObjectPool::Deallocate(b, size);
        });
    }
    for (auto& th : threads) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(corrupt[t], 0) << "thread " << t;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(SmallObjectPool::InUse(sizes[i]), before[i]);
}

// An engine object deleted through its base gives its block back to the class of its own size.
struct Bulky : engine::Object {
    char payload[280] = {};
};

TEST(SmallObjectPoolTest, EngineObjectsTakeTheirMemoryFromThePool) {
    if (!Pooled()) GTEST_SKIP() << "built with AddressSanitizer: the pool passes to the heap";
    static_assert(sizeof(Bulky) > 256 && sizeof(Bulky) <= 320);
    const size_t before = SmallObjectPool::InUse(sizeof(Bulky));
    // Held through the base, so reset() has to give back Bulky's size and not that of
    // engine::Object; otherwise the count for this class would not return to its earlier value.
    std::unique_ptr<engine::Object> obj = std::make_unique<Bulky>();
    EXPECT_EQ(SmallObjectPool::InUse(sizeof(Bulky)), before + 1);
    engine::Ref<engine::Object> ref(obj.get());
    obj.reset();
    EXPECT_EQ(SmallObjectPool::InUse(sizeof(Bulky)), before);
    EXPECT_FALSE(ref.Alive());  // the life block outlives the object
}

}  // namespace
