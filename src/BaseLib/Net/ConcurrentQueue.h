// A thread-safe FIFO queue: any thread enqueues and dequeues, one operation at a time.
#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

namespace BaseLib {

template <class T>
class ConcurrentQueue {
public:
    void Enqueue(T value) {
        std::lock_guard lk(m_mutex);
        m_items.push_back(std::move(value));
    }
    bool TryDequeue(T& out) {
        std::lock_guard lk(m_mutex);
        if (m_items.empty()) return false;
        out = std::move(m_items.front());
        m_items.pop_front();
        return true;
    }
    void Clear() {
        std::deque<T> dropped;
        std::lock_guard lk(m_mutex);
        dropped.swap(m_items);
    }
    size_t Count() const {
        std::lock_guard lk(m_mutex);
        return m_items.size();
    }

private:
    mutable std::mutex m_mutex;
    std::deque<T> m_items;
};

}  // namespace BaseLib
