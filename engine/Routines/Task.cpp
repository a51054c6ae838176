#include "engine/Support/ExceptionMessage.h"
#include "engine/Routines/Task.h"

#include <string>

#include "engine/Platform/Log.h"
#include "engine/Routines/Routines.h"

namespace engine::detail {

namespace {

std::string Message(const std::exception_ptr& e) { return ExceptionMessage(e); }

void InvokeCallback(std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        Log::Error("Exception in routine completion callback: " + Message(std::current_exception()));
    }
}

void LinkRoot(PromiseBase& p, RootList& l) {
    p.roots = &l;
    p.rootNext = nullptr;
    p.rootPrev = l.tail;
    if (l.tail) l.tail->rootNext = &p;
    else l.head = &p;
    l.tail = &p;
    ++l.count;
}

void UnlinkRoot(PromiseBase& p) {
    RootList* l = p.roots;
    if (!l) return;
    if (p.rootPrev) p.rootPrev->rootNext = p.rootNext;
    else l->head = p.rootNext;
    if (p.rootNext) p.rootNext->rootPrev = p.rootPrev;
    else l->tail = p.rootPrev;
    p.rootPrev = p.rootNext = nullptr;
    p.roots = nullptr;
    --l->count;
}

// The routine awaiting `p` will not be resumed by it.
void ClearAwait(PromiseBase& p) {
    if (p.awaitedBy) {
        p.awaitedBy->AwaitedGone();
        p.awaitedBy = nullptr;
    }
    p.continuation = {};
    p.parent = nullptr;
}

}  // namespace

PromiseBase::~PromiseBase() {
    if (roots) UnlinkRoot(*this);
    if (awaitedBy) awaitedBy->AwaitedGone();
}

bool ChainCancelled(const PromiseBase* p) noexcept {
    for (; p; p = p->parent)
        if (p->cancelled) return true;
    return false;
}

std::coroutine_handle<> FinishFrame(PromiseBase& p) noexcept {
    if (OnWorkerThread()) {
        PostFinal(p);  // completes on the main thread
        return {};
    }
    return CompleteOnMain(p);
}

std::coroutine_handle<> CompleteOnMain(PromiseBase& p) noexcept {
    p.done = true;
    p.hopActive = false;
    if (p.cancelled) return {};  // abandoned: silent, freed by whoever abandoned it
    if (p.detached) {
        if (p.exception) Log::Error("Unhandled exception in routine: " + Message(p.exception));
        std::function<void()> cb = std::move(p.onCompleted);
        p.onCompleted = nullptr;
        UnlinkRoot(p);
        p.detached = false;
        DeferDestroy(p.self);  // not from inside its own final suspension
        if (cb) InvokeCallback(cb);
        return {};
    }
    std::coroutine_handle<> cont = p.continuation;
    PromiseBase* parent = p.parent;
    if (p.onCompleted) {
        std::function<void()> cb = std::move(p.onCompleted);
        p.onCompleted = nullptr;
        p.inFinal = true;
        InvokeCallback(cb);
        p.inFinal = false;
        if (p.freeAfterFinal) {  // the callback dropped the task
            DeferDestroy(p.self);
            return {};
        }
    }
    if (cont && !ChainCancelled(parent)) return cont;
    return {};
}

void ReleaseFrame(PromiseBase& p) noexcept {
    if (OnWorkerThread()) {
        PostDestroy(p);  // the frame's state belongs to the main thread
        return;
    }
    if (p.done) {
        if (p.exception && !p.observed && !p.cancelled)
            Log::Error("Unobserved exception in routine: " + Message(p.exception));
        if (p.inFinal) {
            p.freeAfterFinal = true;
            return;
        }
        p.self.destroy();
        return;
    }
    AbandonFrame(p);
}

void AbandonFrame(PromiseBase& p) {
    UnlinkRoot(p);
    p.detached = false;
    if (p.hopActive) {
        // Running (or queued) on a worker: freed when it comes back to the main thread.
        p.orphaned = true;
        p.cancelled = true;
        p.cancelRequested.store(true, std::memory_order_release);
        ClearAwait(p);
        return;
    }
    if (ResumeDepth() > 0) {
        // A routine is on the stack (maybe this one): inert now, freed when the resumption returns.
        p.cancelled = true;
        ClearAwait(p);
        DeferDestroy(p.self);
        return;
    }
    p.self.destroy();
}

void FireFrame(PromiseBase* p, RootList* list) {
    if (!p) return;
    if (OnWorkerThread()) {
        // The frame's state belongs to the main thread. A scope may be gone by the time the main
        // thread looks, so only unscoped routines can be fired from here.
        if (list) {
            Log::Error("Fire into a cancellation scope from a worker thread is refused; the routine is abandoned");
            PostDestroy(*p);
        } else {
            PostToMainThread([p] { FireFrame(p, nullptr); });
        }
        return;
    }
    if (!list) list = &UnscopedRoots();
    if (p->done) {
        if (p->exception) Log::Error("Unhandled exception in routine: " + Message(p->exception));
        std::function<void()> cb = std::move(p->onCompleted);
        p->self.destroy();
        if (cb) InvokeCallback(cb);
        return;
    }
    if (list->cancelled) {
        AbandonFrame(*p);
        return;
    }
    p->detached = true;
    LinkRoot(*p, *list);
}

void CancelRootList(RootList& list) {
    list.cancelled = true;
    while (list.head) AbandonFrame(*list.head);
}

void SetOnCompleted(PromiseBase& p, std::function<void()> fn) {
    if (!p.done) {
        p.onCompleted = std::move(fn);
        return;
    }
    if (!p.cancelled && fn) InvokeCallback(fn);
}

void ThrowAwaitMisuse(bool empty) {
    if (empty) throw std::logic_error("awaiting an empty task");
    throw std::logic_error("a task can be awaited by one routine at a time");
}

}  // namespace engine::detail

namespace engine {

Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            co_await t;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace engine
