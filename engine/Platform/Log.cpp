#include "engine/Platform/Log.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

// One listener. Deliveries register the thread they run on while they call it, so that
// Unsubscribe can wait for calls running on other threads to end: once it returns, the listener
// is never called again (a call from the unsubscribing thread itself, further up its own stack,
// is not waited for: it would wait for itself).
struct Entry {
    int token;
    Log::Listener fn;
    bool mainThread;
    std::mutex mu;
    std::condition_variable idle;
    bool active = true;
    std::vector<std::thread::id> calling;  // threads inside fn now

    Entry(int t, Log::Listener f, bool main) : token(t), fn(std::move(f)), mainThread(main) {}

    void Call(const std::string& text, const std::string& stack, LogType type) {
        const std::thread::id self = std::this_thread::get_id();
        {
            std::lock_guard lk(mu);
            if (!active) return;
            calling.push_back(self);
        }
        struct Leave {
            Entry& e;
            std::thread::id self;
            ~Leave() {
                std::lock_guard lk(e.mu);
                e.calling.erase(std::find(e.calling.begin(), e.calling.end(), self));
                e.idle.notify_all();
            }
        } leave{*this, self};
        fn(text, stack, type);
    }

    void Deactivate() {
        const std::thread::id self = std::this_thread::get_id();
        std::unique_lock lk(mu);
        active = false;
        idle.wait(lk, [&] { return std::all_of(calling.begin(), calling.end(), [&](auto id) { return id == self; }); });
    }
};

struct Queued {
    std::string text, stack;
    LogType type;
};

struct Sink {
    std::recursive_mutex mu;  // listeners may log
    std::vector<std::shared_ptr<Entry>> listeners;
    int nextToken = 1;
    std::mutex qmu;
    std::deque<Queued> queue;
    std::thread::id mainId;
    bool mainSet = false;
    std::atomic<bool> echo{true};
    std::atomic<int> echoLevel{static_cast<int>(LogType::Log)};
};

Sink& S() {
    static Sink s;
    return s;
}

// Out of line and never inlined: the C library declares the thread id constant, so a read inlined
// into a routine could be kept across a hop to another thread.
[[gnu::noinline]] std::thread::id ThisThread() { return std::this_thread::get_id(); }

int Severity(LogType t) {
    switch (t) {
        case LogType::Error:
        case LogType::Assert:
        case LogType::Exception: return 0;
        case LogType::Warning: return 1;
        case LogType::Log: return 2;
    }
    return 2;
}

void Deliver(const std::string& text, const std::string& stack, LogType type, bool mainThread) {
    Sink& s = S();
    std::vector<std::shared_ptr<Entry>> entries;
    {
        std::lock_guard lk(s.mu);
        for (auto& e : s.listeners)
            if (e->mainThread == mainThread) entries.push_back(e);
    }
    // Called outside the sink's lock: a listener may log, subscribe or unsubscribe.
    for (auto& e : entries) e->Call(text, stack, type);
}

}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view text) { Write(LogType::Log, text); }
void Log::Warning(std::string_view text) { Write(LogType::Warning, text); }
void Log::Error(std::string_view text) { Write(LogType::Error, text); }
void Log::Exception(std::string_view text) { Write(LogType::Exception, text); }

void Log::Write(LogType type, std::string_view text, std::string_view stackTrace) {
    Sink& s = S();
    std::string t(text), st(stackTrace);
    if (s.echo.load() && Severity(type) <= Severity(static_cast<LogType>(s.echoLevel.load()))) {
        std::fprintf(stderr, "[%s] %s\n", LogTypeName(type), t.c_str());
    }
    Deliver(t, st, type, false);
    if (IsMainThread()) {
        DispatchMainThread();
        Deliver(t, st, type, true);
    } else {
        std::lock_guard lk(s.qmu);
        s.queue.push_back({std::move(t), std::move(st), type});
    }
}

int Log::Subscribe(Listener listener) {
    std::lock_guard lk(S().mu);
    int t = S().nextToken++;
    S().listeners.push_back(std::make_shared<Entry>(t, std::move(listener), false));
    return t;
}

int Log::SubscribeMainThread(Listener listener) {
    std::lock_guard lk(S().mu);
    int t = S().nextToken++;
    S().listeners.push_back(std::make_shared<Entry>(t, std::move(listener), true));
    return t;
}

void Log::Unsubscribe(int token) {
    std::shared_ptr<Entry> gone;
    {
        std::lock_guard lk(S().mu);
        auto& l = S().listeners;
        auto it = std::find_if(l.begin(), l.end(), [&](const auto& e) { return e->token == token; });
        if (it == l.end()) return;
        gone = std::move(*it);
        l.erase(it);
    }
    // Outside the sink's lock: a call running elsewhere may log while it ends.
    gone->Deactivate();
}

void Log::SetMainThread() {
    std::lock_guard lk(S().mu);
    S().mainId = ThisThread();
    S().mainSet = true;
}

bool Log::IsMainThread() {
    Sink& s = S();
    std::lock_guard lk(s.mu);
    if (!s.mainSet) {
        s.mainId = ThisThread();
        s.mainSet = true;
    }
    return s.mainId == ThisThread();
}

void Log::DispatchMainThread() {
    Sink& s = S();
    for (;;) {
        Queued q;
        {
            std::lock_guard lk(s.qmu);
            if (s.queue.empty()) return;
            q = std::move(s.queue.front());
            s.queue.pop_front();
        }
        Deliver(q.text, q.stack, q.type, true);
    }
}

void Log::SetEcho(bool on) { S().echo = on; }
void Log::SetEchoLevel(LogType leastSevere) { S().echoLevel = static_cast<int>(leastSevere); }

}  // namespace engine
