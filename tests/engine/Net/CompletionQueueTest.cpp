/*
 * Checks that callbacks posted from any thread run, in order, on the thread that dispatches them,
 * and that waiting and clearing behave.
 */
#include "engine/Net/CompletionQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(CompletionQueue, RunsPostsFromOtherThreadsOnTheDispatchingThreadInOrder) {
    engine::CompletionQueue q;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i)
            q.Post([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    // Joining first makes the count exact. The two vectors need no lock, since the callbacks fill
    // them on this thread during Dispatch.
    worker.join();
    EXPECT_EQ(q.Dispatch(), 50u);
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(CompletionQueue, CallbacksPostedWhileDispatchingWaitForTheNextDispatch) {
    engine::CompletionQueue q;
    int second = 0;
    // If the inner post ran in the same pass, a callback that posts itself again would never let
    // Dispatch return.
    q.Post([&] { q.Post([&] { ++second; }); });
    EXPECT_EQ(q.Dispatch(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(q.Dispatch(), 1u);
    EXPECT_EQ(second, 1);
}

TEST(CompletionQueue, WaitAndDispatchWakesOnAPostAndClearDrops) {
    engine::CompletionQueue q;
    EXPECT_FALSE(q.WaitAndDispatch(0ms));
    bool ran = false;
    std::thread worker([&] { q.Post([&] { ran = true; }); });
    // The 10 s is only an upper limit; the post ends the wait early.
    EXPECT_TRUE(q.WaitAndDispatch(10s));
    worker.join();
    EXPECT_TRUE(ran);

    q.Post([&] { ran = false; });
    q.Clear();
    EXPECT_EQ(q.Size(), 0u);
    EXPECT_EQ(q.Dispatch(), 0u);
    // The dropped callback would have set this to false.
    EXPECT_TRUE(ran);
}

}  // namespace
