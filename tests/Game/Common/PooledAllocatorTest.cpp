#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/Common/PooledAllocator.h"

namespace {

struct Counted {
    static inline int live = 0;
    explicit Counted(int v) : value(v) { ++live; }
    ~Counted() { --live; }
    int value;
    int untouched = 7;  // a fresh object, whatever the memory held
};

}  // namespace

// Freed memory serves the next object, which is constructed afresh; memory still in use is never
// handed out again.
TEST(PooledAllocator, ReusesFreedMemoryForFreshObjects) {
    std::shared_ptr<Counted> first = Game::MakePooled<Counted>(1);
    const void* firstAt = first.get();
    first->untouched = 99;
    first.reset();
    EXPECT_EQ(Counted::live, 0);

    std::shared_ptr<Counted> again = Game::MakePooled<Counted>(2);
    EXPECT_EQ(again.get(), firstAt);
    EXPECT_EQ(again->value, 2);
    EXPECT_EQ(again->untouched, 7);

    std::vector<std::shared_ptr<Counted>> held;
    for (int i = 0; i < 5; ++i) held.push_back(Game::MakePooled<Counted>(i));
    for (const auto& h : held) EXPECT_NE(h.get(), again.get());
    EXPECT_EQ(Counted::live, 6);
    held.clear();
    again.reset();
    EXPECT_EQ(Counted::live, 0);
}
