// Awaitable routines on C++20 coroutines.
//
// A function returning Task<T> is a routine. It starts EAGERLY: calling it runs its body at once,
// synchronously, up to its first suspension (or to its end); the caller then holds the Task.
//
// Ownership. A Task owns its coroutine frame and is move-only:
//   - `co_await task` suspends the awaiting routine until the task ends and yields its value (moved
//     out: the value is taken once); an exception that escaped the task is rethrown in the awaiter.
//   - Dropping a Task that has not finished ABANDONS the routine: its frame (and the frames of every
//     task it awaits) is destroyed without resuming, and every wait it was suspended in is dropped.
//     So an unawaited `Foo();` statement stops Foo at its first suspension (Task is [[nodiscard]]).
//   - To let a routine run on its own, hand it to Fire(task) (or to a CancellationScope, see
//     engine/Routines/CancellationScope.h). An exception escaping a fired routine is logged through
//     Log::Error ("Unhandled exception in routine: <message>"), never rethrown.
//   - A held task that ended with an exception nobody looked at (never awaited, Result() never
//     called) logs that exception through Log::Error when it is dropped.
// Frames are never destroyed while a routine is running on the stack: an abandon requested from
// inside a routine makes the abandoned routines inert at once (nothing of them resumes) and frees
// their frames as soon as the outermost resumption returns.
//
// Threads. Routines run on the main thread. SwitchToWorker() (engine/Routines/Routines.h) moves one onto a
// worker thread; from there every await (a wait, a task, a completion source) first returns to the
// main thread, and a task finishing on a worker completes (resumes its awaiter, runs its callback)
// on the main thread at the next Update phase. On a worker, a routine may await, drop a Task and
// Fire (unscoped); the other Task methods, scopes and the rest of the engine are main-thread only.
// A task started on a worker (called there) runs there until its first await.
// Inside a routine, ask whether it is on the main thread with Log::IsMainThread(), never by comparing
// std::this_thread::get_id(): the compiler may take the thread id as fixed for the whole routine and
// report, after a hop, the thread the routine ran on before it.
#pragma once

#include <atomic>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Support/SmallObjectPool.h"

namespace engine {

template <class T = void>
class Task;
class CancellationScope;

namespace detail {

struct PromiseBase;
class WaitNode;

// A list of fired routines (one per cancellation scope, plus the list of unscoped ones).
struct RootList {
    PromiseBase* head = nullptr;
    PromiseBase* tail = nullptr;
    size_t count = 0;
    bool cancelled = false;
    RootList* prevList = nullptr;  // registry of all lists, for Routines::Reset
    RootList* nextList = nullptr;
};

// The part of a routine's promise the machinery works with.
struct PromiseBase {
    PromiseBase() = default;
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;
    ~PromiseBase();

    // Every routine has a frame, and routines start and end in bursts (a wave of monsters): frames
    // come from the small-object pool (a large one from the heap). A routine may end on a worker
    // thread; the pool takes blocks back from any thread.
    static void* operator new(std::size_t size) { return SmallObjectPool::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { SmallObjectPool::Deallocate(p, size); }

    std::coroutine_handle<> self;          // this frame
    std::coroutine_handle<> continuation;  // the routine awaiting this one
    PromiseBase* parent = nullptr;         // its promise
    WaitNode* awaitedBy = nullptr;         // the awaiter through which it waits
    std::exception_ptr exception;
    std::function<void()> onCompleted;
    RootList* roots = nullptr;  // set while fired (owned by the list)
    PromiseBase* rootPrev = nullptr;
    PromiseBase* rootNext = nullptr;
    // Main-thread state (a worker never reads or writes these).
    bool done = false;
    bool detached = false;
    bool cancelled = false;   // abandoned; the frame waits to be freed, nothing of it resumes
    bool orphaned = false;    // abandoned while on a worker: freed when it comes back
    bool hopActive = false;   // this frame was sent to a worker and has not come back yet
    bool observed = false;
    bool inFinal = false;
    bool freeAfterFinal = false;
    std::atomic<bool> cancelRequested{false};  // read by the worker pool before it resumes
};

// Intrusive doubly linked list of waits.
struct WaitLink {
    WaitLink* prev = nullptr;
    WaitLink* next = nullptr;
};

class WaitHeap;

// One suspended await: lives inside the awaiting coroutine frame, so destroying the frame drops the
// wait. Registered with the scheduler, a completion source or a tween while the routine waits.
class WaitNode : public WaitLink {
public:
    enum class State : uint8_t { Idle, Posted, Listed, Heaped, Abandoned };

    WaitNode() = default;
    WaitNode(const WaitNode&) = delete;
    WaitNode& operator=(const WaitNode&) = delete;
    virtual ~WaitNode();

    // Main thread: puts the wait in place. Returns false when it is satisfied already (the routine
    // continues at once).
    virtual bool Arm() = 0;
    // The task this node awaits was destroyed before it finished (the awaiting routine stays
    // suspended until its own owner drops it).
    virtual void AwaitedGone() {}

    // The common await_suspend: records the routine and arms the wait (from a worker thread, the
    // arming is posted to the main thread). Returns false to continue without suspending.
    template <class P>
    bool Suspend(std::coroutine_handle<P> h) {
        return SuspendErased(h, h.promise());
    }
    bool SuspendErased(std::coroutine_handle<> h, PromiseBase& p);
    // Main thread: resumes the waiting routine (the node is already taken out of its container),
    // unless the wait was dropped by Routines::Reset or the routine was abandoned.
    void Fire();
    // Takes the node out of whatever container holds it.
    void Detach();

    std::coroutine_handle<> handle;
    PromiseBase* promise = nullptr;
    uint64_t epoch = 0;
    State state = State::Idle;
    // Scheduler data.
    double due = 0;
    uint64_t seq = 0;
    int64_t tick = 0;
    size_t heapIndex = 0;
    WaitHeap* heap = nullptr;
};

// Circular list with a sentinel; not movable.
class WaitList {
public:
    WaitList() { m_head.prev = m_head.next = &m_head; }
    WaitList(const WaitList&) = delete;
    WaitList& operator=(const WaitList&) = delete;
    ~WaitList() { Clear(); }
    bool Empty() const { return m_head.next == &m_head; }
    void PushBack(WaitNode* n) {
        n->prev = m_head.prev;
        n->next = &m_head;
        m_head.prev->next = n;
        m_head.prev = n;
        n->state = WaitNode::State::Listed;
    }
    WaitNode* PopFront() {
        if (Empty()) return nullptr;
        auto* n = static_cast<WaitNode*>(m_head.next);
        Unlink(n);
        n->state = WaitNode::State::Idle;
        return n;
    }
    // Moves every node of `other` to the end of this list (keeping their order).
    void TakeAll(WaitList& other) {
        if (other.Empty()) return;
        WaitLink* first = other.m_head.next;
        WaitLink* last = other.m_head.prev;
        other.m_head.prev = other.m_head.next = &other.m_head;
        first->prev = m_head.prev;
        last->next = &m_head;
        m_head.prev->next = first;
        m_head.prev = last;
    }
    // Moves every node of `other` to the front of this list (keeping their order).
    void TakeAllFront(WaitList& other) {
        if (other.Empty()) return;
        WaitLink* first = other.m_head.next;
        WaitLink* last = other.m_head.prev;
        other.m_head.prev = other.m_head.next = &other.m_head;
        last->next = m_head.next;
        first->prev = &m_head;
        m_head.next->prev = last;
        m_head.next = first;
    }
    // Unlinks every node, leaving them idle (they are never resumed through this list).
    void Clear() {
        while (PopFront()) {
        }
    }
    size_t Size() const {
        size_t n = 0;
        for (WaitLink* l = m_head.next; l != &m_head; l = l->next) ++n;
        return n;
    }
    static void Unlink(WaitLink* n) {
        n->prev->next = n->next;
        n->next->prev = n->prev;
        n->prev = n->next = nullptr;
    }

private:
    WaitLink m_head;
};

// Implemented in Task.cpp / Routines.cpp.
// True on a routine worker thread. Out of line and never inlined, so that each call reads the thread
// it runs on: inlined into a routine, the thread-local read could be kept across a hop.
bool OnWorkerThread() noexcept;
bool ChainCancelled(const PromiseBase* p) noexcept;
void ResumeGuarded(std::coroutine_handle<> h);
std::coroutine_handle<> FinishFrame(PromiseBase& p) noexcept;
void ReleaseFrame(PromiseBase& p) noexcept;
void FireFrame(PromiseBase* p, RootList* list);
void SetOnCompleted(PromiseBase& p, std::function<void()> fn);
[[noreturn]] void ThrowAwaitMisuse(bool empty);
// Machinery shared by Task.cpp and Routines.cpp.
std::coroutine_handle<> CompleteOnMain(PromiseBase& p) noexcept;
void AbandonFrame(PromiseBase& p);
int ResumeDepth();
void DeferDestroy(std::coroutine_handle<> h);
void PostFinal(PromiseBase& p);
void PostDestroy(PromiseBase& p);
RootList& UnscopedRoots();
void RegisterRootList(RootList& list);
void UnregisterRootList(RootList& list);
void CancelRootList(RootList& list);

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        std::coroutine_handle<> next = FinishFrame(h.promise());
        if (next) return next;
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct TaskPromise;

template <class T>
struct TaskPromiseValue : PromiseBase {
    std::optional<T> value;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};
template <>
struct TaskPromiseValue<void> : PromiseBase {
    void return_void() noexcept {}
};

template <class T>
struct TaskPromise : TaskPromiseValue<T> {
    Task<T> get_return_object() noexcept;
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { this->exception = std::current_exception(); }
};

// Awaiting a task: hooks the awaiting routine as the task's continuation.
template <class T>
class TaskAwaiter final : public WaitNode {
public:
    explicit TaskAwaiter(std::coroutine_handle<TaskPromise<T>> child) : m_child(child) {}
    ~TaskAwaiter() override {
        if (m_hooked && m_child) {
            auto& c = m_child.promise();
            if (c.awaitedBy == this) {
                c.awaitedBy = nullptr;
                c.continuation = {};
                c.parent = nullptr;
            }
        }
    }
    bool await_ready() const noexcept {
        if (OnWorkerThread()) return false;  // the task's state belongs to the main thread
        return !m_child || m_child.promise().done;
    }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        return Suspend(h);
    }
    T await_resume() {
        if (!m_child) ThrowAwaitMisuse(true);
        if (m_misuse) ThrowAwaitMisuse(false);
        auto& c = m_child.promise();
        if (c.awaitedBy == this) c.awaitedBy = nullptr;
        c.continuation = {};
        c.parent = nullptr;
        c.observed = true;
        if (c.exception) std::rethrow_exception(c.exception);
        if constexpr (!std::is_void_v<T>) return std::move(*c.value);
    }
    bool Arm() override {
        if (!m_child) return false;
        auto& c = m_child.promise();
        if (c.done) return false;
        if (c.continuation) {
            m_misuse = true;
            return false;
        }
        c.continuation = handle;
        c.parent = promise;
        c.awaitedBy = this;
        m_hooked = true;
        return true;
    }
    void AwaitedGone() override { m_child = {}; }

private:
    std::coroutine_handle<TaskPromise<T>> m_child;
    bool m_hooked = false;
    bool m_misuse = false;
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) noexcept : m_h(h) {}
    Task(Task&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Release();
            m_h = std::exchange(o.m_h, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    // Holds a routine (not moved from, not fired).
    bool IsValid() const noexcept { return static_cast<bool>(m_h); }
    // The routine has finished, with a value or an exception. Main thread.
    bool IsDone() const noexcept { return m_h && m_h.promise().done; }
    bool HasFailed() const noexcept { return IsDone() && m_h.promise().exception != nullptr; }
    // Calls `fn` on the main thread when the routine finishes (with a value or an exception); at
    // once if it has finished already. Survives Fire(); never called for an abandoned routine.
    void OnCompleted(std::function<void()> fn) {
        if (m_h) detail::SetOnCompleted(m_h.promise(), std::move(fn));
    }
    // The value of a finished task (rethrows its exception). Precondition: IsDone().
    std::add_lvalue_reference_t<T> Result() {
        if (!IsDone()) throw std::logic_error("Task::Result called before the task finished");
        auto& p = m_h.promise();
        p.observed = true;
        if (p.exception) std::rethrow_exception(p.exception);
        if constexpr (!std::is_void_v<T>) return *p.value;
    }

    detail::TaskAwaiter<T> operator co_await() const noexcept { return detail::TaskAwaiter<T>(m_h); }

    // Gives up ownership of the frame (for Fire).
    detail::PromiseBase* Detach() noexcept {
        if (!m_h) return nullptr;
        auto* p = &m_h.promise();
        m_h = {};
        return p;
    }

private:
    void Release() noexcept {
        if (m_h) detail::ReleaseFrame(std::exchange(m_h, {}).promise());
    }
    Handle m_h;
};

template <class T>
Task<T> detail::TaskPromise<T>::get_return_object() noexcept {
    auto h = std::coroutine_handle<TaskPromise<T>>::from_promise(*this);
    this->self = h;
    return Task<T>(h);
}

// Lets the routine run on its own (unscoped: it lives until it ends or Routines::Reset()).
template <class T>
void Fire(Task<T> task) {
    detail::FireFrame(task.Detach(), nullptr);
}

// Ends when every task has ended; rethrows the first exception (by position) after all ended.
Task<> WhenAll(std::vector<Task<>> tasks);

template <class T>
    requires(!std::is_void_v<T>)
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::exception_ptr first;
    std::vector<T> values;
    values.reserve(tasks.size());
    for (auto& t : tasks) {
        try {
            values.push_back(co_await t);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    co_return values;
}

// The variadic form for a few tasks of any value types (values are discarded).
template <class A, class B, class... Rest>
Task<> WhenAll(Task<A> a, Task<B> b, Task<Rest>... rest) {
    std::exception_ptr first;
    auto settle = [&first](auto& t) -> Task<> {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    };
    co_await settle(a);
    co_await settle(b);
    (co_await settle(rest), ...);
    if (first) std::rethrow_exception(first);
}

}  // namespace engine
