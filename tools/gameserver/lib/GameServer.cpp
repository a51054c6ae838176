#include "tools/gameserver/lib/GameServer.h"

#include <httplib.h>
#include <openssl/crypto.h>

#include <cctype>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <utility>

#include "BaseLib/Net/HttpRequestHelper.h"
#include "BaseLib/Net/MD5Util.h"
#include "engine/Platform/Log.h"
#include "tools/gameserver/lib/RecordStore.h"

namespace gameserver {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

constexpr size_t kMaxRecordedBody = 1024 * 1024;

// What the handler of a request found out, read by the request logger that httplib calls on the
// same worker thread once the answer is written.
struct HandlerNote {
    bool set = false;
    std::string mac;
    std::string outcome;
};
thread_local HandlerNote t_note;

// A request path as it may appear in the log: outside text, so control characters are masked.
std::string Printable(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, 200)) out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    return out;
}

std::string Envelope(const std::string& status, std::optional<int64_t> time, const std::string& data,
                     const json* logInfo = nullptr) {
    ordered_json e;
    e["status"] = status;
    if (time) e["time"] = *time;
    e["data"] = data;
    if (logInfo) e["LogInfo"] = *logInfo;
    return e.dump();
}

bool IsKey(const json& v) { return v.is_string() && !v.get_ref<const std::string&>().empty() &&
                                   v.get_ref<const std::string&>().size() <= GameServer::kMaxKeyBytes; }

bool IsInt32(const json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max());
    if (!v.is_number_integer()) return false;
    const int64_t n = v.get<int64_t>();
    return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
}

std::string RegexEscape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

std::string NormaliseBasePath(std::string base) {
    if (base.empty() || base.front() != '/') base.insert(base.begin(), '/');
    if (base.back() != '/') base += '/';
    return base;
}

}  // namespace

GameServer::GameServer(Options options) : m_options(std::move(options)) {
    m_options.basePath = NormaliseBasePath(m_options.basePath);
}

GameServer::~GameServer() { Stop(); }

bool GameServer::Start(std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        m_store.reset();
        m_server.reset();
        return false;
    };
    if (m_thread.joinable()) return fail("the server runs already");
    if (m_options.signingKey && !BaseLib::HttpRequestHelper::IsSigningKey(*m_options.signingKey))
        return fail("the signing key must be 32 lower-case hexadecimal characters");
    std::string storeError;
    m_store = RecordStore::Open(m_options.databasePath, &storeError);
    if (!m_store) return fail(storeError);

    m_server = std::make_unique<httplib::Server>();
    m_server->set_payload_max_length(m_options.maxBodyBytes);
    m_server->set_tcp_nodelay(true);  // the header and the body go out as separate writes
    if (m_options.keepAliveSeconds > 0)
        m_server->set_keep_alive_timeout(m_options.keepAliveSeconds);
    else
        m_server->set_keep_alive_max_count(1);
    // Logged once the answer is made and before it is sent, so that a client holding an answer finds
    // its request in the log.
    m_server->set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) { Record(req, res); });
    auto route = [this](Route r) {
        return [this, r](const httplib::Request& req, httplib::Response& res) { Handle(req, res, r); };
    };
    m_server->Post(kDownloadPath, route(Route::Download));
    m_server->Post(kUploadPath, route(Route::Upload));
    m_server->Post(kClearPath, route(Route::Clear));
    m_server->Post(RegexEscape(m_options.basePath + kLogPushPath), route(Route::LogPush));

    if (m_options.port == 0) {
        m_port = m_server->bind_to_any_port(m_options.host);
    } else {
        m_port = m_server->bind_to_port(m_options.host, m_options.port) ? m_options.port : -1;
    }
    if (m_port <= 0) return fail("cannot listen on " + m_options.host + ":" + std::to_string(m_options.port));
    {
        std::lock_guard lock(m_mutex);
        m_stopping = false;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_server->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!m_server->is_running()) {
        Stop();
        return fail("the server did not start");
    }
    return true;
}

void GameServer::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_server) m_server->stop();
    if (m_thread.joinable()) m_thread.join();
}

bool GameServer::Running() const { return m_server && m_server->is_running(); }

std::string GameServer::BaseUrl() const {
    return "http://" + m_options.host + ":" + std::to_string(m_port) + m_options.basePath;
}

void GameServer::AddFault(Fault fault) {
    std::lock_guard lock(m_mutex);
    m_faults.push_back(std::move(fault));
}

void GameServer::ClearFaults() {
    {
        std::lock_guard lock(m_mutex);
        m_faults.clear();
        ++m_faultGeneration;
    }
    m_wake.notify_all();
}

void GameServer::SetTime(std::optional<int64_t> timeMs) {
    std::lock_guard lock(m_mutex);
    m_fixedTime = timeMs;
}

int64_t GameServer::Now() const {
    {
        std::lock_guard lock(m_mutex);
        if (m_fixedTime) return *m_fixedTime;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::vector<GameServer::RequestRecord> GameServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool GameServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_recorded.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

void GameServer::ClearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

std::optional<std::string> GameServer::StoredRecord(const std::string& mac) {
    std::optional<std::string> record;
    if (!m_store || !m_store->Load(mac, record, nullptr)) return std::nullopt;
    return record;
}

std::optional<GameServer::Fault> GameServer::TakeFault(const std::string& path) {
    std::lock_guard lock(m_mutex);
    for (Fault& f : m_faults) {
        if (f.count == 0 || (!f.path.empty() && f.path != path)) continue;
        if (f.count > 0) --f.count;
        return f;
    }
    return std::nullopt;
}

bool GameServer::SignatureMatches(const std::string& body, const std::string& header) const {
    const std::string expected = m_options.signingKey ? BaseLib::MD5Util::MD5(*m_options.signingKey + body)
                                                      : BaseLib::HttpRequestHelper::Signature(body);
    // Compared in constant time, so the answer time tells nothing about the expected value.
    return header.size() == expected.size() && CRYPTO_memcmp(header.data(), expected.data(), expected.size()) == 0;
}

void GameServer::Hold(std::chrono::milliseconds limit) {
    std::unique_lock lock(m_mutex);
    const uint64_t generation = m_faultGeneration;
    m_wake.wait_for(lock, limit, [&] { return m_stopping || m_faultGeneration != generation; });
}

void GameServer::Handle(const httplib::Request& req, httplib::Response& res, Route route) {
    t_note = HandlerNote{true, {}, {}};
    auto answer = [&](int status, const std::string& outcome, const std::string& body, const char* type) {
        t_note.outcome = outcome;
        res.status = status;
        res.set_content(body, type);
    };
    auto refuse = [&](int status, const std::string& why) { answer(status, why, why + "\n", "text/plain"); };

    if (!SignatureMatches(req.body, req.get_header_value("md5"))) return refuse(403, "bad signature");
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) return refuse(400, "malformed JSON");

    // The fields of each request; anything else in the body is ignored.
    const char* keyField = route == Route::LogPush ? "DeviceId" : "mac";
    if (!body.contains(keyField) || !IsKey(body[keyField])) return refuse(400, std::string("bad field ") + keyField);
    const std::string mac = body[keyField].get<std::string>();
    t_note.mac = mac;
    std::string recordText;
    std::vector<RecordStore::OnlineDay> days;
    int64_t playerId = 0;
    if (route == Route::Upload) {
        if (body.contains("type") && !body["type"].is_string()) return refuse(400, "bad field type");
        if (!body.contains("data") || !body["data"].is_string()) return refuse(400, "bad field data");
        recordText = body["data"].get<std::string>();
        const json record = json::parse(recordText, nullptr, false);
        if (record.is_discarded() || !record.is_object()) return refuse(400, "the record is not a JSON object");
    } else if (route == Route::LogPush) {
        if (body.contains("PlayerId")) {
            const json& id = body["PlayerId"];
            if (!id.is_number_integer()) return refuse(400, "bad field PlayerId");
            playerId = id.get<int64_t>();
        }
        const json* info = body.contains("LogInfo") ? &body["LogInfo"] : nullptr;
        if (!info || !info->is_array() || info->size() > kMaxLogDays) return refuse(400, "bad field LogInfo");
        for (const json& d : *info) {
            if (!d.is_object() || !d.contains("LoginDay") || !d.contains("OnlineTime") || !IsInt32(d["LoginDay"]) ||
                !IsInt32(d["OnlineTime"]))
                return refuse(400, "bad field LogInfo");
            days.push_back({d["LoginDay"].get<int32_t>(), d["OnlineTime"].get<int32_t>()});
        }
    }

    const std::optional<Fault> fault = TakeFault(req.path);
    using Kind = Fault::Kind;
    if (fault) {
        switch (fault->kind) {
            case Kind::NoAnswer:
                Hold(m_options.noAnswerLimit);
                return refuse(500, "test switch: no answer");
            case Kind::Http500: return refuse(500, "test switch: HTTP 500");
            case Kind::NonOkStatus:
                return answer(200, "test switch: non-ok status", Envelope("error", Now(), ""), "application/json");
            case Kind::MalformedBody:
                return answer(200, "test switch: malformed body", "{\"status\":\"ok\",\"time\":", "application/json");
            case Kind::Delay: Hold(fault->delay); break;
            case Kind::NoTime: break;
        }
    }

    std::string error;
    std::string data;
    json takenDays = json::array();
    bool stored = true;
    switch (route) {
        case Route::Download: {
            std::optional<std::string> record;
            stored = m_store->Load(mac, record, &error);
            data = record.value_or("{}");
            break;
        }
        case Route::Upload: stored = m_store->Save(mac, recordText, Now(), &error); break;
        case Route::Clear: stored = m_store->Clear(mac, &error); break;
        case Route::LogPush:
            stored = m_store->MergeOnlineLog(mac, playerId, days, &error);
            for (const RecordStore::OnlineDay& d : days)
                takenDays.push_back(json::object({{"LoginDay", d.LoginDay}, {"OnlineTime", d.OnlineTime}}));
            break;
    }
    if (!stored) {
        engine::Log::Error("gameserver: the database failed: " + error);
        return refuse(500, "storage error");
    }
    std::optional<int64_t> time;
    if (!fault || fault->kind != Kind::NoTime) time = Now();
    answer(200, fault && fault->kind == Kind::NoTime ? "test switch: no time" : "ok",
           Envelope("ok", time, data, route == Route::LogPush ? &takenDays : nullptr), "application/json");
}

void GameServer::Record(const httplib::Request& req, const httplib::Response& res) {
    RequestRecord r;
    r.path = req.path;
    r.status = res.status;
    if (t_note.set) {
        r.mac = t_note.mac;
        r.outcome = t_note.outcome;
    } else {
        r.outcome = res.status == 413 ? "too large" : res.status == 404 ? "not found" : "refused";
    }
    t_note = HandlerNote{};
    if (req.body.size() <= kMaxRecordedBody) r.body = req.body;
    r.timeMs = Now();

    if (r.status >= 400 && r.status != 500)
        engine::Log::Warning("gameserver: " + Printable(r.path) + " refused (" + std::to_string(r.status) + "): " + r.outcome);
    else if (r.outcome.rfind("test switch", 0) == 0)
        engine::Log::Info("gameserver: " + Printable(r.path) + " answered by the " + r.outcome);

    std::lock_guard lock(m_mutex);
    if (!m_options.requestLogPath.empty()) {
        std::ofstream out(m_options.requestLogPath, std::ios::app);
        ordered_json line{{"time", r.timeMs}, {"path", r.path}, {"status", r.status}, {"outcome", r.outcome},
                          {"bytes", req.body.size()}};
        out << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
    }
    if (m_requests.size() >= kMaxRequestLog) m_requests.erase(m_requests.begin());
    m_requests.push_back(std::move(r));
    m_recorded.notify_all();
}

}  // namespace gameserver
