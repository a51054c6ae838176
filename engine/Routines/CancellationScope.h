// The owner's handle on the routines it starts.
//
// A view, a battle run or any other owner holds one CancellationScope and starts its routines in
// it (scope.Run(task) or Fire(scope, task)). Cancel(), or the end of the scope's life, abandons
// every routine still running under it:
//   - none of them resumes again, from any wait (delay, frame, predicate, completion source, tween,
//     worker hop) and from any task it awaits; the tasks they await are abandoned with them;
//   - their frames are freed at once, or, when Cancel is called from inside a routine (also from
//     inside one of the cancelled routines), as soon as the outermost resumption returns; a
//     cancelled routine that keeps running until then (the one that called Cancel) never resumes
//     from its next await;
//   - a routine on a worker thread at that moment finishes its current stretch of plain code there
//     and is freed when it returns to the main thread (a queued hop does not run at all);
//   - their completion callbacks are not called and their exceptions are not logged.
// A cancelled scope stays cancelled: routines started in it later are abandoned at once (after
// their synchronous start). Renew() cancels what runs and makes the scope usable again.
// Main thread only.
#pragma once

#include <cstddef>

#include "engine/Routines/Task.h"

namespace engine {

class CancellationScope {
public:
    CancellationScope();
    ~CancellationScope();  // cancels
    CancellationScope(const CancellationScope&) = delete;
    CancellationScope& operator=(const CancellationScope&) = delete;

    void Cancel();
    bool IsCancelled() const { return m_list.cancelled; }
    void Renew();
    // Routines started in this scope that have not ended.
    size_t Count() const { return m_list.count; }

    template <class T>
    void Run(Task<T> task) {
        detail::FireFrame(task.Detach(), &m_list);
    }

private:
    detail::RootList m_list;
};

template <class T>
void Fire(CancellationScope& scope, Task<T> task) {
    scope.Run(std::move(task));
}

}  // namespace engine
