// A start-up that cannot go on: content it needs is missing or damaged (the built-in content
// folder, a package, a table). Whoever finds such a fault reports it here instead of carrying on
// as if all were well.
//
// Report logs the message as an error, shows it on the loading view (the text line, no bar) and
// passes it to the handler that the application installed: the headless client ends its run with
// a failure exit code; without a handler the view simply stays up with the message. The first
// report is the one shown and handed on; later ones are only logged. The message is shown as
// given: callers build it from their own texts and escape what they took from files.
//
// Main thread only.
#pragma once

#include <functional>
#include <string>

namespace BaseLib {

class StartupFailure {
public:
    using Handler = std::function<void(const std::string& message)>;

    static void SetHandler(Handler handler);
    static void Report(const std::string& message);
    static bool HasFailed() { return s_failed; }
    // The first message reported; empty while none was.
    static const std::string& Message() { return s_message; }
    static void ResetForTests();

private:
    static inline Handler s_handler;
    static inline bool s_failed = false;
    static inline std::string s_message;
};

}  // namespace BaseLib
