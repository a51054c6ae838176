#include "BaseLib/Timer/TimerHeap.h"

#include <limits>
#include <mutex>

#include "BaseLib/Timer/KeyedPriorityQueue.h"
#include "BaseLib/Utils/Logger.h"

namespace BaseLib {

namespace {

using TimerQueue = KeyedPriorityQueue<uint32_t, AbsTimerData*, uint64_t>;

// A record whose handler is running. Frames live on the stack of Tick and are linked, so a handler
// that ticks again nests correctly. `pending` says whether the record is (again) in the queue; a
// record that is not pending is released when the outermost frame running it ends.
struct RunFrame {
    AbsTimerData* p;
    bool pending;
    RunFrame* prev;
};

struct HeapState {
    uint32_t _nextTimerId = 0;
    uint32_t _unTick = 0;
    TimerQueue Queue;
    std::mutex QueueLock;
    bool _isPause = false;
    RunFrame* running = nullptr;

    bool IsRunning(const AbsTimerData* p) const {
        for (RunFrame* f = running; f; f = f->prev)
            if (f->p == p) return true;
        return false;
    }
    void SetPending(const AbsTimerData* p, bool pending) {
        for (RunFrame* f = running; f; f = f->prev)
            if (f->p == p) f->pending = pending;
    }
    // A record that left the queue for good: freed now, or when its running handler returns.
    void Release(AbsTimerData* p) {
        if (IsRunning(p))
            SetPending(p, false);
        else
            delete p;
    }

    ~HeapState() {
        for (AbsTimerData* p = Queue.Dequeue(); p; p = Queue.Dequeue()) delete p;
    }
};

HeapState& State() {
    static HeapState s;
    return s;
}

class FrameGuard {
public:
    FrameGuard(HeapState& s, AbsTimerData* p) : m_s(s), m_frame{p, false, s.running} { s.running = &m_frame; }
    ~FrameGuard() {
        m_s.running = m_frame.prev;
        if (!m_frame.pending && !m_s.IsRunning(m_frame.p)) delete m_frame.p;
    }
    FrameGuard(const FrameGuard&) = delete;
    FrameGuard& operator=(const FrameGuard&) = delete;

private:
    HeapState& m_s;
    RunFrame m_frame;
};

// deltaTime x 1000, truncated toward zero to whole milliseconds. Values that have no unsigned 32-bit
// form (negative, not a number) add nothing; a delta beyond the range adds the largest step.
uint32_t MillisecondsOf(float deltaTime) {
    const float ms = deltaTime * 1000.0f;
    if (!(ms >= 1.0f)) return 0;
    if (ms >= 4294967296.0f) return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(ms);
}

}  // namespace

void TimerHeap::Prepare(AbsTimerData& p, uint32_t start, int32_t interval) {
    HeapState& s = State();
    p.SetNInterval(interval);
    s._nextTimerId += 1;
    p.SetNTimerId(s._nextTimerId);
    const uint32_t due = start + s._unTick + 1u;  // modulo 2^32
    p.SetUnNextTick(static_cast<uint64_t>(due));
}

uint32_t TimerHeap::Add(std::unique_ptr<AbsTimerData> p, uint32_t start, int32_t interval) {
    Prepare(*p, start, interval);
    return Enqueue(std::move(p), false);
}

uint32_t TimerHeap::RefuseEmptyHandler() {
    Logger::LogMagenta("TimerHeap.AddTimer: empty handler, no timer added");
    return 0;
}

uint32_t TimerHeap::AddTimer(uint32_t start, int32_t interval, std::function<void()> handler) {
    if (!handler) return RefuseEmptyHandler();
    auto p = std::make_unique<TimerData<>>();
    p->SetHandler(std::move(handler));
    return Add(std::move(p), start, interval);
}

uint32_t TimerHeap::AddTimer(std::unique_ptr<AbsTimerData> p) {
    if (!p) {
        Logger::LogMagenta("TimerHeap.AddTimer: no timer record given");
        return 0;
    }
    return Enqueue(std::move(p), true);
}

uint32_t TimerHeap::Enqueue(std::unique_ptr<AbsTimerData> p, bool mayBePending) {
    HeapState& s = State();
    AbsTimerData* raw = p.get();
    const uint32_t id = raw->NTimerId();
    bool alreadyPending = false;
    {
        std::lock_guard lk(s.QueueLock);
        // A record given from outside may be in the queue already; it has one owner, so it is not
        // added twice. (A scan of the queue, only for this rarely used form.)
        alreadyPending = mayBePending && s.Queue.FindByPriority(std::numeric_limits<uint64_t>::max(),
                                                                [raw](AbsTimerData* v) { return v == raw; }) != nullptr;
        if (!alreadyPending) s.Queue.Enqueue(id, raw, raw->UnNextTick());
    }
    (void)p.release();  // owned by the queue (already, when it was pending)
    if (alreadyPending) {
        Logger::LogMagenta(fmt::format("TimerHeap.AddTimer: timer {} is already pending", id));
        return 0;
    }
    s.SetPending(raw, true);  // re-added from inside its own handler
    return id;
}

uint32_t TimerHeap::AddTimer(AbsTimerData* p) { return AddTimer(std::unique_ptr<AbsTimerData>(p)); }

void TimerHeap::DelTimer(uint32_t timerId) {
    HeapState& s = State();
    AbsTimerData* removed;
    {
        std::lock_guard lk(s.QueueLock);
        removed = s.Queue.Remove(timerId);
    }
    if (removed) s.Release(removed);
}

void TimerHeap::Pause(bool value) { State()._isPause = value; }

int TimerHeap::LiveTimerCount() {
    HeapState& s = State();
    std::lock_guard lk(s.QueueLock);
    return s.Queue.Count();
}

void TimerHeap::Tick(float deltaTime) {
    HeapState& s = State();
    if (s._isPause) return;
    s._unTick += MillisecondsOf(deltaTime);
    for (;;) {
        AbsTimerData* p;
        {
            std::lock_guard lk(s.QueueLock);
            if (s.Queue.Count() == 0) return;
            p = s.Queue.Peek();
            if (p->UnNextTick() > static_cast<uint64_t>(s._unTick)) return;
            s.Queue.Dequeue();
        }
        FrameGuard frame(s, p);
        if (p->NInterval() >= 1) {
            p->SetUnNextTick(p->UnNextTick() + static_cast<uint64_t>(p->NInterval()));
            {
                std::lock_guard lk(s.QueueLock);
                s.Queue.Enqueue(p->NTimerId(), p, p->UnNextTick());
            }
            s.SetPending(p, true);
        }
        p->DoAction();
    }
}

void TimerHeap::Reset() {
    HeapState& s = State();
    s._nextTimerId = 0;
    s._unTick = 0;
    for (;;) {
        AbsTimerData* p;
        {
            std::lock_guard lk(s.QueueLock);
            if (s.Queue.Count() == 0) return;
            p = s.Queue.Dequeue();
        }
        s.Release(p);
    }
}

}  // namespace BaseLib
