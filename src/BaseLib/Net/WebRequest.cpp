/*
 * Wraps one engine HTTP call as a single-use GET. Send copies the settings into the call, so the
 * setters must run before it, and the completion copies the results back before the caller's
 * callback runs. Dispose cancels a running call and releases m_alive, which the completion holds
 * only weakly.
 */
#include "BaseLib/Net/WebRequest.h"

#include <chrono>

#include "engine/Net/HttpClient.h"

namespace BaseLib {

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) { return std::make_shared<WebRequest>(std::move(url)); }

WebRequest::WebRequest(std::string url) : m_url(std::move(url)) {}

WebRequest::~WebRequest() { Dispose(); }

bool WebRequest::Send(std::function<void()> onDone) {
    if (m_sent) return false;
    m_sent = true;
    engine::HttpRequest request;
    request.method = "GET";
    request.url = m_url;
    request.download = true;
    request.downloadPath = m_downloadPath;
    request.timeout = std::chrono::seconds(m_timeout);
    request.expectedBytes = m_expectedSize;
    std::weak_ptr<bool> alive = m_alive;
    m_call = engine::HttpClient::Instance().Send(
        std::move(request), [this, alive, onDone = std::move(onDone)](engine::HttpResponse& r) {
            // Tested before `this` is touched, because the request may have been destroyed by now.
            if (alive.expired()) return;
            m_done = true;
            m_responseCode = r.status;
            m_error = r.error;
            m_data = std::move(r.body);
            m_headers = std::move(r.headers);
            if (onDone) onDone();
        });
    return true;
}

float WebRequest::DownloadProgress() const {
    // Also 1 after a failure; Error() tells the difference.
    if (m_done) return 1.0f;
    return m_call ? m_call->DownloadProgress() : 0.0f;
}

uint64_t WebRequest::DownloadedBytes() const { return m_call ? m_call->DownloadedBytes() : 0; }

void WebRequest::Dispose() {
    if (m_call && !m_done) m_call->Cancel();
    m_alive.reset();
}

}  // namespace BaseLib
