/*
 * Keeps the game server's address and signing key and turns a JSON text into one signed POST.
 * Setters check a value before storing it in one shared state, which is read afresh for every
 * request, so a change applies from the next post on. Post only wraps PostWithWebRequest and
 * converts its reply bytes to text; the engine's client does the transfer and hands back the
 * response.
 */
#include "BaseLib/Net/HttpRequestHelper.h"
#include "BaseLib/Utils/Logger.h"

#include <utility>

#include "BaseLib/Net/MD5Util.h"
#include "engine/Platform/Log.h"
#include "engine/Net/HttpClient.h"
#include "engine/Net/Utf8.h"

// Build settings; the real values are given to the build, these are development stand-ins.
#ifndef LB_GAME_SERVER_HOST
#define LB_GAME_SERVER_HOST "game.lanebattle.example"
#endif
#ifndef LB_HTTP_SIGNING_KEY
#define LB_HTTP_SIGNING_KEY "00000000000000000000000000000000"
#endif

namespace BaseLib {

namespace {

void LogError(std::string_view text) { Logger::LogError(text); }

struct State {
    std::optional<std::string> serverUrl;
    std::string defaultUrl = "https://" LB_GAME_SERVER_HOST ":8795/";
    std::string signingKey = LB_HTTP_SIGNING_KEY;
};

// Built on first use, so a setter called while other static objects are being constructed still
// finds the defaults in place.
State& S() {
    static State s;
    return s;
}

bool CheckServerUrl(const std::string& url, const char* what) {
    std::string reason;
    if (engine::HttpClient::IsAllowedUrl(url, &reason)) return true;
    LogError(std::string("HttpRequestHelper.") + what + "() => address refused: " + reason);
    return false;
}

}  // namespace

bool HttpRequestHelper::SetServerUrl(const std::string& url) {
    if (!CheckServerUrl(url, "SetServerUrl")) return false;
    S().serverUrl = url;
    return true;
}

std::string HttpRequestHelper::GetHost() { return S().serverUrl ? *S().serverUrl : S().defaultUrl; }

std::string HttpRequestHelper::GetGateHost() { return S().defaultUrl; }

bool HttpRequestHelper::SetDefaultServerUrl(const std::string& url) {
    if (!CheckServerUrl(url, "SetDefaultServerUrl")) return false;
    // While serverUrl is set, GetHost keeps returning that one; the new default then shows only
    // through GetGateHost.
    S().defaultUrl = url;
    return true;
}

bool HttpRequestHelper::IsSigningKey(const std::string& key) {
    if (key.size() != 32) return false;
    // Upper-case digits are refused because the key is hashed as text: "AB" and "ab" would give
    // different signatures.
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool HttpRequestHelper::SetSigningKey(const std::string& key) {
    if (!IsSigningKey(key)) {
        LogError("HttpRequestHelper.SetSigningKey() => refused: the key must be 32 lower-case hexadecimal characters");
        return false;
    }
    S().signingKey = key;
    return true;
}

std::string HttpRequestHelper::Signature(std::string_view json) {
    std::string text;
    text.reserve(S().signingKey.size() + json.size());
    text += S().signingKey;
    text += json;
    return MD5Util::MD5(text);
}

void HttpRequestHelper::PostWithWebRequest(const std::string& path, const std::string& json, BytesCallback callback) {
    engine::HttpRequest request;
    request.method = "POST";
    request.logLabel = "HttpRequestHelper.PostWithWebRequest " + path;
    // A relative path replaces what follows the last slash of the base: with a base ending in
    // ":8795/api", "login" gives ":8795/login", so a base path needs its closing slash.
    std::optional<std::string> url = engine::HttpClient::ResolveUrl(GetHost(), path);
    // An unusable address still goes through the client, which fails it with a callback.
    request.url = url ? *url : std::string();
    // The signature covers these exact bytes, so body and header must come from the same string;
    // even an added space changes the digest.
    request.body = json;
    request.headers = {{"Content-Type", "application/json"}, {"md5", Signature(json)}};
    engine::HttpClient::Instance().Send(std::move(request), [callback = std::move(callback)](engine::HttpResponse& r) {
        // The request is sent even without a callback; calling an empty std::function would throw.
        if (!callback) return;
        if (r.Succeeded())
            callback(r.status, std::optional<engine::HttpHeaders>(std::move(r.headers)),
                     std::optional<std::vector<uint8_t>>(std::move(r.body)));
        else
            callback(-1, std::nullopt, std::nullopt);
    });
}

void HttpRequestHelper::Post(const std::string& path, const std::string& json, TextCallback callback) {
    PostWithWebRequest(path, json,
                       [callback = std::move(callback)](int64_t status, const std::optional<engine::HttpHeaders>& headers,
                                                        const std::optional<std::vector<uint8_t>>& body) {
                           if (!callback) return;
                           std::optional<std::string> text;
                           // A successful reply with zero bytes gives nullopt rather than an empty
                           // text, the same body a failure gives; the status tells them apart.
                           if (body && !body->empty()) {
                               text.emplace(body->begin(), body->end());
                               engine::Utf8::MakeValid(*text);
                           }
                           callback(status, headers, text);
                       });
}

void HttpRequestHelper::Get(const std::string&, const std::map<std::string, std::string>&,
                            std::function<void(const std::string&)>) {}

void HttpRequestHelper::ResetSettings() { S() = State{}; }

}  // namespace BaseLib
