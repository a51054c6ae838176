// The caller's handle of one request in flight: progress, completion and cancellation. Written by
// the client's worker, read from any thread.
#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

class HttpCall {
public:
    // After Cancel the request is abandoned and its callback never runs.
    void Cancel() { m_cancelled.store(true); }
    bool IsCancelled() const { return m_cancelled.load(); }
    // True once the callback is about to run (main thread).
    bool IsDone() const { return m_done.load(); }
    uint64_t DownloadedBytes() const { return m_received.load(); }
    // Expected body size; 0 while the server has not told it.
    uint64_t ExpectedBytes() const { return m_expected.load(); }
    // 0 to 1: received / expected, 0 while the size is unknown, 1 once done.
    float DownloadProgress() const {
        if (m_done.load()) return 1.0f;
        uint64_t total = m_expected.load();
        if (total == 0) return 0.0f;
        double p = static_cast<double>(m_received.load()) / static_cast<double>(total);
        return p > 1.0 ? 1.0f : static_cast<float>(p);
    }

private:
    friend class HttpClient;
    void SetProgress(uint64_t received, uint64_t expected) {
        m_received.store(received);
        m_expected.store(expected);
    }
    void MarkDone() { m_done.store(true); }

    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_done{false};
    std::atomic<uint64_t> m_received{0};
    std::atomic<uint64_t> m_expected{0};
};

}  // namespace engine
