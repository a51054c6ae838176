/*
 * Hands callbacks from posting threads to the dispatching thread through a deque guarded by one
 * mutex. The lock covers the queue alone and is released before a callback runs, so a callback may
 * call back into the queue.
 */
#include "engine/Net/CompletionQueue.h"

namespace engine {

void CompletionQueue::Post(std::function<void()> fn) {
    // Calling an empty std::function throws, so it is kept out of the queue.
    if (!fn) return;
    {
        std::lock_guard lk(m_mutex);
        m_queue.push_back(std::move(fn));
    }
    m_posted.notify_all();
}

size_t CompletionQueue::Dispatch() {
    size_t budget;
    {
        std::lock_guard lk(m_mutex);
        // Fixing the count up front keeps a callback that posts again from holding Dispatch in an
        // endless loop.
        budget = m_queue.size();
    }
    size_t ran = 0;
    while (ran < budget) {
        std::function<void()> fn;
        {
            std::lock_guard lk(m_mutex);
            if (m_queue.empty()) break;  // cleared meanwhile
            fn = std::move(m_queue.front());
            m_queue.pop_front();
        }
        fn();
        ++ran;
    }
    return ran;
}

bool CompletionQueue::WaitAndDispatch(std::chrono::milliseconds maxWait) {
    if (!WaitForPosted(maxWait)) return false;
    // Still false if the queue was cleared between the wait and the dispatch.
    return Dispatch() > 0;
}

void CompletionQueue::Clear() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lk(m_mutex);
        dropped.swap(m_queue);
    }
    // `dropped` is destroyed outside the lock: captured objects may post again when they go.
}

size_t CompletionQueue::Size() const {
    std::lock_guard lk(m_mutex);
    return m_queue.size();
}

}  // namespace engine
