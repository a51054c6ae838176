/*
 * Tracks progress and runs callbacks once, at completion.
 */
#include "engine/Core/AsyncOperation.h"

#include "engine/Math/Math.h"

namespace engine {

void AsyncOperation::OnCompleted(Callback callback) {
    if (!callback) return;
    if (m_done) {
        callback(*this);
        return;
    }
    m_callbacks.push_back(std::move(callback));
}

void AsyncOperation::SetProgress(float progress) {
    if (!m_done) m_progress = math::Clamp01(progress);
}

void AsyncOperation::Complete(bool ok) {
    if (m_done) return;
    m_done = true;
    m_ok = ok;
    m_progress = 1;
    // m_done is already set, so a callback added from inside a callback runs at once and does not
    // grow the list being walked.
    auto callbacks = std::move(m_callbacks);
    m_callbacks.clear();
    for (auto& cb : callbacks) cb(*this);
}

}  // namespace engine
