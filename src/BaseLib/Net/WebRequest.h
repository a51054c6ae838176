// A GET request for content downloads, run by engine::HttpClient: the body is kept in memory or
// streamed to a file, with progress readable while it runs. Completion is seen on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Net/HttpCall.h"
#include "engine/Net/HttpRequest.h"

namespace BaseLib {

class WebRequest {
public:
    static std::shared_ptr<WebRequest> Get(std::string url);

    explicit WebRequest(std::string url);
    ~WebRequest();  // disposes
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Url() const { return m_url; }
    // Streams the body to `path` (replaced only when the request succeeds) instead of memory.
    void SetDownloadPath(std::string path) { m_downloadPath = std::move(path); }
    const std::string& DownloadPath() const { return m_downloadPath; }
    // When not 0, the body must be exactly this many bytes, else the request fails.
    void SetExpectedSize(uint64_t bytes) { m_expectedSize = bytes; }
    // Seconds; 0: the client's download time-out setting.
    void SetTimeout(int seconds) { m_timeout = seconds < 0 ? 0 : seconds; }
    int Timeout() const { return m_timeout; }

    // Starts the request once; `onDone` runs on the main thread when it has ended, unless the
    // request is disposed first. False when it was sent already.
    bool Send(std::function<void()> onDone);
    bool IsDone() const { return m_done; }
    // Reply status; 0 when no reply arrived.
    int64_t ResponseCode() const { return m_responseCode; }
    // Empty on success, else the error text.
    const std::string& Error() const { return m_error; }
    const std::vector<uint8_t>& Data() const { return m_data; }
    const engine::HttpHeaders& ResponseHeaders() const { return m_headers; }
    // 0 to 1 (0 while the size is unknown, 1 once done).
    float DownloadProgress() const;
    uint64_t DownloadedBytes() const;
    // Abandons the request if it runs; no callback after this.
    void Dispose();

private:
    std::string m_url;
    std::string m_downloadPath;
    int m_timeout = 0;
    uint64_t m_expectedSize = 0;
    bool m_sent = false;
    bool m_done = false;
    int64_t m_responseCode = 0;
    std::string m_error;
    std::vector<uint8_t> m_data;
    engine::HttpHeaders m_headers;
    std::shared_ptr<engine::HttpCall> m_call;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace BaseLib
