#include "engine/Platform/Log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

namespace {

struct Entry {
    int token;
    Log::Listener fn;
    bool mainThread;
};

struct Queued {
    std::string text, stack;
    LogType type;
};

struct Sink {
    std::recursive_mutex mu;  // listeners may log
    std::vector<Entry> listeners;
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
    std::vector<Log::Listener> fns;
    {
        std::lock_guard lk(s.mu);
        for (auto& e : s.listeners)
            if (e.mainThread == mainThread) fns.push_back(e.fn);
    }
    for (auto& f : fns) f(text, stack, type);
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
    S().listeners.push_back({t, std::move(listener), false});
    return t;
}

int Log::SubscribeMainThread(Listener listener) {
    std::lock_guard lk(S().mu);
    int t = S().nextToken++;
    S().listeners.push_back({t, std::move(listener), true});
    return t;
}

void Log::Unsubscribe(int token) {
    std::lock_guard lk(S().mu);
    auto& l = S().listeners;
    for (size_t i = 0; i < l.size(); ++i)
        if (l[i].token == token) {
            l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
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
