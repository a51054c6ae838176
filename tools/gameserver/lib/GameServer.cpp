#include "tools/gameserver/lib/GameServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/crypto.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "BaseLib/Net/HttpRequestHelper.h"
#include "BaseLib/Net/MD5Util.h"
#include "engine/Platform/Log.h"
#include "tools/gameserver/lib/RecordStore.h"

namespace gameserver {

namespace {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

// What the handler of a request found out, read by the request logger that httplib calls on the
// same worker thread once the answer is written.
struct HandlerNote {
    bool set = false;
    std::string mac;
    std::string outcome;
    std::string body;  // as read, up to the limit
    size_t bytes = 0;  // body bytes read
};
thread_local HandlerNote t_note;
// The request on this thread is in the request log already (httplib's logger then adds nothing).
thread_local bool t_recorded = false;

// A fresh note, the old one's memory given back (assigning an empty note would keep the buffer of
// the last body on every worker thread).
void ForgetNote() {
    HandlerNote fresh;
    std::swap(t_note, fresh);
}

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

// A whole number in the signed 64-bit range (a larger one is read as unsigned, or as a float).
bool IsInt64(const json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    return v.is_number_integer();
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

std::string AddressText(const sockaddr_storage& a, int* port) {
    char text[INET6_ADDRSTRLEN] = "";
    if (a.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(a);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        if (port) *port = ntohs(v4.sin_port);
    } else if (a.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(a);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        if (port) *port = ntohs(v6.sin6_port);
    }
    return text;
}

std::string PeerAddress(int sock, int* port = nullptr) {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    if (getpeername(sock, reinterpret_cast<sockaddr*>(&a), &len) != 0) return {};
    return AddressText(a, port);
}

size_t RecordBytes(const GameServer::RequestRecord& r) {
    return sizeof r + r.path.size() + r.mac.size() + r.outcome.size() + r.body.size();
}

}  // namespace

// The connection side of the server: httplib parses requests and writes answers, this class reads
// and writes the socket (GuardedStream) and decides which connections are served.
//
// A connection's reads are bounded twice: the head of each request (kMaxHeadBytes; httplib itself
// takes any number of header lines) and the whole read of a request (the read limit, counted from
// the first byte of the request, or from the connection's start for its first request). Either
// ends the connection.
//
// Per peer address at most `perPeer` connections are served at once; a further one waits in the
// peer's queue, without a worker, and is served by the worker that ends one of the peer's
// connections. A full queue answers 503 and closes.
class GuardedStream final : public httplib::Stream {
public:
    GuardedStream(int sock, const std::atomic<socket_t>& listening, std::chrono::milliseconds writeTimeout)
        : m_sock(sock), m_listening(listening), m_writeTimeout(writeTimeout) {}

    // Waits until a request begins (a byte to read) or `until`; false when none came, the peer
    // closed, or the server stops.
    bool WaitForRequest(Clock::time_point until) {
        if (m_pos < m_end) return true;
        return WaitReadable(until);
    }
    // A request begins: its head and body must be read by `deadline`.
    void BeginRequest(Clock::time_point deadline) {
        m_deadline = deadline;
        m_inHead = true;
        m_headBytes = 0;
    }
    // The head is read (the request reached a handler); what follows is the body.
    void HeadRead() { m_inHead = false; }
    // The answer ends the connection: the rest of the body is not read.
    void CloseAfterAnswer() { m_close = true; }
    bool Closing() const { return m_close; }
    // The head was too long or the request not read in time: the connection ends at once.
    bool Broken() const { return m_broken != nullptr; }
    const char* BrokenWhy() const { return m_broken; }

    bool is_readable() const override { return m_pos < m_end || Poll(POLLIN, 0) > 0; }
    bool is_writable() const override { return Poll(POLLOUT, m_writeTimeout.count()) > 0; }

    ssize_t read(char* ptr, size_t size) override {
        if (size == 0) return 0;
        if (m_broken) return -1;
        if (m_pos >= m_end) {
            if (!WaitReadable(m_deadline)) {
                if (Clock::now() >= m_deadline) m_broken = "not read in time";
                return -1;
            }
            ssize_t n;
            do n = ::recv(m_sock, m_buffer, sizeof m_buffer, 0);
            while (n < 0 && errno == EINTR);
            if (n <= 0) return n;
            m_pos = 0;
            m_end = static_cast<size_t>(n);
        }
        const size_t n = std::min(size, m_end - m_pos);
        if (m_inHead && (m_headBytes += n) > GameServer::kMaxHeadBytes) {
            m_broken = "the head is too long";
            return -1;
        }
        std::memcpy(ptr, m_buffer + m_pos, n);
        m_pos += n;
        return static_cast<ssize_t>(n);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (Poll(POLLOUT, m_writeTimeout.count()) <= 0) return -1;
        ssize_t n;
        do n = ::send(m_sock, ptr, size, MSG_NOSIGNAL);
        while (n < 0 && errno == EINTR);
        return n;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { ip = PeerAddress(m_sock, &port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage a{};
        socklen_t len = sizeof a;
        if (getsockname(m_sock, reinterpret_cast<sockaddr*>(&a), &len) == 0) ip = AddressText(a, &port);
    }
    socket_t socket() const override { return m_sock; }

private:
    int Poll(short events, long long timeoutMs) const {
        pollfd p{m_sock, events, 0};
        int r;
        do r = ::poll(&p, 1, static_cast<int>(timeoutMs));
        while (r < 0 && errno == EINTR);
        return r;
    }
    // Waits in short steps, so that a stopping server is noticed.
    bool WaitReadable(Clock::time_point until) {
        for (;;) {
            if (m_listening == INVALID_SOCKET) return false;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return false;
            const int r = Poll(POLLIN, std::min<long long>(left, 100));
            if (r != 0) return r > 0;
        }
    }

    int m_sock;
    const std::atomic<socket_t>& m_listening;
    std::chrono::milliseconds m_writeTimeout;
    Clock::time_point m_deadline = Clock::now();
    bool m_inHead = true;
    size_t m_headBytes = 0;
    bool m_close = false;
    const char* m_broken = nullptr;  // why the connection ends at once
    char m_buffer[4096];
    size_t m_pos = 0;
    size_t m_end = 0;
};

namespace {
thread_local GuardedStream* t_stream = nullptr;
}  // namespace

class GuardedServer final : public httplib::Server {
public:
    GuardedServer(std::chrono::milliseconds readLimit, int perPeer, int waitingPerPeer)
        : m_readLimit(readLimit), m_perPeer(std::max(1, perPeer)), m_waitingPerPeer(std::max(0, waitingPerPeer)) {}
    ~GuardedServer() override {
        for (auto& [peer, p] : m_peers)
            for (int sock : p.waiting) ::close(sock);
    }
    // The stream of the request being handled on this thread.
    static GuardedStream* Current() { return t_stream; }

private:
    struct Peer {
        int active = 0;
        std::deque<int> waiting;
    };

    bool process_and_close_socket(socket_t sock) override {
        const std::string peer = PeerAddress(sock);
        if (!Admit(peer, sock)) return false;
        while (sock != INVALID_SOCKET) {
            Serve(sock);
            sock = Next(peer);
        }
        return true;
    }

    // True: serve `sock` now; false: it waits in the peer's queue, or was refused.
    bool Admit(const std::string& peer, int sock) {
        uint64_t refused = 0;
        {
            std::lock_guard lock(m_mutex);
            Peer& p = m_peers[peer];
            if (p.active < m_perPeer) {
                ++p.active;
                return true;
            }
            if (static_cast<int>(p.waiting.size()) < m_waitingPerPeer) {
                p.waiting.push_back(sock);
                return false;
            }
            refused = ++m_refused;
        }
        static const char kBusy[] = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        (void)!::send(sock, kBusy, sizeof kBusy - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
        // A flood is told of once, then every thousandth time.
        if (refused == 1 || refused % 1000 == 0)
            engine::Log::Warning("gameserver: a connection of " + Printable(peer) + " refused (503): the peer holds " +
                                 std::to_string(m_perPeer) + " connections and " + std::to_string(m_waitingPerPeer) +
                                 " waiting (" + std::to_string(refused) + " refused so far)");
        return false;
    }

    // The next waiting connection of `peer`, or INVALID_SOCKET when none waits (its slot is freed).
    int Next(const std::string& peer) {
        std::lock_guard lock(m_mutex);
        auto it = m_peers.find(peer);
        if (it == m_peers.end()) return INVALID_SOCKET;
        Peer& p = it->second;
        if (!p.waiting.empty()) {
            const int sock = p.waiting.front();
            p.waiting.pop_front();
            return sock;
        }
        if (--p.active <= 0) m_peers.erase(it);
        return INVALID_SOCKET;
    }

    // The requests of one connection, then its end.
    void Serve(int sock) {
        const int on = 1;
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto writeTimeout = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::seconds(write_timeout_sec_) + std::chrono::microseconds(write_timeout_usec_));
        GuardedStream stream(sock, svr_sock_, std::max(writeTimeout, std::chrono::milliseconds(1)));
        t_stream = &stream;
        Clock::time_point deadline = Clock::now() + m_readLimit;  // the first request: from the start
        for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
            if (left != keep_alive_max_count_) deadline = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
            if (!stream.WaitForRequest(deadline)) break;
            if (left != keep_alive_max_count_) deadline = Clock::now() + m_readLimit;
            stream.BeginRequest(deadline);
            t_recorded = false;
            bool closed = false;
            if (!process_request(stream, left == 1, closed, nullptr) || closed || stream.Closing() || stream.Broken())
                break;
        }
        t_stream = nullptr;
        if (stream.Closing() && !stream.Broken()) Linger(sock);
        ::shutdown(sock, SHUT_RDWR);
        ::close(sock);
    }

    // After an answer that left a body unread: the answer goes out first, then what the peer still
    // sends is read and dropped for a moment, so that closing does not reset the connection (and
    // the answer with it) while the peer is still sending.
    static void Linger(int sock) {
        ::shutdown(sock, SHUT_WR);
        const auto until = Clock::now() + std::chrono::seconds(1);
        char sink[16384];
        for (size_t dropped = 0; dropped < 256u * 1024u * 1024u;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
            if (left <= 0) return;
            pollfd p{sock, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left)) <= 0) return;
            const ssize_t n = ::recv(sock, sink, sizeof sink, 0);
            if (n <= 0) return;
            dropped += static_cast<size_t>(n);
        }
    }

    const std::chrono::milliseconds m_readLimit;
    const int m_perPeer;
    const int m_waitingPerPeer;
    std::mutex m_mutex;
    std::map<std::string, Peer> m_peers;
    uint64_t m_refused = 0;
};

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
    if (m_options.requestReadLimit <= std::chrono::milliseconds(0)) return fail("the request read limit must be positive");
    std::string storeError;
    m_store = RecordStore::Open(m_options.databasePath, &storeError);
    if (!m_store) return fail(storeError);

    m_server = std::make_unique<GuardedServer>(m_options.requestReadLimit, m_options.maxConnectionsPerPeer,
                                               m_options.maxWaitingPerPeer);
    const size_t workers = static_cast<size_t>(std::max(1, m_options.workerThreads));
    m_server->new_task_queue = [workers] { return new httplib::ThreadPool(workers); };
    m_server->set_payload_max_length(m_options.maxBodyBytes);
    if (m_options.keepAliveSeconds > 0)
        m_server->set_keep_alive_timeout(m_options.keepAliveSeconds);
    else
        m_server->set_keep_alive_max_count(1);
    // Handled requests enter the log before their answer goes out (so whoever has the answer finds
    // the request there); the logger, called after the answer, adds the ones httplib refused itself.
    m_server->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        if (!t_recorded) Record(req, res);
        t_recorded = false;
    });
    // Paths and methods that are not served are answered before any body is read.
    const std::string logPush = m_options.basePath + kLogPushPath;
    m_server->set_pre_routing_handler([this, logPush](const httplib::Request& req, httplib::Response& res) {
        const bool route = req.path == kDownloadPath || req.path == kUploadPath || req.path == kClearPath ||
                           req.path == logPush;
        if (route && req.method == "POST") return httplib::Server::HandlerResponse::Unhandled;
        ForgetNote();
        t_note.set = true;
        t_note.outcome = route ? "method not allowed" : "not found";
        res.status = route ? 405 : 404;
        res.set_content(t_note.outcome + "\n", "text/plain");
        res.set_header("Connection", "close");
        if (GuardedStream* stream = GuardedServer::Current()) stream->CloseAfterAnswer();
        Record(req, res);
        t_recorded = true;
        return httplib::Server::HandlerResponse::Handled;
    });
    auto route = [this](Route r) {
        return [this, r](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
            Handle(req, res, reader, r);
            Record(req, res);
            t_recorded = true;
        };
    };
    m_server->Post(RegexEscape(kDownloadPath), route(Route::Download));
    m_server->Post(RegexEscape(kUploadPath), route(Route::Upload));
    m_server->Post(RegexEscape(kClearPath), route(Route::Clear));
    m_server->Post(RegexEscape(logPush), route(Route::LogPush));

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

namespace {
int64_t SystemMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}
}  // namespace

void GameServer::SetTime(std::optional<int64_t> timeMs) {
    std::lock_guard lock(m_mutex);
    m_fixedTime = timeMs;
    m_clockOffset = 0;
}

void GameServer::SetClock(int64_t timeMs) {
    std::lock_guard lock(m_mutex);
    m_fixedTime.reset();
    m_clockOffset = timeMs - SystemMs();
}

int64_t GameServer::Now() const {
    std::lock_guard lock(m_mutex);
    if (m_fixedTime) return *m_fixedTime;
    return SystemMs() + m_clockOffset;
}

std::vector<GameServer::RequestRecord> GameServer::Requests() const {
    std::lock_guard lock(m_mutex);
    return {m_requests.begin(), m_requests.end()};
}

bool GameServer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_recorded.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

void GameServer::ClearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
    m_requestBytes = 0;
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

// Reads the body into `body`, counting the bytes as they come, whatever the transfer encoding:
// false with `tooLarge` when it is longer than `limit` (reading stops there), false alone when it
// could not be read whole.
bool ReadBody(const httplib::Request& req, const httplib::ContentReader& reader, size_t limit, std::string& body,
              size_t& bytes, bool& tooLarge) {
    tooLarge = false;
    bytes = 0;
    if (req.has_header("Content-Length")) {
        const std::string text = req.get_header_value("Content-Length");
        char* end = nullptr;
        errno = 0;
        const unsigned long long declared = std::strtoull(text.c_str(), &end, 10);
        if (errno == 0 && end && *end == '\0') {
            if (declared > limit) {
                tooLarge = true;
                return false;
            }
            body.reserve(static_cast<size_t>(declared));
        }
    }
    const bool whole = reader([&](const char* data, size_t n) {
        bytes += n;
        if (bytes > limit) {
            tooLarge = true;
            return false;
        }
        body.append(data, n);
        return true;
    });
    return whole && !tooLarge;
}

void GameServer::Handle(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader,
                        Route route) {
    ForgetNote();
    t_note.set = true;
    GuardedStream* stream = GuardedServer::Current();
    if (stream) stream->HeadRead();
    auto answer = [&](int status, const std::string& outcome, const std::string& body, const char* type) {
        t_note.outcome = outcome;
        res.status = status;
        res.set_content(body, type);
    };
    auto refuse = [&](int status, const std::string& why) { answer(status, why, why + "\n", "text/plain"); };
    // Refused before the body is read whole: the rest of it ends the connection.
    auto refuseUnread = [&](int status, const std::string& why) {
        res.set_header("Connection", "close");
        if (stream) stream->CloseAfterAnswer();
        refuse(status, why);
    };

    if (req.is_multipart_form_data()) return refuseUnread(400, "malformed JSON");
    bool tooLarge = false;
    if (!ReadBody(req, reader, m_options.maxBodyBytes, t_note.body, t_note.bytes, tooLarge))
        return tooLarge ? refuseUnread(413, "too large") : refuseUnread(400, "the body was not read whole");
    const std::string& raw = t_note.body;
    if (!SignatureMatches(raw, req.get_header_value("md5"))) return refuse(403, "bad signature");
    json body = json::parse(raw, nullptr, false);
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
            if (!IsInt64(id)) return refuse(400, "bad field PlayerId");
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
    r.bytes = t_note.bytes;
    if (t_note.set) {
        r.mac = t_note.mac;
        r.outcome = t_note.outcome;
    } else if (const GuardedStream* stream = GuardedServer::Current(); stream && stream->Broken()) {
        r.outcome = stream->BrokenWhy();
    } else {
        r.outcome = res.status == 413 ? "too large" : res.status == 404 ? "not found" : "refused";
    }
    // A refused request keeps nothing of its body.
    const bool refused = r.status >= 400 && r.status < 500;
    if (m_options.keepRequests && !refused && t_note.body.size() <= kMaxRecordedBody) r.body = std::move(t_note.body);
    ForgetNote();
    r.timeMs = Now();

    if (refused)
        engine::Log::Warning("gameserver: " + Printable(r.path) + " refused (" + std::to_string(r.status) + "): " + r.outcome);
    else if (r.outcome.rfind("test switch", 0) == 0)
        engine::Log::Info("gameserver: " + Printable(r.path) + " answered by the " + r.outcome);

    std::lock_guard lock(m_mutex);
    if (!m_options.requestLogPath.empty()) AppendToLogFile(r);
    if (!m_options.keepRequests) return;
    m_requestBytes += RecordBytes(r);
    m_requests.push_back(std::move(r));
    while (m_requests.size() > kMaxRequestLog || (m_requestBytes > m_options.requestLogBytes && m_requests.size() > 1)) {
        m_requestBytes -= RecordBytes(m_requests.front());
        m_requests.pop_front();
    }
    m_recorded.notify_all();
}

void GameServer::AppendToLogFile(const RequestRecord& r) {
    const std::string& path = m_options.requestLogPath;
    ordered_json entry{{"time", r.timeMs}, {"path", r.path}, {"status", r.status}, {"outcome", r.outcome},
                       {"bytes", r.bytes}};
    const std::string line = entry.dump(-1, ' ', false, json::error_handler_t::replace) + '\n';
    std::error_code ec;
    if (!m_logFileBytes) {
        const auto size = std::filesystem::file_size(path, ec);
        m_logFileBytes = ec ? 0 : static_cast<size_t>(size);
    }
    auto mode = std::ios::app;
    if (*m_logFileBytes > 0 && *m_logFileBytes + line.size() > m_options.requestLogFileBytes) {
        // The older lines move aside (replacing the ones before them); a file that cannot be moved
        // is begun anew all the same, so it never grows past the bound.
        std::filesystem::rename(path, path + ".1", ec);
        mode = std::ios::trunc;
        m_logFileBytes = 0;
    }
    std::ofstream out(path, std::ios::out | mode);
    out << line;
    if (out) *m_logFileBytes += line.size();
}

}  // namespace gameserver
