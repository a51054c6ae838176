// The progress of a background operation that completes on the main thread over later frames
// (scene loads). Shared: the caller may keep it as long as it likes.
#pragma once

#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
public:
    using Callback = std::function<void(AsyncOperation&)>;

    float Progress() const { return m_progress; }  // 0..1, 1 once done
    bool IsDone() const { return m_done; }
    bool Succeeded() const { return m_done && m_ok; }  // false while running or after a failure
    // Called once at completion, in the order added; at once if already done.
    void OnCompleted(Callback callback);

    // Driven by the engine.
    void SetProgress(float progress);
    void Complete(bool ok);

private:
    std::vector<Callback> m_callbacks;
    float m_progress = 0;
    bool m_done = false;
    bool m_ok = false;
};

}  // namespace engine
