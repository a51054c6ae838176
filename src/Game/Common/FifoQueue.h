// A first-in first-out queue on one vector, for the free lists of the battle's pools: records and
// damage reports are taken and given back every step, and neither Push nor Pop may allocate once
// the vector has its room (a double-ended queue allocates a block whenever it moves on by one).
// The taken front is reclaimed when it is the larger part, without giving the room back.
// Main thread only, like the pools.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Game {

template <class T>
class FifoQueue {
public:
    bool Empty() const { return m_head == m_items.size(); }
    size_t Size() const { return m_items.size() - m_head; }
    // The oldest element; only when not Empty.
    T& Front() { return m_items[m_head]; }
    void Push(T item) {
        if (m_head > 0 && m_head * 2 >= m_items.size()) {
            m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(m_head));
            m_head = 0;
        }
        m_items.push_back(std::move(item));
    }
    // Takes the oldest element out; only when not Empty.
    T Pop() {
        T item = std::move(m_items[m_head++]);
        if (m_head == m_items.size()) Clear();
        return item;
    }
    void Clear() {
        m_items.clear();
        m_head = 0;
    }

private:
    std::vector<T> m_items;  // the queue is [m_head, end), oldest first
    size_t m_head = 0;
};

}  // namespace Game
