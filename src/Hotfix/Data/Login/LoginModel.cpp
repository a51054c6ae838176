/*
 * Logs the player in, starts the game models on the first success and keeps a per-day log of
 * online time. Connect posts the request; a success loads the record, runs Init and announces the
 * result, while a failure announces itself and schedules another Connect. Separately,
 * StartLogUpdate runs a repeating tick that counts time, stores the log in the preferences and
 * pushes it to the server, whose reply removes the days it has taken.
 */
#include "Hotfix/Data/Login/LoginModel.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "BaseLib/AssetBundle/AssetBundleMgr.h"
#include "BaseLib/SDK/DeviceUtil.h"
#include "BaseLib/SDK/MiniGameSDK.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/Data/Analytics/Report.h"
#include "Hotfix/Data/Login/GameModelRegistry.h"
#include "Hotfix/Data/Login/LoginEvent.h"
#include "Hotfix/LocalData/ServerDataManager.h"
#include "Hotfix/Net/Http/HttpLoginRequest.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Preferences.h"

namespace Hotfix {

namespace {

using BaseLib::Logger;

nlohmann::json ToJson(const std::vector<LoginModel::LogInfo>& log) {
    nlohmann::json list = nlohmann::json::array();
    for (const LoginModel::LogInfo& d : log)
        list.push_back(nlohmann::json::object({{"LoginDay", d.LoginDay}, {"OnlineTime", d.OnlineTime}}));
    return list;
}

// The days of a JSON list; false when it is not such a list.
bool FromJson(const nlohmann::json& list, std::vector<LoginModel::LogInfo>& out) {
    // The days are gathered in a local list and moved out only at the end, so one bad entry
    // rejects the whole list and leaves the caller's untouched.
    if (!list.is_array()) return false;
    std::vector<LoginModel::LogInfo> days;
    for (const nlohmann::json& d : list) {
        auto day = d.is_object() ? d.find("LoginDay") : d.end();
        auto seconds = d.is_object() ? d.find("OnlineTime") : d.end();
        // The object test stands first because the iterators of a non-object entry must not be
        // used.
        if (!d.is_object() || day == d.end() || seconds == d.end() || !day->is_number_integer() ||
            !seconds->is_number_integer())
            return false;
        days.push_back({day->get<int32_t>(), seconds->get<int32_t>()});
    }
    out = std::move(days);
    return true;
}

// Schema 1 gives "B", 2 gives "C", and everything else, 0 included, gives "A".
const char* SchemaName(int32_t schema) { return schema == 1 ? "B" : schema == 2 ? "C" : "A"; }

}  // namespace

std::string LoginModel::LogPushRequest::ToJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    body["PlayerId"] = PlayerId;
    body["DeviceId"] = DeviceId;
    body["LogInfo"] = Hotfix::ToJson(LogInfo);
    // The replace handler swaps invalid UTF-8 for a substitute character, where the default
    // handler would throw. The ordered type keeps the keys in the order they are set.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool LoginModel::LogPushResponse::FromJson(const nlohmann::json& reply) {
    if (!HttpResponseData::FromJson(reply)) return false;
    auto it = reply.find("LogInfo");
    // A missing or null LogInfo is a valid reply that names no taken days; only a malformed list
    // makes it fail.
    return it == reply.end() || it->is_null() || Hotfix::FromJson(*it, LogInfo);
}

void LoginModel::SetPlayerIdSource(std::function<int64_t()> source) { s_playerId = std::move(source); }

void LoginModel::Connect() {
    // One attempt runs at a time, and either reply handler clears the flag. Removing the pending
    // retry below keeps a manual call from being followed by a second, timed one.
    if (m_connecting) return;
    DelTimer(m_retryTimer);
    m_retryTimer = 0;
    m_connecting = true;
    m_connectTime = engine::Time::UnscaledTime();
    Report::Build("login_loading").Track();
    HttpLoginRequest request;
    request.mac = BaseLib::DeviceUtil::GetDeviceId();
    HttpManager::Instance().Post<HttpResponseData>(
        request,
        [](int64_t, const engine::HttpHeaders&, HttpResponseData& reply) {
            // The model is looked up again when the reply arrives rather than captured, so a reply
            // that outlives it is dropped.
            if (LoginModel* m = Existing()) m->OnLoginReply(reply);
        },
        [](const HttpResponseData* reply) {
            if (LoginModel* m = Existing()) m->OnLoginFailed(reply);
        });
}

void LoginModel::OnLoginReply(const HttpResponseData& reply) {
    m_connecting = false;
    m_retryDelayMs = 0;
    // Only the first success loads the record and starts the models. The record must come first
    // because the models read it while initialising; a later log-in leaves both alone but is still
    // announced.
    if (!Initialized()) {
        ServerDataManager::Instance().Init(reply.data);
        Init();
    }
    DispatchEvent(LoginEvent::LoginResult, reply);
    Report::Build("login_loaded")
        .AddProperties("login_time", static_cast<float>(engine::Time::UnscaledTime() - m_connectTime))
        .Track();
    BaseLib::AnalyticsProperties user;
    user["BlockAB"] = std::string(SchemaName(BaseLib::DeviceUtil::GetSchema()));
    BaseLib::MiniGameSDK::Instance().UserSet(user);
}

void LoginModel::OnLoginFailed(const HttpResponseData* reply) {
    m_connecting = false;
    // The wait starts at kFirstRetryMs and doubles with each further failure, up to kMaxRetryMs. A
    // success resets it to 0, so the next failure starts from the short wait again.
    m_retryDelayMs = m_retryDelayMs == 0 ? kFirstRetryMs : std::min(kMaxRetryMs, m_retryDelayMs * 2);
    Logger::LogWarning("LoginModel.Connect() => the log-in failed (" +
                       (reply ? "status \"" + reply->status + "\"" : std::string("no reply")) + "); retrying in " +
                       std::to_string(m_retryDelayMs) + " ms");
    DelTimer(m_retryTimer);
    m_retryTimer = AddTimer(m_retryDelayMs, 0, [this] {
        // The timer has fired, so its id is cleared before Connect, which would otherwise try to
        // delete it.
        m_retryTimer = 0;
        Connect();
    });
    DispatchEvent(LoginEvent::LoginResult);
}

void LoginModel::DoInit() {
    if (_initialized) return;
    // Set before the models start, so a nested Init call during InitAll returns at once.
    _initialized = true;
    GameModelRegistry::InitAll();
    // Content-package reports go out as analytics events from now on.
    BaseLib::AssetBundleMgr::Instance().SetReportSink(
        [](const std::string& name, const BaseLib::AssetBundleMgr::ReportProperties& properties) {
            Report& report = Report::Build(name);
            for (const auto& [key, value] : properties) report.AddProperties(key, value);
            report.Track();
        });
    BaseLib::AssetBundleMgr::Instance().EnableReport();
}

std::vector<LoginModel::LogInfo> LoginModel::ReadLog() const {
    std::vector<LoginModel::LogInfo> log;
    // Parsing runs without exceptions: unreadable text gives a discarded value and so an empty
    // log, as does a key never stored, through the "[]" default.
    const nlohmann::json j = nlohmann::json::parse(engine::Preferences::GetString(LogInfoKey, "[]"), nullptr, false);
    if (j.is_discarded() || !Hotfix::FromJson(j, log)) return {};
    return log;
}

void LoginModel::StartLogUpdate() {
    // A second start must remove the old timer first, or two ticks would run side by side and
    // count the time twice.
    if (_timerKey != 0) {
        DelTimer(_timerKey);
        _timerKey = 0;
    }
    m_log = ReadLog();
    _timerKey = AddTimer(0, 1000, [this] { LogTick(); });
}

void LoginModel::WriteLog() const { engine::Preferences::SetString(LogInfoKey, Hotfix::ToJson(m_log).dump()); }

void LoginModel::LogTick() {
    // The server's day picks the entry, so when that day changes the next tick opens a new entry
    // at 1.
    const int32_t today = HttpManager::Instance().GetServerDay();
    auto it = std::find_if(m_log.begin(), m_log.end(), [&](const LogInfo& d) { return d.LoginDay == today; });
    if (it == m_log.end()) {
        m_log.push_back({today, 1});  // stored by the next tick
        return;
    }
    ++it->OnlineTime;
    // The whole log is pushed when today's count reaches 60, 120, 180 and so on; the other ticks
    // only store it.
    if (it->OnlineTime % 60 == 0) {
        LogPushRequest request;
        request.PlayerId = s_playerId ? s_playerId() : 0;
        request.DeviceId = BaseLib::DeviceUtil::GetDeviceId();
        request.LogInfo = m_log;
        // The log is kept for the next push when this one fails: no return to the login stage.
        HttpManager::Instance().Post<LogPushResponse>(
            request,
            [today](int64_t, const engine::HttpHeaders&, LogPushResponse& reply) {
                // The day is captured when the push is sent, so a reply arriving after midnight
                // still spares the entry that was current then.
                if (LoginModel* m = Existing()) m->OnLogPushReply(today, reply);
            },
            [](const LogPushResponse*) { Logger::LogWarning("LoginModel => the online-time log push failed"); });
        WriteLog();
        engine::Preferences::Save();
        return;
    }
    WriteLog();
}

void LoginModel::OnLogPushReply(int32_t day, const LogPushResponse& reply) {
    for (const LogInfo& taken : reply.LogInfo) {
        // For a push sent on day 20 with days 18, 19 and 20, a reply naming all three removes 18
        // and 19. Day 20 is still counting, so it stays.
        if (taken.LoginDay == day) continue;  // today's entry stays and is sent again
        auto it = std::find_if(m_log.begin(), m_log.end(), [&](const LogInfo& d) { return d.LoginDay == taken.LoginDay; });
        if (it != m_log.end()) m_log.erase(it);
    }
    // Stored at once, so days the server has taken do not return from the preferences at the next
    // start.
    WriteLog();
}

}  // namespace Hotfix
