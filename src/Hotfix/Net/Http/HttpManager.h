// The game-server client of the models: posts a request record through the start-up library's HTTP
// client (signed, see BaseLib::HttpRequestHelper), reads the reply envelope, and keeps the server
// clock that every readable reply carries; every daily limit of the game runs on that clock.
//
// What callers rely on:
// - Post returns at once; callbacks run later, once, on the main thread.
// - The callback runs only for a readable reply whose status is exactly "ok".
// - Without a failure handler: a request that failed, or whose reply is empty or unreadable, sends
//   the application back to the login stage; a reply with another status is dropped silently.
//   With one (requests that run in the background: the record push, the online-time log, and the
//   log-in itself, which retries on its own), the handler runs instead, with the reply when one
//   could be read (its status is not "ok") or nullptr when none could.
// - A readable reply moves the server clock, whatever its status; a reply without "time" leaves the
//   clock as it was.
//
// The server clock: server time = the last reply's time + the device clock's advance since then +
// 8 hours, so that dividing by days counts days in UTC+8 (a server day begins at 16:00 UTC). It is 0
// until the first reply; the day is then the day offset alone.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "BaseLib/Net/HttpRequestHelper.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Net/Http/HttpRequestData.h"
#include "Hotfix/Net/Http/HttpResponseData.h"
#include "HotfixFramework/Model/Singleton.h"

namespace Hotfix {

class HttpManager : public Singleton<HttpManager> {
public:
    static constexpr int64_t kZoneOffsetMs = 28800000;  // UTC+8
    static constexpr int64_t kDayMs = 86400000;

    template <class T>
    using Callback = std::function<void(int64_t statusCode, const engine::HttpHeaders& headers, T& reply)>;
    // The reply when one could be read (its status is not "ok"), nullptr when none could.
    template <class T>
    using FailureHandler = std::function<void(const T* reply)>;

    template <class T>
    void Post(const HttpRequestData& request, Callback<T> callback) {
        Post<T>(request, std::move(callback), nullptr);
    }
    template <class T>
    void Post(const HttpRequestData& request, Callback<T> callback, FailureHandler<T> onFailure);
    // Sends nothing and never answers (the HTTP client's get is not built).
    template <class T>
    void Get(const std::string& rest, const std::map<std::string, std::string>& queryParams,
             std::function<void(std::optional<T>)> callback) {
        BaseLib::HttpRequestHelper::Get(rest, queryParams, [](const std::string&) {});
        (void)callback;
    }

    // The reply read as T, or none (logged) for a missing, empty or unreadable one.
    template <class T>
    std::optional<T> ParseServerData(const std::optional<std::string>& data);

    // Back to the login stage (StageManager), which logs in again.
    void GotoLoginStage();
    void UpdateServerTime(int64_t serverTime);
    int64_t GetServerTime() const;
    int64_t GetServerSec() const;
    int32_t GetServerDay() const;
    // The calendar date of the server time in the device's time zone, as yyyymmdd.
    int32_t ServerDayLocal() const;
    void AddDayOffSet() { ++_dayOffSet; }

private:
    friend Singleton<HttpManager>;
    HttpManager() = default;

    int64_t _serverTime = 0;
    int64_t _localTime = 0;
    int32_t _dayOffSet = 0;
};

template <class T>
void HttpManager::Post(const HttpRequestData& request, Callback<T> callback, FailureHandler<T> onFailure) {
    static_assert(std::is_base_of_v<HttpResponseData, T>, "a reply is the envelope or derives from it");
    BaseLib::HttpRequestHelper::Post(
        request.Path(), request.ToJson(),
        [callback = std::move(callback), onFailure = std::move(onFailure)](
            int64_t statusCode, const std::optional<engine::HttpHeaders>& headers, const std::optional<std::string>& body) {
            HttpManager& self = Instance();
            std::optional<T> reply = self.ParseServerData<T>(body);
            if (!reply) {
                if (onFailure)
                    onFailure(nullptr);
                else
                    self.GotoLoginStage();
                return;
            }
            if (reply->status == "ok") {
                if (callback) callback(statusCode, headers ? *headers : engine::HttpHeaders{}, *reply);
            } else if (onFailure) {
                onFailure(&*reply);
            }
        });
}

template <class T>
std::optional<T> HttpManager::ParseServerData(const std::optional<std::string>& data) {
    if (!data || data->empty()) {
        BaseLib::Logger::LogWarning("Server data is null");
        return std::nullopt;
    }
    const nlohmann::json j = nlohmann::json::parse(*data, nullptr, false);
    T reply;
    if (j.is_discarded() || !j.is_object() || !reply.FromJson(j)) {
        BaseLib::Logger::LogError("ServerData deserialization failed.");
        return std::nullopt;
    }
    if (reply.hasTime) UpdateServerTime(reply.time);
    return reply;
}

}  // namespace Hotfix
