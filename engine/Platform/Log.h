// The engine's log sink: three levels (plus error-like assert and exception types), callable from any
// thread. Listeners added with Subscribe are called on the logging thread; listeners added with
// SubscribeMainThread are called on the main thread only (messages from other threads wait in a queue
// that the frame loop drains once per frame).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

// "Error", "Assert", "Warning", "Log" or "Exception".
const char* LogTypeName(LogType type);

class Log {
public:
    using Listener = std::function<void(const std::string& text, const std::string& stackTrace, LogType type)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Exception(std::string_view text);
    static void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

    static int Subscribe(Listener listener);
    static int SubscribeMainThread(Listener listener);
    // Once it returns, the listener is never called again, from any thread: calls running on other
    // threads are waited for. A listener may unsubscribe itself (its running call then ends
    // normally); it must not unsubscribe another listener that may be running on another thread
    // and doing the same, as each would wait for the other.
    static void Unsubscribe(int token);

    // The thread that counts as the main thread (the first thread that logs, unless set).
    static void SetMainThread();
    static bool IsMainThread();
    // Delivers queued messages to the main-thread listeners; the frame loop calls it once per frame.
    static void DispatchMainThread();

    // Echo to standard error (on by default). Tests may switch it off to keep their output short.
    static void SetEcho(bool on);
    // The echo threshold: messages less severe than this are not echoed (Log by default).
    static void SetEchoLevel(LogType leastSevere);
};

}  // namespace engine
