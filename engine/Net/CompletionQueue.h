// A queue of callbacks filled from any thread and run on the main thread: worker threads post
// their results here, the frame loop (or a test) drains it.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

class CompletionQueue {
public:
    // Any thread.
    void Post(std::function<void()> fn);
    // Main thread: runs, in posting order, the callbacks queued when the call began (callbacks posted
    // while it runs wait for the next call). Returns how many ran.
    size_t Dispatch();
    // Main thread: waits until at least one callback is queued or `maxWait` has passed, then
    // dispatches. Returns whether anything ran. For tests and tools that have no frame loop.
    bool WaitAndDispatch(std::chrono::milliseconds maxWait);
    // Any thread but the posters': waits until at least one callback is queued or `maxWait` has
    // passed, running nothing. Returns whether one is queued.
    template <class Rep, class Period>
    bool WaitForPosted(std::chrono::duration<Rep, Period> maxWait) const {
        std::unique_lock lk(m_mutex);
        return m_posted.wait_for(lk, maxWait, [this] { return !m_queue.empty(); });
    }
    // Drops everything queued without running it.
    void Clear();
    size_t Size() const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_posted;
    std::deque<std::function<void()>> m_queue;
};

}  // namespace engine
