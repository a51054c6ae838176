// One HTTP request as handed to HttpClient.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Reply headers by name as the server sent it; repeated headers are joined with ", ".
using HttpHeaders = std::map<std::string, std::string>;

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    // Absolute address: https, or plain http to a loopback host only (tests and local play).
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent with POST
    // A download takes the client's download time-out instead of the request time-out.
    bool download = false;
    // When set, the reply body is streamed to this file (written beside it first and moved into
    // place once the request has succeeded, so a failed download leaves an existing file alone);
    // missing folders are created. Otherwise the body is kept in memory.
    std::string downloadPath;
    // When not 0, the body must be exactly this many bytes: a reply that announces or sends more
    // is cut off, and one that ends short fails (a download file is then not moved into place).
    uint64_t expectedBytes = 0;
    // 0: the client's time-out setting for the kind of request. Every request has a time-out.
    std::chrono::milliseconds timeout{0};
    // The name the log gives the request (never the server address); method and path by default.
    std::string logLabel;
};

}  // namespace engine
