/*
 * Keeps one process-wide failure state, which Report sets and ResetForTests clears.
 */
#include "BaseLib/Module/StartupFailure.h"

#include "BaseLib/UI/Loading.h"
#include "BaseLib/Utils/Logger.h"

namespace BaseLib {

void StartupFailure::SetHandler(Handler handler) { s_handler = std::move(handler); }

void StartupFailure::Report(const std::string& message) {
    Logger::LogError("StartupFailure => start-up cannot go on: " + message);
    if (s_failed) return;
    // Set before the view and the handler run, so a Report made from inside either is only logged.
    s_failed = true;
    s_message = message;
    Loading::ShowLoading(message, -2, true);
    if (Handler handler = s_handler) handler(message);  // a copy: the handler may replace itself
}

void StartupFailure::ResetForTests() {
    s_handler = nullptr;
    s_failed = false;
    s_message.clear();
}

}  // namespace BaseLib
