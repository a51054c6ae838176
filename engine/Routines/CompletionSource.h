// A value (or an error) that arrives later, awaited by any number of routines.
//
// Copies share one source. SetResult / SetException complete it once: the routines waiting resume
// at once, inside that call, in the order they began waiting; a routine awaiting a completed source
// continues at once. Each waiter receives a copy of the value; an exception is rethrown in each.
// Completing a completed source again: SetResult / SetException log an error and change nothing,
// TrySetResult / TrySetException answer false. Abandoned routines are dropped from the waiters.
// Main thread; called on a worker thread, completion is posted to the main thread (next Update
// phase) and the Try forms answer true.
#pragma once

#include <memory>
#include <optional>
#include <type_traits>

#include "engine/Routines/Routines.h"

namespace engine {

namespace detail {

struct NoValue {};

template <class T>
struct SourceState {
    bool completed = false;
    std::optional<T> value;
    std::exception_ptr error;
    WaitList waiters;
};
template <>
struct SourceState<void> {
    bool completed = false;
    std::exception_ptr error;
    WaitList waiters;
};

void LogSourceCompletedTwice();

template <class T>
class SourceAwaiter final : public WaitNode {
public:
    explicit SourceAwaiter(std::shared_ptr<SourceState<T>> state) : m_state(std::move(state)) {}
    bool await_ready() const noexcept { return !OnWorkerThread() && m_state->completed; }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return Suspend(h);
    }
    T await_resume() const {
        if (m_state->error) std::rethrow_exception(m_state->error);
        if constexpr (!std::is_void_v<T>) return *m_state->value;
    }
    bool Arm() override {
        if (m_state->completed) return false;
        m_state->waiters.PushBack(this);
        return true;
    }

private:
    std::shared_ptr<SourceState<T>> m_state;
};

}  // namespace detail

template <class T = void>
class CompletionSource {
public:
    using State = detail::SourceState<T>;
    using ValueType = std::conditional_t<std::is_void_v<T>, detail::NoValue, T>;

    CompletionSource() : m_state(std::make_shared<State>()) {}

    void SetResult(ValueType value)
        requires(!std::is_void_v<T>)
    {
        if (!TrySetResult(std::move(value))) detail::LogSourceCompletedTwice();
    }
    void SetResult()
        requires std::is_void_v<T>
    {
        if (!TrySetResult()) detail::LogSourceCompletedTwice();
    }
    bool TrySetResult(ValueType value)
        requires(!std::is_void_v<T>)
    {
        return Complete([v = std::move(value)](State& s) mutable { s.value.emplace(std::move(v)); });
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        return Complete([](State&) {});
    }
    void SetException(std::exception_ptr error) {
        if (!TrySetException(std::move(error))) detail::LogSourceCompletedTwice();
    }
    bool TrySetException(std::exception_ptr error) {
        return Complete([e = std::move(error)](State& s) { s.error = e; });
    }

    bool IsCompleted() const { return m_state->completed; }
    // A task that ends with the source (a routine of its own; awaiting the source is cheaper).
    engine::Task<T> Task() const { return AwaitState(m_state); }
    detail::SourceAwaiter<T> operator co_await() const { return detail::SourceAwaiter<T>(m_state); }

private:
    static engine::Task<T> AwaitState(std::shared_ptr<State> state) {
        if constexpr (std::is_void_v<T>) {
            co_await detail::SourceAwaiter<T>(state);
        } else {
            co_return co_await detail::SourceAwaiter<T>(state);
        }
    }

    template <class F>
    bool Complete(F&& set) {
        if (detail::OnWorkerThread()) {
            detail::PostToMainThread([state = m_state, set = std::forward<F>(set)]() mutable {
                if (state->completed) {
                    detail::LogSourceCompletedTwice();
                    return;
                }
                CompleteOnMain(state, set);
            });
            return true;
        }
        if (m_state->completed) return false;
        CompleteOnMain(m_state, set);
        return true;
    }

    template <class F>
    static void CompleteOnMain(std::shared_ptr<State> state, F& set) {
        set(*state);
        state->completed = true;
        while (detail::WaitNode* n = state->waiters.PopFront()) n->Fire();
    }

    std::shared_ptr<State> m_state;
};

}  // namespace engine
