// The client of the game server: JSON posts signed with the "md5" header (the MD5 of the shared
// signing key directly followed by the body), over engine::HttpClient. Callbacks run once, on the
// main thread; every failure (no connection, time-out, an error status, a refused or unusable
// address) reaches the caller as status -1 with no headers and no body, and is logged with its
// error text. The signing key and the server address are settings and are never logged.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Net/HttpRequest.h"

namespace BaseLib {

class HttpRequestHelper {
public:
    using BytesCallback = std::function<void(int64_t statusCode, const std::optional<engine::HttpHeaders>& headers,
                                             const std::optional<std::vector<uint8_t>>& body)>;
    using TextCallback = std::function<void(int64_t statusCode, const std::optional<engine::HttpHeaders>& headers,
                                            const std::optional<std::string>& body)>;

    // Sets `serverUrl`. Refused (false, logged, the previous value kept) unless the address is
    // https, or http to a loopback host.
    static bool SetServerUrl(const std::string& url);
    // `serverUrl` when set, else the default server base address.
    static std::string GetHost();
    // The default server base address: https on port 8795 with the root path "/"; the host is a
    // build setting (LB_GAME_SERVER_HOST).
    static std::string GetGateHost();
    // Replaces the default server base address (a setting); same check as SetServerUrl.
    static bool SetDefaultServerUrl(const std::string& url);

    // The signing key shared with the game server: 32 lower-case hexadecimal characters; a build
    // setting (LB_HTTP_SIGNING_KEY) by default. Anything else is refused (false, logged without it).
    static bool SetSigningKey(const std::string& key);
    // Whether `key` has the form of a signing key (32 lower-case hexadecimal characters).
    static bool IsSigningKey(const std::string& key);
    // MD5 of the signing key directly followed by `json`, as sent in the "md5" header.
    static std::string Signature(std::string_view json);

    // Posts `json` to `path` resolved against GetHost() (RFC 3986 relative reference), with
    // content type "application/json" and the "md5" header. On success: callback(status, all reply
    // headers, reply body bytes); on any failure: callback(-1, nullopt, nullopt).
    static void PostWithWebRequest(const std::string& path, const std::string& json, BytesCallback callback);
    // The same request; the body is passed as UTF-8 text, nullopt when the reply has no body.
    static void Post(const std::string& path, const std::string& json, TextCallback callback);
    // Part of the interface, not built: sends nothing and never calls back.
    static void Get(const std::string& path, const std::map<std::string, std::string>& queryParams,
                    std::function<void(const std::string&)> callback);

    // Back to the built-in settings with no `serverUrl` (tests).
    static void ResetSettings();
};

}  // namespace BaseLib
