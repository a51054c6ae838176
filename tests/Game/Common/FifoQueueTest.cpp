/*
 * Runs a queue and a record pool through mixed sequences and checks that both give back what has
 * waited longest.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Game/Common/FifoQueue.h"
#include "Game/Common/RecordPool.h"

using Game::FifoQueue;

// First in, first out across pushes and pops in any mix, also when the taken front is reclaimed.
TEST(FifoQueue, KeepsTheOrderWhatEverTheMix) {
    struct Case {
        const char* what;
        std::vector<int> ops;  // > 0 pushes that value, 0 pops
    };
    const Case cases[] = {
        {"pushes then pops", {1, 2, 3, 0, 0, 0}},
        {"alternating", {1, 0, 2, 0, 3, 0}},
        {"front reclaimed while some wait", {1, 2, 3, 4, 0, 0, 0, 5, 6, 0, 7, 0, 0, 0}},
        {"emptied and used again", {1, 0, 2, 3, 0, 4, 0, 0}},
    };
    for (const Case& c : cases) {
        // Move-only elements make the queue hand ownership through Push and Pop without copying.
        FifoQueue<std::unique_ptr<int>> q;
        std::vector<int> pushed, popped;
        for (int op : c.ops) {
            if (op > 0) {
                q.Push(std::make_unique<int>(op));
                pushed.push_back(op);
            } else {
                // The fatal check leaves the test before Pop can run on an empty queue.
                ASSERT_FALSE(q.Empty()) << c.what;
                popped.push_back(*q.Pop());
            }
        }
        EXPECT_EQ(q.Size(), pushed.size() - popped.size()) << c.what;
        while (!q.Empty()) popped.push_back(*q.Pop());
        EXPECT_EQ(popped, pushed) << c.what;
    }
}

TEST(RecordPool, HandsOutTheOldestFirst) {
    Game::RecordPool<int> pool;
    // All three are held at once, so afterwards only records that were Put can be waiting.
    auto a = pool.Take(), b = pool.Take(), c = pool.Take();
    pool.Put(b);
    pool.Put(a);
    EXPECT_EQ(pool.Take(), b);
    pool.Put(c);
    // a was returned before c, so it comes first; last-in, first-out reuse would give c here.
    EXPECT_EQ(pool.Take(), a);
    EXPECT_EQ(pool.Take(), c);
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_NE(pool.Take(), nullptr) << "a new record when none waits";
}
