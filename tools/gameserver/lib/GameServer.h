// The local game server: the player-record service the client talks to, on cpp-httplib over a
// RecordStore. Every request is a signed JSON post; every answer is the envelope
//
//     {"status":"ok","time":<server UTC clock, ms>,"data":"<payload text>"}
//
//   POST /userdata/download  {"mac":key}                     data = the stored record, "{}" for none
//   POST /userdata/upload    {"mac":key,"type":"0","data":record text (a JSON object)}   data = ""
//   POST /userdata/clear     {"mac":key}                     deletes the record and the log; data = ""
//   POST <base>api/logCollect/v1/logPush  {"PlayerId":n,"DeviceId":key,"LogInfo":[{"LoginDay":d,
//        "OnlineTime":s},...]}   keeps the days; the reply adds "LogInfo", the days taken
//
// The "/userdata/..." paths sit at the root whatever the base path, as the client resolves them
// (absolute-path references); the log push sits under the base path (a relative reference).
//
// Refused, with an HTTP error and a warning in the log (never the key, the signature or a body):
//   403 the "md5" header is not the lower-case MD5 of the signing key followed by the raw body bytes
//   400 the body is not a JSON object of the fields above (types, lengths and number ranges
//       checked), or it could not be read whole
//   404 a path that is none of the above; 405 a method other than POST
//   413 the body is longer than Options::maxBodyBytes: the bytes are counted as they are read,
//       whatever the transfer encoding (a length, chunks, or until the sender closes), reading stops
//       at the limit and the connection is closed after the answer
//   500 the database failed (logged as an error)
// An upload is answered "ok" only once it is committed (see RecordStore).
//
// Hostile or broken peers cannot hold the server: the head of a request (request line and header
// lines) is at most kMaxHeadBytes, and a request must be read whole (head and body) within
// Options::requestReadLimit of its first byte, or of the connection's start for the first request;
// a connection past either is closed. One peer address holds at most
// Options::maxConnectionsPerPeer of the Options::workerThreads workers at once; its further
// connections wait, without a worker, until one of its own ends (up to Options::maxWaitingPerPeer,
// beyond which they are answered 503 and closed), so the other peers are always served.
//
// The local server is for one machine: it binds the loopback address by default. The signature is
// the protocol's (the client must speak it); it is no protection on a network.
//
// Test switches (faults) change the answers of matching requests: a non-ok status, HTTP 500, a body
// that is not JSON, an envelope without "time", a delay, or no answer at all (held until the switch
// is cleared, the server stops or Options::noAnswerLimit passes). A faulted request is not carried
// out, except under Delay and NoTime, which answer the real outcome. SetTime fixes the clock; SetClock
// moves it to another time, from which it runs on.
//
// The in-memory request log (tests read it) is kept only with Options::keepRequests: the newest
// requests up to kMaxRequestLog entries and Options::requestLogBytes bytes, the body only of a
// request that was not refused (up to kMaxRecordedBody). With Options::requestLogPath each request
// is appended to that file as one JSON line without its body; past Options::requestLogFileBytes the
// file is moved to "<file>.1" (replacing the one before) and begun anew.
//
// Thread safety: all public members may be called from any thread while the server runs; handlers
// run on the server's worker threads.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class ContentReader;
struct Request;
struct Response;
}  // namespace httplib

namespace gameserver {

class RecordStore;
class GuardedServer;

class GameServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;               // 0: a free port
        std::string databasePath;   // the SQLite file
        std::string basePath = "/"; // where the log push lives
        size_t maxBodyBytes = 4u * 1024u * 1024u;
        // The signing key; none: the client's setting (BaseLib::HttpRequestHelper's key).
        std::optional<std::string> signingKey;
        std::string requestLogPath;  // empty: no request-log file
        size_t requestLogFileBytes = 8u * 1024u * 1024u;
        bool keepRequests = false;   // the in-memory request log (Requests)
        size_t requestLogBytes = 32u * 1024u * 1024u;
        std::chrono::milliseconds noAnswerLimit{30000};
        // Idle connections are kept this long for the next request; Stop waits for them to end.
        // 0: one request per connection (tests, which stop servers often).
        int keepAliveSeconds = 2;
        std::chrono::milliseconds requestReadLimit{5000};
        int workerThreads = 32;
        int maxConnectionsPerPeer = 24;
        int maxWaitingPerPeer = 512;
    };

    struct Fault {
        enum class Kind { NonOkStatus, Http500, MalformedBody, NoTime, Delay, NoAnswer };
        Kind kind = Kind::NonOkStatus;
        std::string path;  // empty: every path
        std::chrono::milliseconds delay{0};  // Delay only
        int32_t count = -1;  // requests it applies to; -1: until cleared
    };

    struct RequestRecord {
        std::string path;
        int status = 0;       // the HTTP status answered
        std::string mac;      // the player key, when the body named one
        std::string outcome;  // "ok", or why it was refused or faulted
        std::string body;     // the raw request body (up to kMaxRecordedBody; none when refused)
        size_t bytes = 0;     // body bytes read (past the limit: where reading stopped)
        int64_t timeMs = 0;   // server clock
    };

    static constexpr const char* kDownloadPath = "/userdata/download";
    static constexpr const char* kUploadPath = "/userdata/upload";
    static constexpr const char* kClearPath = "/userdata/clear";
    static constexpr const char* kLogPushPath = "api/logCollect/v1/logPush";
    static constexpr size_t kMaxKeyBytes = 256;
    static constexpr size_t kMaxLogDays = 1000;
    static constexpr size_t kMaxRequestLog = 10000;
    static constexpr size_t kMaxRecordedBody = 1024 * 1024;
    static constexpr size_t kMaxHeadBytes = 64 * 1024;

    explicit GameServer(Options options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Opens the database, binds and starts serving on a thread of its own. False with `error` set
    // when the database or the address is not usable.
    bool Start(std::string* error = nullptr);
    void Stop();
    bool Running() const;
    int Port() const { return m_port; }
    // "http://<host>:<port><base path>"
    std::string BaseUrl() const;

    void AddFault(Fault fault);
    void ClearFaults();
    // Fixes the server clock at `timeMs`; none: the system clock again.
    void SetTime(std::optional<int64_t> timeMs);
    // Sets the server clock to `timeMs` now, running on in real time from there (a later day for a
    // player's week); SetTime(nullopt) gives the system clock again.
    void SetClock(int64_t timeMs);
    int64_t Now() const;

    // The in-memory request log, oldest first (empty without Options::keepRequests).
    std::vector<RequestRecord> Requests() const;
    // A request enters the log just before its answer is written (one that httplib refuses itself,
    // such as a malformed head, just after): waits until the log holds `count` requests; false when
    // that did not happen within `timeout`.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    void ClearRequests();
    // The record stored for `mac` (tests); none when there is none or the database failed.
    std::optional<std::string> StoredRecord(const std::string& mac);
    RecordStore* Store() { return m_store.get(); }

private:
    enum class Route { Download, Upload, Clear, LogPush };
    void Handle(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader, Route route);
    std::optional<Fault> TakeFault(const std::string& path);
    bool SignatureMatches(const std::string& body, const std::string& header) const;
    void Record(const httplib::Request& req, const httplib::Response& res);
    void AppendToLogFile(const RequestRecord& r);  // under m_mutex
    // Waits up to `limit`; returns early when the server stops or the faults are cleared.
    void Hold(std::chrono::milliseconds limit);

    Options m_options;
    std::unique_ptr<RecordStore> m_store;
    std::unique_ptr<GuardedServer> m_server;
    std::thread m_thread;
    int m_port = 0;

    mutable std::mutex m_mutex;  // faults, clock, request log
    std::condition_variable m_wake;
    mutable std::condition_variable m_recorded;
    std::vector<Fault> m_faults;
    uint64_t m_faultGeneration = 0;
    bool m_stopping = false;
    std::optional<int64_t> m_fixedTime;
    int64_t m_clockOffset = 0;  // SetClock's distance to the system clock, ms
    std::deque<RequestRecord> m_requests;
    size_t m_requestBytes = 0;     // the in-memory log's texts
    std::optional<size_t> m_logFileBytes;  // the request-log file's size, once known
};

}  // namespace gameserver
