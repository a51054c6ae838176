#include "BaseLib/Net/WebRequestExtensions.h"
#include "BaseLib/Utils/Logger.h"

#include "engine/Platform/Log.h"

namespace BaseLib {

namespace {
void LogError(std::string_view text) { Logger::LogError(text); }
}  // namespace

void WebRequestExtensions::SendWebRequest(const std::shared_ptr<WebRequest>& request, std::function<void()> onSuccess,
                                          std::function<void(const std::string& error)> onFailure, int timeout) {
    if (!request) {
        LogError("WebRequestExtensions.SendWebRequest() => no request");
        if (onFailure) onFailure("no request");
        return;
    }
    request->SetTimeout(timeout);
    WebRequest* raw = request.get();
    // The request object owns the completion: disposing it (or dropping the last reference) ends
    // the transfer without callbacks.
    bool sent = request->Send([raw, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
        // Copied: a handler may release the request.
        const std::string error = raw->Error();
        if (error.empty()) {
            if (onSuccess) onSuccess();
        } else if (onFailure) {
            onFailure(error);
        }
    });
    if (!sent) LogError("WebRequestExtensions.SendWebRequest() => the request was sent already");
}

}  // namespace BaseLib
