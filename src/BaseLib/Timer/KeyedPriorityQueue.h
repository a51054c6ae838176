// A binary heap of (key, value, priority) nodes in a growable array, smallest priority at the head,
// with removal by key and an event raised when the head changes.
//
// Layout: index 0 holds a dummy node that is never read; the live nodes occupy 1..size; the children
// of node i are 2i and 2i + 1. The array only grows: slots freed by removals hold a cleared node and
// are reused, so a steady number of entries causes no allocation after warm-up.
//
// Order of equal priorities: an equal priority counts as higher (IsHigher is "p1 <= p2"), so a new
// node passes every ancestor of equal priority, and a node sinks below an equal child. Entries of
// equal priority therefore come out in a fixed but not first-in-first-out order (A, B, C -> C, A, B);
// the timer heap depends on exactly this order.
//
// V is a pointer-like value type; V{} (nullptr) is "none". Not thread-safe: callers lock.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "BaseLib/Timer/HeapNode.h"
#include "BaseLib/Timer/KeyedPriorityQueueHeadChangedEventArgs.h"

namespace BaseLib {

template <class K, class V, class P>
class KeyedPriorityQueue {
public:
    using Node = HeapNode<K, V, P>;
    using EventArgs = KeyedPriorityQueueHeadChangedEventArgs<V>;
    using HeadChangedHandler = std::function<void(KeyedPriorityQueue& sender, const EventArgs& e)>;

    KeyedPriorityQueue() { heap.push_back(Node{}); }
    virtual ~KeyedPriorityQueue() = default;

    int Count() const { return size; }

    // Adds a node; a key already present may be added again.
    void Enqueue(K key, V value, P priority) {
        V oldHead = size > 0 ? heap[1].Value : V{};
        size += 1;
        std::size_t i = static_cast<std::size_t>(size);
        if (i == heap.size()) heap.push_back(placeHolder);
        while (i > 1 && IsHigher(priority, heap[i / 2].Priority)) {
            heap[i] = heap[i / 2];
            i /= 2;
        }
        heap[i] = Node(std::move(key), std::move(value), std::move(priority));
        V newHead = heap[1].Value;
        if (!(newHead == oldHead)) RaiseHeadChangedEvent(oldHead, newHead);
    }

    // Removes and returns the head's value; none when empty. The event's old head is always none.
    V Dequeue() {
        V result{};
        V newHead{};
        if (size >= 1) {
            result = RemoveHead();
            if (size >= 1) newHead = heap[1].Value;
        }
        RaiseHeadChangedEvent(V{}, newHead);
        return result;
    }

    // The head's value without removing it; none when empty.
    V Peek() const { return size >= 1 ? heap[1].Value : V{}; }

    // Removes the first node (lowest index) with this key and returns its value; none when absent.
    V Remove(const K& key) {
        if (size <= 0) return V{};
        V oldHead = heap[1].Value;
        for (int i = 1; i <= size; ++i) {
            if (!(heap[static_cast<std::size_t>(i)].Key == key)) continue;
            const std::size_t at = static_cast<std::size_t>(i);
            const std::size_t last = static_cast<std::size_t>(size);
            V result = heap[at].Value;
            std::swap(heap[at], heap[last]);
            heap[last] = placeHolder;
            size -= 1;
            if (at <= static_cast<std::size_t>(size)) {
                // The node moved in from the end may belong above its new place (it came from
                // another subtree); it is lifted only past strictly lower-ranked parents, so the
                // order of equal priorities is as if only the sift-down had run.
                if (Heapify(at) == at) SiftUpStrict(at);
            }
            V newHead = size >= 1 ? heap[1].Value : V{};
            if (!(oldHead == newHead)) RaiseHeadChangedEvent(oldHead, newHead);
            return result;
        }
        return V{};
    }

    // The first value, searching from the head down (node, then left subtree, then right subtree),
    // among nodes whose priority ranks at or above `priority` that `match` accepts; none if none.
    template <class Pred>
    V FindByPriority(const P& priority, Pred&& match) const {
        if (size < 1) return V{};
        return Search(1, priority, match);
    }

    // Keys and values of nodes 1..size in array order (not in priority order).
    std::vector<K> Keys() const {
        std::vector<K> out;
        out.reserve(static_cast<std::size_t>(size));
        for (int i = 1; i <= size; ++i) out.push_back(heap[static_cast<std::size_t>(i)].Key);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(static_cast<std::size_t>(size));
        for (int i = 1; i <= size; ++i) out.push_back(heap[static_cast<std::size_t>(i)].Value);
        return out;
    }

    // Back to the state of a new queue (raises no event).
    void Clear() {
        heap.clear();
        heap.push_back(Node{});
        size = 0;
    }

    // Head-changed event: handlers get the queue and the old and new head values. Returns a token.
    int AddFirstElementChanged(HeadChangedHandler handler) {
        const int token = nextHandlerToken++;
        handlers.push_back({token, std::move(handler)});
        return token;
    }
    void RemoveFirstElementChanged(int token) {
        for (std::size_t i = 0; i < handlers.size(); ++i)
            if (handlers[i].token == token) {
                handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
    }

protected:
    // A smaller priority ranks higher, and an equal priority counts as higher.
    virtual bool IsHigher(const P& p1, const P& p2) const { return !priorityComparer(p2, p1); }

private:
    struct HandlerEntry {
        int token;
        HeadChangedHandler fn;
    };

    V RemoveHead() {
        const std::size_t last = static_cast<std::size_t>(size);
        V result = heap[1].Value;
        heap[1] = heap[last];
        heap[last] = placeHolder;
        size -= 1;
        Heapify(1);
        return result;
    }

    // Sift down from i; returns the index where the node that was at i came to rest.
    std::size_t Heapify(std::size_t i) {
        const std::size_t n = static_cast<std::size_t>(size);
        for (;;) {
            const std::size_t l = 2 * i, r = 2 * i + 1;
            std::size_t highest = i;
            if (l <= n && IsHigher(heap[l].Priority, heap[i].Priority)) highest = l;
            if (r <= n && IsHigher(heap[r].Priority, heap[highest].Priority)) highest = r;
            if (highest == i) return i;
            std::swap(heap[i], heap[highest]);
            i = highest;
        }
    }

    void SiftUpStrict(std::size_t i) {
        while (i > 1 && priorityComparer(heap[i].Priority, heap[i / 2].Priority)) {
            std::swap(heap[i], heap[i / 2]);
            i /= 2;
        }
    }

    template <class Pred>
    V Search(std::size_t i, const P& priority, Pred& match) const {
        if (!IsHigher(heap[i].Priority, priority)) return V{};
        const V& value = heap[i].Value;
        if (match(value) && !(value == V{})) return value;
        const std::size_t n = static_cast<std::size_t>(size);
        const std::size_t l = 2 * i, r = 2 * i + 1;
        if (l <= n) {
            V found = Search(l, priority, match);
            if (!(found == V{})) return found;
        }
        if (r <= n) return Search(r, priority, match);
        return V{};
    }

    // Nothing is raised when the head did not change (identity) or when no handler is attached.
    void RaiseHeadChangedEvent(const V& oldHead, const V& newHead) {
        if (oldHead == newHead || handlers.empty()) return;
        const EventArgs e(oldHead, newHead);
        // A copy, so that handlers may add or remove handlers while they run.
        const std::vector<HandlerEntry> current = handlers;
        for (const HandlerEntry& h : current) h.fn(*this, e);
    }

    std::vector<Node> heap;
    const Node placeHolder{};
    std::less<P> priorityComparer{};
    int size = 0;
    std::vector<HandlerEntry> handlers;
    int nextHandlerToken = 1;
};

}  // namespace BaseLib
