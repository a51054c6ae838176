// Callback-style sending of a WebRequest, used by the content download.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "BaseLib/Net/WebRequest.h"

namespace BaseLib {

class WebRequestExtensions {
public:
    // Sets the request's time-out in seconds (0: the client's download time-out; no request goes
    // without one), sends it, and when it has ended calls, on the main thread, `onSuccess` when
    // its error text is empty, else `onFailure` with that text. Either callback may be empty.
    static void SendWebRequest(const std::shared_ptr<WebRequest>& request, std::function<void()> onSuccess,
                               std::function<void(const std::string& error)> onFailure, int timeout);
};

}  // namespace BaseLib
