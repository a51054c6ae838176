/*
 * Schedules suspended routines on the main thread and runs their worker stretches on a small
 * thread pool. A wait arms itself into a per-phase list, a time heap or the polling list;
 * RunPhase, hooked into the frame loop, takes due waits out and fires them, which resumes their
 * routines. Work coming back from a worker passes through a mutex-guarded queue that the Update
 * phase drains. Frames given up while routines are on the stack stay in a reap list until depth is
 * 0. Reset raises the epoch, which makes earlier waits stale.
 */
#include "engine/Routines/Routines.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Platform/Log.h"
#include "engine/Core/Time.h"

namespace engine {
namespace detail {

namespace {

// A coroutine can suspend on one thread and resume on another; an inlined read could reuse the
// first thread's address of this variable, so the accessor is kept out of line.
thread_local bool t_isWorker = false;  // read through OnWorkerThread() only

// Slack in seconds for RunHeap, so that rounding does not cost a wait a whole frame: one due at
// 1.000005 fires at now = 1.0.
constexpr double kDueEpsilon = 1e-5;
constexpr int kWorkerThreads = 2;

}  // namespace

// Binary min-heap of waits ordered by (due, seq); nodes know their index so that a dropped wait
// leaves in O(log n).
class WaitHeap {
public:
    bool Empty() const { return m_items.empty(); }
    size_t Size() const { return m_items.size(); }
    WaitNode* Top() const { return m_items.front(); }
    void Push(WaitNode* n) {
        n->heap = this;
        n->state = WaitNode::State::Heaped;
        n->heapIndex = m_items.size();
        m_items.push_back(n);
        SiftUp(n->heapIndex);
    }
    WaitNode* Pop() {
        WaitNode* n = m_items.front();
        Remove(n);
        return n;
    }
    void Remove(WaitNode* n) {
        size_t i = n->heapIndex;
        size_t last = m_items.size() - 1;
        if (i != last) {
            m_items[i] = m_items[last];
            m_items[i]->heapIndex = i;
        }
        m_items.pop_back();
        // The moved item may come from another branch, so it can belong above or below the hole;
        // at most one of the two sifts moves anything. When n was the last item, i equals the new
        // size and both are skipped.
        if (i < m_items.size()) {
            SiftUp(i);
            SiftDown(i);
        }
        n->heap = nullptr;
        n->state = WaitNode::State::Idle;
    }
    void Clear() {
        for (WaitNode* n : m_items) {
            n->heap = nullptr;
            n->state = WaitNode::State::Idle;
        }
        m_items.clear();
    }

private:
    // seq breaks ties, so delays due at the same time fire in the order they were armed.
    static bool Less(const WaitNode* a, const WaitNode* b) {
        return a->due < b->due || (a->due == b->due && a->seq < b->seq);
    }
    void Swap(size_t a, size_t b) {
        std::swap(m_items[a], m_items[b]);
        m_items[a]->heapIndex = a;
        m_items[b]->heapIndex = b;
    }
    void SiftUp(size_t i) {
        while (i > 0) {
            size_t parent = (i - 1) / 2;
            if (!Less(m_items[i], m_items[parent])) break;
            Swap(i, parent);
            i = parent;
        }
    }
    void SiftDown(size_t i) {
        for (;;) {
            size_t l = 2 * i + 1, r = l + 1, m = i;
            if (l < m_items.size() && Less(m_items[l], m_items[m])) m = l;
            if (r < m_items.size() && Less(m_items[r], m_items[m])) m = r;
            if (m == i) break;
            Swap(i, m);
            i = m;
        }
    }
    std::vector<WaitNode*> m_items;
};

namespace {

// Work handed from a worker thread to the main thread.
struct Posted {
    enum class Kind { Node, Final, Destroy, Returned, Call } kind;
    WaitNode* node = nullptr;
    PromiseBase* promise = nullptr;
    std::function<void()> call;
    uint64_t ticket = 0;  // order of posting
};

struct Scheduler {
    int depth = 0;  // resumptions (and scheduler callbacks) on the stack
    // Raised by Reset; Fire drops a node stamped with an older value without resuming it.
    uint64_t epoch = 1;
    uint64_t seq = 0;
    int64_t stepCount = 0;
    bool inStepHook = false;
    int64_t lastEndOfFrame = -1;
    bool hooks = false;
    WaitList frameWaits[kFramePhaseCount];
    WaitList untilWaits;
    WaitHeap scaled, unscaled, stash;
    std::vector<std::coroutine_handle<>> reap;
    RootList unscoped;
    RootList* lists = nullptr;  // registry of root lists
    std::mutex queueMutex;
    std::deque<Posted> queue;
    uint64_t nextTicket = 0;  // under queueMutex

    Scheduler() { lists = &unscoped; }
};

// Never destroyed: frames still suspended at exit stay reachable, and nothing runs during the
// destruction of statics.
Scheduler& S() {
    static Scheduler* s = new Scheduler();
    return *s;
}

// The ticket is given under the same lock as the push, so the queue stays in ticket order, which
// DrainMainQueue needs to stop at its bound.
void PostToMain(Posted item) {
    Scheduler& s = S();
    std::lock_guard lk(s.queueMutex);
    item.ticket = s.nextTicket++;
    s.queue.push_back(std::move(item));
}

class WorkerPool {
public:
    static WorkerPool& Get() {
        static WorkerPool pool;
        return pool;
    }
    void Push(std::coroutine_handle<> h, PromiseBase* p) {
        std::lock_guard lk(m_mutex);
        // Threads start with the first job, so a program that never hops has none.
        if (m_threads.empty()) {
            for (int i = 0; i < kWorkerThreads; ++i) m_threads.emplace_back([this] { Run(); });
        }
        m_jobs.push_back({h, p});
        ++m_inFlight;
        m_cv.notify_one();
    }
    void WaitIdle() {
        std::unique_lock lk(m_mutex);
        m_idle.wait(lk, [this] { return m_inFlight == 0; });
    }
    ~WorkerPool() {
        {
            std::lock_guard lk(m_mutex);
            m_stop = true;
        }
        m_cv.notify_all();
        for (auto& t : m_threads) t.join();
    }

private:
    struct Job {
        std::coroutine_handle<> handle;
        PromiseBase* promise;
    };
    void Run() {
        t_isWorker = true;
        for (;;) {
            Job job;
            {
                std::unique_lock lk(m_mutex);
                m_cv.wait(lk, [this] { return m_stop || !m_jobs.empty(); });
                // The queue can be empty here only when m_stop is set, so jobs still queued at
                // shutdown run before the threads end.
                if (m_jobs.empty()) return;
                job = m_jobs.front();
                m_jobs.pop_front();
            }
            // Cancelled while queued: the routine does not run here, but the main thread must
            // still learn that the hop has ended, so that it can free an orphaned frame.
            if (job.promise->cancelRequested.load(std::memory_order_acquire)) {
                PostToMain({Posted::Kind::Returned, nullptr, job.promise, {}});
            } else {
                // From here on the frame may already be back on the main thread: do not touch it.
                job.handle.resume();
            }
            // Counted down only after the job has run or been posted back, so once WaitIdle
            // returns, whatever the job posted is already in the main queue.
            std::lock_guard lk(m_mutex);
            if (--m_inFlight == 0) m_idle.notify_all();
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_cv, m_idle;
    std::deque<Job> m_jobs;
    std::vector<std::thread> m_threads;
    int m_inFlight = 0;
    bool m_stop = false;
};

void RunPhase(FramePhase phase);

void EnsureHooks() {
    Scheduler& s = S();
    if (s.hooks) return;
    s.hooks = true;
    for (int i = 0; i < kFramePhaseCount; ++i) {
        auto phase = static_cast<FramePhase>(i);
        AddFrameHook(phase, [phase] { RunPhase(phase); });
    }
}

// Frees frames whose destruction was asked for while routines ran.
void ReapNow() {
    Scheduler& s = S();
    // A destructor run by destroy() may add more frames, so the handle is popped first and the
    // vector is looked at afresh on each turn.
    while (s.depth == 0 && !s.reap.empty()) {
        auto h = s.reap.back();
        s.reap.pop_back();
        h.destroy();
    }
}

void DestroyNow(PromiseBase& p) {
    p.self.destroy();
}

// Fires the waits whose tick has come. The list is emptied into a snapshot first, so a wait armed
// by a resumed routine lands in the live list and is not visited in this pass. Those not yet due
// are collected in keep and returned at the end.
void RunTicks(WaitList& list, int64_t current) {
    if (list.Empty()) return;
    Scheduler& s = S();
    WaitList snapshot, keep;
    snapshot.TakeAll(list);
    uint64_t epoch = s.epoch;
    while (WaitNode* n = snapshot.PopFront()) {
        if (n->tick > current) {
            keep.PushBack(n);
            continue;
        }
        n->Fire();
        // A changed epoch means that Reset ran during Fire; what is left is stale and must not
        // return to the list.
        if (s.epoch != epoch) return;
    }
    list.TakeAllFront(keep);
}

void RunHeap(WaitHeap& heap, double now) {
    Scheduler& s = S();
    int64_t frame = Time::FrameCount();
    uint64_t epoch = s.epoch;
    while (!heap.Empty()) {
        WaitNode* n = heap.Top();
        if (n->due > now + kDueEpsilon) break;
        heap.Pop();
        // A Delay(0) armed in frame 10 has tick 10 and is held until frame 11. It goes to the
        // stash because, pushed straight back, it would be the top again and the loop would not
        // end.
        if (n->tick >= frame) {
            s.stash.Push(n);  // awaited this frame: not before the next one
            continue;
        }
        n->Fire();
        if (s.epoch != epoch) break;
    }
    while (!s.stash.Empty()) heap.Push(s.stash.Pop());
}

void PollUntil() {
    Scheduler& s = S();
    if (s.untilWaits.Empty()) return;
    WaitList snapshot, keep;
    snapshot.TakeAll(s.untilWaits);
    uint64_t epoch = s.epoch;
    while (WaitNode* n = snapshot.PopFront()) {
        if (ChainCancelled(n->promise)) {
            keep.PushBack(n);  // freed soon; never polled again
            continue;
        }
        ++s.depth;  // the predicate must not free frames under our feet
        bool done = static_cast<UntilWait*>(n)->Poll();
        --s.depth;
        if (done) {
            n->Fire();
            if (s.epoch != epoch) return;
        } else {
            keep.PushBack(n);
        }
    }
    s.untilWaits.TakeAllFront(keep);
    ReapNow();
}

// Runs on the main thread with depth raised by DrainMainQueue, so ReapNow frees nothing until the
// item is finished. An orphaned promise was given up during its hop and could not be freed then;
// its frame ends here instead of resuming.
void ProcessPosted(Posted& item) {
    Scheduler& s = S();
    switch (item.kind) {
        case Posted::Kind::Node: {
            WaitNode* n = item.node;
            n->state = WaitNode::State::Idle;
            PromiseBase* p = n->promise;
            p->hopActive = false;
            if (p->orphaned) {
                DestroyNow(*p);
                break;
            }
            n->epoch = s.epoch;
            if (ChainCancelled(p)) {
                n->state = WaitNode::State::Abandoned;
                break;
            }
            // Arm() answers false when there is nothing left to wait for, such as a source
            // completed in the meantime; the routine then continues at once.
            if (!n->Arm()) ResumeGuarded(n->handle);
            break;
        }
        case Posted::Kind::Final: {
            PromiseBase* p = item.promise;
            p->hopActive = false;
            if (p->orphaned) {
                DestroyNow(*p);
                break;
            }
            if (auto next = CompleteOnMain(*p)) ResumeGuarded(next);
            break;
        }
        case Posted::Kind::Destroy: ReleaseFrame(*item.promise); break;
        case Posted::Kind::Returned: {
            PromiseBase* p = item.promise;
            p->hopActive = false;
            if (p->orphaned) DestroyNow(*p);
            break;
        }
        case Posted::Kind::Call:
            // An exception is logged and swallowed, so it cannot break off the drain and leave
            // depth raised.
            try {
                item.call();
            } catch (const std::exception& e) {
                Log::Error(std::string("Exception in main-thread call: ") + e.what());
            } catch (...) {
                Log::Error("Exception in main-thread call: unknown exception");
            }
            break;
    }
}

// Takes only what was posted before the drain began: a routine that hops to a worker and back while
// the drain runs resumes in the next pass, as a main-thread return always does, however fast the
// worker is.
void DrainMainQueue() {
    Scheduler& s = S();
    uint64_t end;
    {
        std::lock_guard lk(s.queueMutex);
        end = s.nextTicket;
    }
    for (;;) {
        Posted item;
        {
            std::lock_guard lk(s.queueMutex);
            if (s.queue.empty() || s.queue.front().ticket >= end) return;
            item = std::move(s.queue.front());
            s.queue.pop_front();
        }
        // The lock is released before the item runs, because the item may post again and the mutex
        // is not recursive.
        ++s.depth;
        ProcessPosted(item);
        --s.depth;
        ReapNow();
    }
}

void RunPhase(FramePhase phase) {
    Scheduler& s = S();
    int64_t frame = Time::FrameCount();
    switch (phase) {
        case FramePhase::PhysicsStep:
            // Counted before the waits run, so a step wait armed by a routine resumed here gets
            // stepCount + 1 and fires in the next step.
            ++s.stepCount;
            s.inStepHook = true;
            RunTicks(s.frameWaits[static_cast<int>(phase)], s.stepCount);
            s.inStepHook = false;
            break;
        case FramePhase::Update:
            DrainMainQueue();
            RunTicks(s.frameWaits[static_cast<int>(phase)], frame);
            RunHeap(s.scaled, Time::TimeSinceStart());
            RunHeap(s.unscaled, Time::UnscaledTime());
            PollUntil();
            break;
        case FramePhase::EndOfFrame:
            // Set before the waits run, so an EndOfFrame() awaited by a routine resumed here
            // targets the next frame instead of this one again.
            s.lastEndOfFrame = frame;
            RunTicks(s.frameWaits[static_cast<int>(phase)], frame);
            break;
        default: RunTicks(s.frameWaits[static_cast<int>(phase)], frame); break;
    }
}

}  // namespace

// ---- shared with Task.cpp ----

[[gnu::noinline]] bool OnWorkerThread() noexcept { return t_isWorker; }

int ResumeDepth() { return S().depth; }

// Freed by the next ReapNow at depth 0 (never from inside the frame's own suspension).
void DeferDestroy(std::coroutine_handle<> h) { S().reap.push_back(h); }

void PostFinal(PromiseBase& p) { PostToMain({Posted::Kind::Final, nullptr, &p, {}}); }
void PostDestroy(PromiseBase& p) { PostToMain({Posted::Kind::Destroy, nullptr, &p, {}}); }

// Resumptions nest, and only the outermost brings depth back to 0 and lets ReapNow free frames.
// Without the count, a frame could be destroyed while its own code is still on the stack.
void ResumeGuarded(std::coroutine_handle<> h) {
    Scheduler& s = S();
    ++s.depth;
    h.resume();
    --s.depth;
    ReapNow();
}

RootList& UnscopedRoots() { return S().unscoped; }

void RegisterRootList(RootList& list) {
    Scheduler& s = S();
    list.prevList = nullptr;
    list.nextList = s.lists;
    if (s.lists) s.lists->prevList = &list;
    s.lists = &list;
}

void UnregisterRootList(RootList& list) {
    Scheduler& s = S();
    // A list without a predecessor is either the head or not registered; checking for the head
    // makes a second call change nothing.
    if (list.prevList) list.prevList->nextList = list.nextList;
    else if (s.lists == &list) s.lists = list.nextList;
    if (list.nextList) list.nextList->prevList = list.prevList;
    list.prevList = list.nextList = nullptr;
}

void PostToMainThread(std::function<void()> fn) {
    PostToMain({Posted::Kind::Call, nullptr, nullptr, std::move(fn)});
}

// ---- WaitNode ----

WaitNode::~WaitNode() {
    // A node can be destroyed with its frame while still queued; detaching it keeps the container
    // from holding a dangling pointer.
    if (state == State::Listed || state == State::Heaped || state == State::Posted) Detach();
}

bool WaitNode::SuspendErased(std::coroutine_handle<> h, PromiseBase& p) {
    handle = h;
    promise = &p;
    if (OnWorkerThread()) {
        state = State::Posted;
        PostToMain({Posted::Kind::Node, this, &p, {}});  // the frame belongs to the main thread now
        return true;
    }
    epoch = S().epoch;
    if (ChainCancelled(&p)) {
        state = State::Abandoned;  // a cancelled routine never resumes
        return true;
    }
    return Arm();
}

// Resumes the routine unless the wait is stale or cancelled. The caller must already have taken
// the node out of its container, because state is overwritten here without unlinking.
void WaitNode::Fire() {
    Scheduler& s = S();
    if (epoch != s.epoch) {
        state = State::Idle;
        return;
    }
    if (ChainCancelled(promise)) {
        state = State::Abandoned;
        return;
    }
    state = State::Idle;
    // Comes last because the resumed routine can run on and destroy this node, so no member may be
    // touched afterwards.
    ResumeGuarded(handle);
}

void WaitNode::Detach() {
    switch (state) {
        case State::Listed: WaitList::Unlink(this); break;
        case State::Heaped: heap->Remove(this); break;
        case State::Posted: {
            // Posted means that the main thread has not processed the item yet; erasing it under
            // the lock keeps the drain from reaching a destroyed node.
            Scheduler& s = S();
            std::lock_guard lk(s.queueMutex);
            for (auto it = s.queue.begin(); it != s.queue.end(); ++it)
                if (it->kind == Posted::Kind::Node && it->node == this) {
                    s.queue.erase(it);
                    break;
                }
            break;
        }
        default: break;
    }
    state = State::Idle;
}

// ---- waits ----

bool FrameWait::Arm() {
    EnsureHooks();
    Scheduler& s = S();
    int64_t frame = Time::FrameCount();
    // tick is the first counter value at which RunTicks may fire the wait: the step count for
    // PhysicsStep, the frame number otherwise. With stepCount 4, a wait armed between steps gets
    // 5; one armed inside the next step, before the hook has counted it, gets 6.
    if (m_endOfFrame) {
        tick = s.lastEndOfFrame == frame ? frame + 1 : frame;
    } else if (m_phase == FramePhase::PhysicsStep) {
        // Inside a step but before our hook ran, the current step is not counted yet.
        tick = s.stepCount + 1 + ((Time::InPhysicsStep() && !s.inStepHook) ? 1 : 0);
    } else {
        tick = frame + 1;
    }
    seq = ++s.seq;
    s.frameWaits[static_cast<int>(m_endOfFrame ? FramePhase::EndOfFrame : m_phase)].PushBack(this);
    return true;
}

bool DelayWait::Arm() {
    EnsureHooks();
    Scheduler& s = S();
    double seconds = m_seconds > 0 ? m_seconds : 0;  // also NaN -> 0
    double now = m_unscaled ? Time::UnscaledTime() : Time::TimeSinceStart();
    due = now + seconds;
    // The arming frame, not a target as in FrameWait; RunHeap holds the wait back until a later
    // frame.
    tick = Time::FrameCount();
    seq = ++s.seq;
    (m_unscaled ? s.unscaled : s.scaled).Push(this);
    return true;
}

bool UntilWait::await_ready() {
    if (OnWorkerThread()) return false;
    m_polled = true;
    return Poll();
}

bool UntilWait::Poll() {
    if (!m_predicate) return true;
    try {
        return m_predicate();
    } catch (...) {
        // An exception ends the wait just as true does; await_resume then rethrows it inside the
        // routine rather than in the scheduler's loop.
        m_error = std::current_exception();
        return true;
    }
}

void UntilWait::await_resume() {
    if (m_error) std::rethrow_exception(m_error);
}

bool UntilWait::Arm() {
    if (!m_polled) {  // armed from a worker: look once now
        m_polled = true;
        if (Poll()) return false;
    }
    EnsureHooks();
    Scheduler& s = S();
    seq = ++s.seq;
    s.untilWaits.PushBack(this);
    return true;
}

bool HopToWorker(std::coroutine_handle<> h, PromiseBase& p) {
    if (ChainCancelled(&p)) return true;  // stays suspended until freed
    EnsureHooks();
    // Set before the push, since a worker may resume the frame as soon as the job is queued. The
    // main thread clears it when the frame comes back.
    p.hopActive = true;
    WorkerPool::Get().Push(h, &p);
    return true;
}

}  // namespace detail

// ---- public ----

detail::FrameWait NextFrame(FramePhase phase) { return detail::FrameWait(phase, false); }
// The flag lets the wait end in the current frame; NextFrame with the same phase waits for the
// following one.
detail::FrameWait EndOfFrame() { return detail::FrameWait(FramePhase::EndOfFrame, true); }
detail::DelayWait Delay(float seconds) { return detail::DelayWait(seconds, false); }
// The double divisor keeps the fraction: 1500 ms gives 1.5 s, not 1.
detail::DelayWait DelayMs(int milliseconds) { return detail::DelayWait(milliseconds / 1000.0, false); }
detail::DelayWait DelayUnscaled(float seconds) { return detail::DelayWait(seconds, true); }
detail::UntilWait WaitUntil(std::function<bool()> predicate) { return detail::UntilWait(std::move(predicate)); }
detail::WorkerHop SwitchToWorker() { return {}; }
detail::MainThreadWait SwitchToMainThread() { return {}; }

// Abandons the fired routines and empties the scheduler. The workers must be idle first, so that
// no frame is running elsewhere when it is given up; the queue is emptied next, which clears
// hopActive on returned frames; only then are the containers cleared and the roots abandoned.
void Routines::Reset() {
    using namespace detail;
    Scheduler& s = S();
    if (s.depth > 0) {
        Log::Error("Routines::Reset called from inside a routine; ignored");
        return;
    }
    WorkerPool::Get().WaitIdle();
    // Routines back from workers: free the abandoned ones, drop the others' waits.
    for (;;) {
        Posted item;
        {
            std::lock_guard lk(s.queueMutex);
            if (s.queue.empty()) break;
            item = std::move(s.queue.front());
            s.queue.pop_front();
        }
        // A Call item carries neither pointer, so p is null here and must not be used until that
        // kind has been skipped.
        PromiseBase* p = item.kind == Posted::Kind::Node ? item.node->promise : item.promise;
        if (item.kind == Posted::Kind::Node) item.node->state = WaitNode::State::Idle;
        if (item.kind == Posted::Kind::Call) continue;
        if (item.kind == Posted::Kind::Destroy) {
            ReleaseFrame(*p);
            continue;
        }
        p->hopActive = false;
        if (p->orphaned) DestroyNow(*p);
    }
    ++s.epoch;  // waits held elsewhere (completion sources, tweens) are stale from now on
    for (auto& l : s.frameWaits) l.Clear();
    s.untilWaits.Clear();
    s.scaled.Clear();
    s.unscaled.Clear();
    s.stash.Clear();
    for (RootList* l = s.lists; l; l = l->nextList) {
        // Reads head afresh each time and ends only because AbandonFrame takes the frame off the
        // list.
        while (l->head) {
            AbandonFrame(*l->head);
        }
    }
    ReapNow();
    s.stepCount = 0;
    s.inStepHook = false;
    s.lastEndOfFrame = -1;
}

void Routines::WaitForWorkers() { detail::WorkerPool::Get().WaitIdle(); }

// Waits held by completion sources or still in the posted queue are not counted.
size_t Routines::PendingWaitCount() {
    auto& s = detail::S();
    size_t n = s.untilWaits.Size() + s.scaled.Size() + s.unscaled.Size();
    for (auto& l : s.frameWaits) n += l.Size();
    return n;
}

// Adds up the unscoped routines and those of each registered scope, since both kinds of list are
// in the registry.
size_t Routines::FiredCount() {
    size_t n = 0;
    for (detail::RootList* l = detail::S().lists; l; l = l->nextList) n += l->count;
    return n;
}

int Routines::WorkerThreadCount() { return detail::kWorkerThreads; }

}  // namespace engine

namespace engine::detail {
void LogSourceCompletedTwice() { Log::Error("CompletionSource completed twice; the second result is ignored"); }
}  // namespace engine::detail
