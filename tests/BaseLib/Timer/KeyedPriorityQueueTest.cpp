/*
 * Fills a keyed priority queue through Enqueue(key, value, priority) and checks what Dequeue,
 * Peek, Remove and FindByPriority give back. The fixture owns the values while the queues hold
 * plain pointers to them, and Drain turns a queue's whole output order into one string. Several
 * tests pin the array layout and the order among equal priorities, an order the timer tests expect
 * as well.
 */
#include "BaseLib/Timer/KeyedPriorityQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using BaseLib::KeyedPriorityQueue;

struct Item {
    std::string name;
};

using Queue = KeyedPriorityQueue<int, Item*, int>;

class KeyedPriorityQueueTest : public ::testing::Test {
protected:
    // The returned pointer stays valid for the whole test: growing the vector moves the
    // unique_ptrs, not the Items they own.
    Item* Make(const std::string& name) {
        items.push_back(std::make_unique<Item>(Item{name}));
        return items.back().get();
    }
    // Dequeue has already taken the node off when Count is read, so no comma follows the last
    // name. A null result ends the loop.
    static std::string Drain(Queue& q) {
        std::string out;
        while (Item* v = q.Dequeue()) out += v->name + (q.Count() ? "," : "");
        return out;
    }
    std::vector<std::unique_ptr<Item>> items;
};

TEST_F(KeyedPriorityQueueTest, EqualPrioritiesComeOutInTheHeapsFixedOrder) {
    // Two rules give these strings: a new node climbs past an equal parent, and the last node,
    // moved to the root on Dequeue, sinks past equal children, taking the right one if both are
    // equal. With A to D the array becomes [D, C, B, A]; taking D leaves [B, C, A], then [C, A],
    // hence D,B,C,A.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"A"}, "A"},
        {{"A", "B"}, "B,A"},
        {{"A", "B", "C"}, "C,A,B"},
        {{"A", "B", "C", "D"}, "D,B,C,A"},
        {{"A", "B", "C", "D", "E"}, "E,B,C,D,A"},
    };
    for (const auto& [names, expected] : cases) {
        Queue q;
        int key = 0;
        for (const auto& n : names) q.Enqueue(++key, Make(n), 7);
        EXPECT_EQ(Drain(q), expected) << names.size() << " nodes";
    }
}

TEST_F(KeyedPriorityQueueTest, SmallestPriorityFirst) {
    const std::vector<std::pair<std::vector<int>, std::string>> cases = {
        {{5, 3, 4}, "3,4,5"},
        {{1, 2, 3, 4, 5}, "1,2,3,4,5"},
        {{9, 8, 7, 6, 5, 4, 3, 2, 1}, "1,2,3,4,5,6,7,8,9"},
        {{4, 1, 4, 1, 2}, "1,1,2,4,4"},
    };
    for (const auto& [prios, expected] : cases) {
        Queue q;
        // The priority doubles as the key, so the last case adds keys 1 and 4 twice, and both
        // copies must come out.
        for (int p : prios) q.Enqueue(p, Make(std::to_string(p)), p);
        EXPECT_EQ(q.Count(), static_cast<int>(prios.size()));
        EXPECT_EQ(Drain(q), expected);
        EXPECT_EQ(q.Count(), 0);
    }
}

TEST_F(KeyedPriorityQueueTest, HeadChangedEvents) {
    Queue q;
    std::vector<std::pair<std::string, std::string>> events;
    auto name = [](Item* v) { return v ? v->name : std::string("none"); };
    const Queue* sender = nullptr;
    q.AddFirstElementChanged([&](Queue& s, const Queue::EventArgs& e) {
        sender = &s;
        events.emplace_back(name(e.OldFirstElement()), name(e.NewFirstElement()));
    });
    Item* a = Make("a");
    Item* b = Make("b");
    Item* c = Make("c");

    // Empty queue: nothing to yield, nothing raised.
    EXPECT_EQ(q.Dequeue(), nullptr);
    EXPECT_EQ(q.Peek(), nullptr);
    EXPECT_TRUE(events.empty());

    q.Enqueue(1, a, 10);  // (none, a)
    q.Enqueue(2, b, 20);  // head unchanged: nothing
    q.Enqueue(3, c, 5);   // (a, c)
    EXPECT_EQ(sender, &q);
    EXPECT_EQ(q.Peek(), c);
    EXPECT_EQ(q.Remove(2), b);  // head unchanged: nothing
    EXPECT_EQ(q.Remove(3), c);  // (c, a)
    EXPECT_EQ(q.Remove(99), nullptr);
    EXPECT_EQ(q.Dequeue(), a);  // the last node: (none, none) is not raised
    q.Enqueue(1, a, 1);         // (none, a)
    q.Enqueue(2, b, 2);
    EXPECT_EQ(q.Dequeue(), a);  // old head is always reported as none: (none, b)

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"none", "a"}, {"a", "c"}, {"c", "a"}, {"none", "a"}, {"none", "b"}};
    EXPECT_EQ(events, expected);
}

TEST_F(KeyedPriorityQueueTest, RemovedHandlersAreNotCalled) {
    Queue q;
    int calls1 = 0, calls2 = 0;
    const int t1 = q.AddFirstElementChanged([&](Queue&, const Queue::EventArgs&) { ++calls1; });
    q.AddFirstElementChanged([&](Queue&, const Queue::EventArgs&) { ++calls2; });
    q.Enqueue(1, Make("a"), 1);
    q.RemoveFirstElementChanged(t1);
    // Priority 0 ranks above the head's 1, so the head changes again, with just the second handler
    // left to count it.
    q.Enqueue(2, Make("b"), 0);
    EXPECT_EQ(calls1, 1);
    EXPECT_EQ(calls2, 2);
}

TEST_F(KeyedPriorityQueueTest, RemoveByKey) {
    Queue q;
    Item* a = Make("a");
    EXPECT_EQ(q.Remove(1), nullptr);  // empty

    q.Enqueue(1, a, 3);
    EXPECT_EQ(q.Remove(2), nullptr);  // absent: nothing changes
    EXPECT_EQ(q.Count(), 1);
    EXPECT_EQ(q.Remove(1), a);  // the only node
    EXPECT_EQ(q.Count(), 0);
    EXPECT_EQ(q.Peek(), nullptr);
    q.Enqueue(4, a, 2);  // works as before
    EXPECT_EQ(q.Peek(), a);
    EXPECT_EQ(q.Count(), 1);

    // A key added twice: the node at the lowest index goes first.
    Queue d;
    Item* x = Make("x");
    Item* y = Make("y");
    d.Enqueue(5, x, 1);
    d.Enqueue(5, y, 2);
    EXPECT_EQ(d.Remove(5), x);
    EXPECT_EQ(d.Remove(5), y);
    EXPECT_EQ(d.Remove(5), nullptr);
}

// Removing a node from the middle moves the last node into its slot; when that node comes from
// another subtree and ranks above its new parent, it is lifted, so the order stays correct.
TEST_F(KeyedPriorityQueueTest, RemoveKeepsTheHeapOrdered) {
    Queue q;
    // This order is already a valid heap, so no node climbs and 11 sits at index 3 under 10.
    // Removing it moves the last node, 4, into that slot; were 4 not lifted above 10, the queue
    // would yield 10 before 4.
    for (int p : {1, 10, 2, 11, 12, 20, 4}) q.Enqueue(p, Make(std::to_string(p)), p);
    ASSERT_EQ(q.Keys(), (std::vector<int>{1, 10, 2, 11, 12, 20, 4}));  // array order
    ASSERT_NE(q.Remove(11), nullptr);
    EXPECT_EQ(Drain(q), "1,2,4,10,12,20");
}

TEST_F(KeyedPriorityQueueTest, RemoveInEveryPositionKeepsOrder) {
    for (int removed = 1; removed <= 9; ++removed) {
        Queue q;
        // The final 3 climbs past 11 and 10, so the array is [1, 3, 2, 10, 12, 20, 4, 30, 11]. The
        // outer loop picks keys by insertion position, but as it tries all nine, each array slot
        // is emptied once.
        for (int p : {1, 10, 2, 11, 12, 20, 4, 30, 3}) q.Enqueue(p, Make(std::to_string(p)), p);
        const int key = std::vector<int>{1, 10, 2, 11, 12, 20, 4, 30, 3}[static_cast<std::size_t>(removed - 1)];
        ASSERT_NE(q.Remove(key), nullptr);
        int last = -1;
        while (Item* v = q.Dequeue()) {
            const int p = std::stoi(v->name);
            EXPECT_LE(last, p) << "after removing " << key;
            EXPECT_NE(p, key);
            last = p;
        }
    }
}

TEST_F(KeyedPriorityQueueTest, KeysAndValuesInArrayOrder) {
    Queue q;
    Item* a = Make("a");
    Item* b = Make("b");
    Item* c = Make("c");
    // Each newcomer has the smallest priority so far and climbs to the root: [a], [b, a], [c, a,
    // b].
    q.Enqueue(1, a, 3);
    q.Enqueue(2, b, 2);
    q.Enqueue(3, c, 1);  // [c, a, b]
    EXPECT_EQ(q.Keys(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(q.Values(), (std::vector<Item*>{c, a, b}));
}

TEST_F(KeyedPriorityQueueTest, FindByPriority) {
    Queue q;
    for (int p : {1, 2, 3, 4, 5, 6}) q.Enqueue(p, Make("p" + std::to_string(p)), p);
    auto any = [](Item*) { return true; };
    auto named = [](const char* n) { return [n](Item* v) { return v->name == n; }; };

    EXPECT_EQ(q.FindByPriority(0, any), nullptr);  // nothing ranks at or above 0
    // The limit is inclusive: priority 1 still matches limit 1. The predicate then chooses among
    // the nodes that rank high enough.
    EXPECT_EQ(q.FindByPriority(1, any)->name, "p1");
    EXPECT_EQ(q.FindByPriority(6, named("p5"))->name, "p5");
    EXPECT_EQ(q.FindByPriority(4, named("p5")), nullptr);  // ranks below the limit
    EXPECT_EQ(q.FindByPriority(6, named("zz")), nullptr);
    Queue empty;
    EXPECT_EQ(empty.FindByPriority(100, any), nullptr);
}

TEST_F(KeyedPriorityQueueTest, ClearGivesAFreshQueue) {
    Queue q;
    for (int i = 0; i < 5; ++i) q.Enqueue(i, Make("x"), i);
    q.Clear();
    EXPECT_EQ(q.Count(), 0);
    EXPECT_EQ(q.Peek(), nullptr);
    // Equal priorities expose the layout: the result is the one three equal nodes give in a new
    // queue, so nothing of the old nodes remains.
    for (const char* n : {"A", "B", "C"}) q.Enqueue(1, Make(n), 0);
    EXPECT_EQ(Drain(q), "C,A,B");
}

}  // namespace
