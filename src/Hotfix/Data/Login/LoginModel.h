// Logs the player in to the game server by device id; on the first successful log-in of the run it
// loads the saved record of the reply (ServerDataManager) and starts the game models
// (GameModelRegistry). It tells the login window the outcome through "LoginEvent.LoginResult" and
// sends the analytics events "login_loading" and "login_loaded".
//
// A log-in that fails (no reply, an unreadable one, or a status other than "ok") raises
// "LoginEvent.LoginResult" without a payload, so the window shows its failure text, and is tried
// again by the model itself after a back-off (kFirstRetryMs doubling up to kMaxRetryMs); Connect
// while a try is in flight does nothing, and Connect cancels a waiting retry.
//
// It also carries an online-time log: seconds played per server day, kept in the preferences under
// "PlayerLogInfo" and pushed to the server at every 60 s of a day (StartLogUpdate; nothing starts it).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Hotfix/Net/Http/HttpRequestData.h"
#include "Hotfix/Net/Http/HttpResponseData.h"
#include "HotfixFramework/Model/ModelBase.h"

namespace Hotfix {

class LoginModel : public ModelBase<LoginModel> {
public:
    static constexpr uint32_t kFirstRetryMs = 1000;
    static constexpr uint32_t kMaxRetryMs = 30000;

    // One day of the online-time log.
    struct LogInfo {
        int32_t LoginDay = 0;    // a server day
        int32_t OnlineTime = 0;  // seconds counted on it
        bool operator==(const LogInfo&) const = default;
    };

    class LogPushRequest : public HttpRequestData {
    public:
        int64_t PlayerId = 0;
        std::string DeviceId;
        std::vector<LoginModel::LogInfo> LogInfo;

        std::string Path() const override { return "api/logCollect/v1/logPush"; }
        std::string ToJson() const override;
    };

    // The push reply: the days the server has taken.
    class LogPushResponse : public HttpResponseData {
    public:
        std::vector<LoginModel::LogInfo> LogInfo;
        bool FromJson(const nlohmann::json& reply) override;
    };

    const std::string LogInfoKey = "PlayerLogInfo";

    void Connect();
    bool Initialized() const { return _initialized; }
    void StartLogUpdate();
    void StartSfLogUpdate() {}

    // The player id the online-time log reports (the user model installs it; 0 without).
    static void SetPlayerIdSource(std::function<int64_t()> source);

    // The stored log; an empty list for a missing or unreadable one.
    std::vector<LoginModel::LogInfo> ReadLog() const;

protected:
    void DoInit() override;

private:
    friend ModelBase<LoginModel>;
    LoginModel() = default;

    void OnLoginReply(const HttpResponseData& reply);
    void OnLoginFailed(const HttpResponseData* reply);
    void LogTick();
    void WriteLog() const;
    void OnLogPushReply(int32_t day, const LogPushResponse& reply);

    bool _initialized = false;
    uint32_t _timerKey = 0;
    double m_connectTime = 0;
    bool m_connecting = false;
    uint32_t m_retryTimer = 0;
    uint32_t m_retryDelayMs = 0;
    std::vector<LoginModel::LogInfo> m_log;
    static inline std::function<int64_t()> s_playerId;
};

}  // namespace Hotfix
