// The HTTP client of the engine, on libcurl. Requests run on one worker thread (a curl multi loop);
// their completions are queued and delivered on the main thread, by a frame hook in the Update
// phase or by DispatchCompletions. Certificates and host names are always verified; only https is
// allowed, except plain http to loopback hosts (tests and local play). Every request has a
// time-out, downloads also a low-speed limit, and every failure is logged with its error text
// (never with the server address; the server's own text escaped).
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Net/HttpCall.h"
#include "engine/Net/HttpRequest.h"
#include "engine/Net/HttpResponse.h"

namespace engine {

class HttpClient {
public:
    struct Settings {
        std::chrono::milliseconds requestTimeout{15000};   // posts and other plain requests
        std::chrono::milliseconds downloadTimeout{600000};  // requests marked as downloads
        // A download that moves fewer than lowSpeedLimit bytes a second for lowSpeedTime is cut off
        // (a server that trickles); 0 switches the limit off.
        uint64_t lowSpeedLimit = 1024;
        std::chrono::seconds lowSpeedTime{30};
        std::string caBundlePath;                        // trusted certificates; empty: the system's
        size_t maxBodyBytes = 64u * 1024u * 1024u;       // limit of a reply kept in memory
        long maxRedirects = 5;                           // redirects are followed to https only
    };
    // Runs on the main thread. The response may be moved from.
    using Callback = std::function<void(HttpResponse& response)>;

    static HttpClient& Instance();

    HttpClient();
    explicit HttpClient(Settings settings);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Settings apply to requests sent after the call.
    void SetSettings(const Settings& settings);
    Settings GetSettings() const;

    // Starts a request. `onDone` runs exactly once on the main thread (unless the call is
    // cancelled or the client shut down), also for a refused address, which fails without being
    // sent. Never runs `onDone` inside Send itself.
    std::shared_ptr<HttpCall> Send(HttpRequest request, Callback onDone);

    // Main thread: delivers the completions queued so far. Returns how many ran.
    size_t DispatchCompletions();
    // Main thread: waits up to `maxWait` for a completion, then delivers. For tests and tools.
    bool WaitAndDispatch(std::chrono::milliseconds maxWait);
    // Main thread: while a request is in flight, waits up to `maxWait` for its completion to be
    // queued, delivering nothing (the frame's dispatch delivers it). False when none is queued.
    bool WaitForCompletion(std::chrono::nanoseconds maxWait) const;
    // Requests sent and not yet delivered.
    size_t InFlight() const;
    // Stops the worker; requests in flight and completions not yet delivered are dropped without
    // callbacks. A later Send starts a new worker.
    void Shutdown();

    // https with a host, or http to a loopback host; `reason` says why not.
    static bool IsAllowedUrl(const std::string& url, std::string* reason = nullptr);
    // "localhost", 127.0.0.0/8 or ::1 (brackets allowed).
    static bool IsLoopbackHost(std::string_view host);
    // `reference` resolved against `base` as a relative reference (RFC 3986); nullopt when either
    // is unusable.
    static std::optional<std::string> ResolveUrl(const std::string& base, const std::string& reference);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_hookToken = 0;
};

}  // namespace engine
