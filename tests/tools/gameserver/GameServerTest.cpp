/*
 * Runs the game server inside the test process and talks to it over loopback sockets, checking
 * both the answers and what the server stored or logged. The fixture gives a test a running server
 * on a database in its own folder; a test that needs other limits drops that server and builds one
 * from its own options. Ordinary requests go through the signing Post helpers, while half-sent,
 * endless or dripping ones go through RawClient. The answer alone often proves too little, so
 * tests also read the server's request log and record store. When LB_GAMESERVER_EXE is defined, a
 * last test starts the server program as a child process and kills it.
 */
#include "tools/gameserver/lib/GameServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "BaseLib/Net/MD5Util.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "tools/gameserver/lib/RecordStore.h"

// Handed to posix_spawn, so the child server runs with the environment of the test process.
extern char** environ;

namespace {

using gameserver::GameServer;
using json = nlohmann::json;
using Kind = GameServer::Fault::Kind;

// A request's signature is the MD5 of this key followed directly by the raw body, so the server
// under test must be given the same key.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

struct Reply {
    int status = -1;  // -1: no reply
    std::string body;
};

// Posts `body` signed with `key` (or with the given header text) to the server on `port`.
Reply Post(int port, const std::string& path, const std::string& body, std::optional<std::string> md5 = {},
           const std::string& key = kKey) {
    httplib::Client c("127.0.0.1", port);
    // A silent server costs a request about five seconds here instead of hanging the whole run.
    c.set_read_timeout(5, 0);
    // Only nullopt asks for a computed signature. An empty string counts as a value and goes out
    // as an empty header, which is how the "missing" case is made.
    httplib::Headers h{{"md5", md5.value_or(BaseLib::MD5Util::MD5(key + body))}};
    auto r = c.Post(path, h, body, "application/json");
    // A refused connection or a timeout leaves status at -1, so a caller's status check fails with
    // a readable number.
    if (!r) return {};
    return {r->status, r->body};
}

// A raw connection to the server, for what an HTTP client library will not send.
class RawClient {
public:
    // Does not throw or assert when the connection fails; callers test Connected(). A finished
    // connect means the kernel took the connection, not that a server worker is already serving
    // it.
    explicit RawClient(int port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    // Ends the connection, which a test can use on purpose by destroying the object. The object
    // owns its descriptor, so tests that keep several clients hold them through unique_ptr instead
    // of copying them.
    ~RawClient() { ::close(m_fd); }
    bool Connected() const { return m_connected; }
    // False once the server no longer takes bytes.
    bool Send(const std::string& bytes) {
        // MSG_NOSIGNAL matters because the server closes some of these connections while the test
        // is still writing: without it SIGPIPE would end the test process. True means the kernel
        // took the bytes, not that the server read them.
        return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // Closes the sending half alone. The server sees the end of the input, and its answer can
    // still be received.
    void EndSending() { ::shutdown(m_fd, SHUT_WR); }
    // What the server sent within `wait`, up to its close (the status line first).
    std::string Receive(std::chrono::milliseconds wait) {
        std::string got;
        // The wait covers the whole call, not each read. With a wait of 300 ms and bytes arriving
        // after 100 ms, the next poll gets about 200 ms.
        const auto until = std::chrono::steady_clock::now() + wait;
        char buf[4096];
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd p{m_fd, POLLIN, 0};
            // The check for remaining time must come before poll, since a negative timeout would
            // make poll wait without end. A timeout returns what has arrived so far and leaves
            // m_closed false.
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return got;
            const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
            // Zero is an orderly close and a negative value an error such as a reset; both count
            // as closed by the server, and the bytes received before are still returned.
            if (n <= 0) {
                m_closed = true;
                return got;
            }
            got.append(buf, static_cast<size_t>(n));
        }
    }
    // Set by Receive alone, so it says nothing until a Receive call has run into the close.
    bool ClosedByServer() const { return m_closed; }

private:
    int m_fd;
    bool m_connected = false;
    bool m_closed = false;
};

// The record is a string field inside the JSON body, not a nested object, so its quotes travel
// escaped: {"a":1} is sent as "{\"a\":1}".
std::string Upload(const std::string& mac, const std::string& record) {
    return json{{"mac", mac}, {"type", "0"}, {"data", record}}.dump();
}
std::string Mac(const std::string& mac) { return json::object({{"mac", mac}}).dump(); }

// One chunk of a chunked body.
std::string Chunk(const std::string& bytes) {
    char size[32];
    // The size line of a chunk is hexadecimal: a piece of 65536 bytes starts with 10000. Empty
    // input would give a chunk of size 0, which marks the end of a chunked body.
    std::snprintf(size, sizeof size, "%zx\r\n", bytes.size());
    return size + bytes + "\r\n";
}

class GameServerTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests may use server without
    // checking it.
    void SetUp() override { ASSERT_TRUE(StartServer()); }

    // The database path is the same on every call, so a second call in one test finds the records
    // of the first. The base path is the one thing callers vary.
    bool StartServer(std::string base = "/") {
        GameServer::Options o;
        o.databasePath = dir / "db/server.sqlite";
        o.signingKey = kKey;
        o.basePath = base;
        // Small enough that a 70 KiB upload (71680 bytes against 65536) is already too large.
        o.maxBodyBytes = 64 * 1024;
        // Longer than the one-second read timeout of the client in the test-switch test, so in the
        // NoAnswer case the client gives up first.
        o.noAnswerLimit = std::chrono::milliseconds(3000);
        o.keepAliveSeconds = 0;
        // Needed for Requests(), which stays empty when request keeping is not switched on.
        o.keepRequests = true;
        server = std::make_unique<GameServer>(o);
        return server->Start();
    }
    // Hides the free function inside the fixture, so tests that choose their own md5 header have
    // to write ::Post.
    Reply Post(const std::string& path, const std::string& body) { return ::Post(server->Port(), path, body); }
    json Envelope(const Reply& r) {
        EXPECT_EQ(r.status, 200) << r.body;
        // With exceptions off, a body that is not JSON yields a discarded value here instead of
        // throwing.
        return json::parse(r.body, nullptr, false);
    }

    // Declared before server, so it is destroyed after it: the server lets go of its database
    // before the folder object goes.
    testfiles::TempFolder dir;
    std::unique_ptr<GameServer> server;
};

TEST_F(GameServerTest, StoresRecordsPerPlayerKeyByteForByte) {
    // A fixed clock lets the whole envelope, time included, be compared as text.
    server->SetTime(1700000000123);
    // The double space, the 1.50 and the raw UTF-8 bytes show whether the record was parsed and
    // written again: that would drop the spaces and turn 1.50 into 1.5.
    const std::string record = "{\"UserData\":{\"maxLevel\":7,\"name\":\"\xe5\x8b\x87\xe8\x80\x85\"},  \"x\":1.50}";
    Reply up = Post("/userdata/upload", Upload("dev-a", record));
    EXPECT_EQ(up.body, R"({"status":"ok","time":1700000000123,"data":""})");  // the envelope's key order
    Envelope(Post("/userdata/upload", Upload("dev-b", "{}")));

    EXPECT_EQ(Envelope(Post("/userdata/download", Mac("dev-a")))["data"], record);
    EXPECT_EQ(Envelope(Post("/userdata/download", Mac("dev-b")))["data"], "{}");
    // A key that was never stored downloads as an empty object, the same answer as for dev-b,
    // which really stored one.
    EXPECT_EQ(Envelope(Post("/userdata/download", Mac("nobody")))["data"], "{}");

    json cleared = Envelope(Post("/userdata/clear", Mac("dev-a")));
    EXPECT_EQ(cleared["status"], "ok");
    // The download answer cannot tell a cleared record from a stored "{}", so the store itself is
    // asked.
    EXPECT_FALSE(server->StoredRecord("dev-a"));
    EXPECT_EQ(server->StoredRecord("dev-b"), "{}");
    // A key that looks like SQL is only a key.
    Envelope(Post("/userdata/upload", Upload("x'); DROP TABLE records;--", "{\"a\":1}")));
    EXPECT_EQ(server->StoredRecord("x'); DROP TABLE records;--"), "{\"a\":1}");
    // dev-a was cleared, which leaves dev-b and the SQL-like key.
    EXPECT_EQ(server->Store()->RecordCount(), 2);
}

TEST_F(GameServerTest, TheClockCanBeMovedToAnotherDayAndRunsOnFromThere) {
    const int64_t day = 86400000;
    const int64_t monday = 1894010400000;  // a Monday morning some years ahead (2030-01-07 10:00 UTC)
    for (int d = 0; d < 3; ++d) {
        server->SetClock(monday + d * day);
        // The clock already runs while the request is under way, so the told time is checked
        // against a one-minute window and not for equality.
        const int64_t told = Envelope(Post("/userdata/download", Mac("dev")))["time"].get<int64_t>();
        EXPECT_GE(told, monday + d * day) << "day " << d;
        EXPECT_LT(told, monday + d * day + 60000) << "day " << d << ": the clock runs from the time set";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The loop's last setting was monday plus two days, and the sleep lasts at least 20 ms. There
    // is no upper bound, because a busy machine may sleep longer.
    EXPECT_GE(server->Now(), monday + 2 * day + 20);
    server->SetTime(5);
    EXPECT_EQ(server->Now(), 5) << "a fixed time stays";
    server->SetTime(std::nullopt);
    // Dropping the fixed time must also drop the date set by SetClock. The comparison needs the
    // machine's own date to lie before the one in monday.
    EXPECT_LT(server->Now(), monday) << "the system clock again";
}

TEST_F(GameServerTest, ChecksTheSignatureOnTheRawBody) {
    const std::string body = Upload("dev", "{\"t\":\"\xc3\xa9\"}");  // non-ASCII: hashed as its UTF-8 bytes
    // The wrong signatures are near misses. The re-encoded case hashes the same JSON with other
    // whitespace, so it would pass if the server hashed a parsed and rewritten body instead of the
    // received bytes.
    struct Case {
        const char* name;
        std::optional<std::string> md5;
        int status;
    } cases[] = {
        {"right", std::nullopt, 200},
        {"missing", std::string(), 403},
        {"upper case", [&] {
             std::string s = BaseLib::MD5Util::MD5(kKey + body);
             for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return s;
         }(), 403},
        {"other key", BaseLib::MD5Util::MD5(std::string("ffffffffffffffffffffffffffffffff") + body), 403},
        {"re-encoded body", BaseLib::MD5Util::MD5(kKey + json::parse(body).dump(1)), 403},
        {"key alone", BaseLib::MD5Util::MD5(kKey), 403},
    };
    // Must exist before the requests are sent, as it has to see the log lines they cause.
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        Reply r = ::Post(server->Port(), "/userdata/upload", body, c.md5);
        EXPECT_EQ(r.status, c.status) << c.name;
    }
    ASSERT_TRUE(server->WaitForRequests(std::size(cases)));
    // Six cases less the correctly signed one.
    EXPECT_EQ(log.CountContaining("refused (403): bad signature"), 5);
    // The signing key must not show up in the log, not even in lines about failed signatures.
    for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find(kKey), std::string::npos) << e.text;
}

// The bodies are signed correctly, so each refusal comes from the content. Among the edges: a mac
// of 300 characters, an OnlineTime of 5000000000, which does not fit a signed 32-bit number (at
// most 2147483647), and a lone surrogate, which is not valid JSON text.
TEST_F(GameServerTest, RefusesBadBodiesAndStoresNothing) {
    struct Case {
        const char* path;
        std::string body;
        int status;
        const char* outcome;
    } cases[] = {
        {"/userdata/upload", "{\"mac\":\"dev\",", 400, "malformed JSON"},
        {"/userdata/upload", "[1,2]", 400, "malformed JSON"},
        {"/userdata/upload", "", 400, "malformed JSON"},
        {"/userdata/upload", json{{"data", "{}"}}.dump(), 400, "bad field mac"},
        {"/userdata/upload", json{{"mac", 5}, {"data", "{}"}}.dump(), 400, "bad field mac"},
        {"/userdata/upload", json{{"mac", ""}, {"data", "{}"}}.dump(), 400, "bad field mac"},
        {"/userdata/upload", json{{"mac", std::string(300, 'k')}, {"data", "{}"}}.dump(), 400, "bad field mac"},
        {"/userdata/upload", json{{"mac", "dev"}, {"data", json::object()}}.dump(), 400, "bad field data"},
        {"/userdata/upload", json{{"mac", "dev"}, {"type", 0}, {"data", "{}"}}.dump(), 400, "bad field type"},
        {"/userdata/upload", Upload("dev", "{\"a\":"), 400, "the record is not a JSON object"},
        {"/userdata/upload", Upload("dev", "[]"), 400, "the record is not a JSON object"},
        {"/userdata/upload", Upload("dev", std::string(70 * 1024, ' ') + "{}"), 413, "too large"},
        {"/userdata/download", "{\"mac\":\"\\ud800\"}", 400, "malformed JSON"},
        {"/api/logCollect/v1/logPush", json{{"DeviceId", "dev"}, {"LogInfo", json::array({json::object({{"LoginDay", "x"}, {"OnlineTime", 1}})})}}.dump(), 400, "bad field LogInfo"},
        {"/api/logCollect/v1/logPush", json{{"DeviceId", "dev"}, {"LogInfo", json::array({json::object({{"LoginDay", 1}, {"OnlineTime", 5000000000LL}})})}}.dump(), 400, "bad field LogInfo"},
        // Beyond the signed 64-bit range (the JSON reader takes them as unsigned, or as a float).
        {"/api/logCollect/v1/logPush", R"({"PlayerId":9223372036854775808,"DeviceId":"dev","LogInfo":[]})", 400, "bad field PlayerId"},
        {"/api/logCollect/v1/logPush", R"({"PlayerId":18446744073709551615,"DeviceId":"dev","LogInfo":[]})", 400, "bad field PlayerId"},
        {"/api/logCollect/v1/logPush", R"({"PlayerId":1e30,"DeviceId":"dev","LogInfo":[]})", 400, "bad field PlayerId"},
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        // Clearing first ties the single logged request, read below as requests[0], to this case.
        server->ClearRequests();
        Reply r = Post(c.path, c.body);
        EXPECT_EQ(r.status, c.status) << c.body.substr(0, 80);
        ASSERT_TRUE(server->WaitForRequests(1));
        auto requests = server->Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].outcome, c.outcome) << c.body.substr(0, 80);
    }
    EXPECT_EQ(server->Store()->RecordCount(), 0);
    // Matches both 400 and 413, so it expects one log line per case.
    EXPECT_EQ(log.CountContaining("refused (4"), static_cast<int>(std::size(cases)));
    std::vector<gameserver::RecordStore::OnlineDay> days;
    // Loading a device without entries succeeds with an empty list; the refused pushes above named
    // this device.
    ASSERT_TRUE(server->Store()->LoadOnlineLog("dev", days, nullptr));
    EXPECT_TRUE(days.empty());
}

// Unsigned floods and oversized bodies cost the server no more than the limits: refused bodies are
// not kept, the kept log stays within its bytes, and a body past the limit is read no further, for
// every transfer encoding, and answered 413.
TEST_F(GameServerTest, FloodsAndOversizedBodiesStayWithinTheLimits) {
    server.reset();
    GameServer::Options o;
    o.databasePath = dir / "flood.sqlite";
    o.signingKey = kKey;
    o.maxBodyBytes = 64 * 1024;
    o.keepRequests = true;
    o.requestLogBytes = 256 * 1024;
    server = std::make_unique<GameServer>(o);
    ASSERT_TRUE(server->Start());

    // 60 KiB stays under the 64 KiB body limit, so the refusals below come from the signature
    // (403) and the unknown path (404), not from the size.
    const std::string unsigned60k(60 * 1024, 'u');
    testsupport::LogCapture quiet;
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(::Post(server->Port(), "/userdata/upload", unsigned60k, std::string(32, '0')).status, 403);
        EXPECT_EQ(::Post(server->Port(), "/nowhere", unsigned60k).status, 404);
    }
    // Forty rounds of two requests.
    ASSERT_TRUE(server->WaitForRequests(80));
    for (const auto& r : server->Requests()) EXPECT_TRUE(r.body.empty()) << r.path;

    // Taken uploads keep their bodies, the newest ones, within the log's bytes.
    for (int i = 0; i < 40; ++i)
        ASSERT_EQ(Post("/userdata/upload", Upload("dev", "{\"n\":" + std::to_string(i) + ",\"pad\":\"" +
                                                            std::string(50 * 1024, 'p') + "\"}")).status, 200);
    auto kept = server->Requests();
    size_t bodies = 0;
    for (const auto& r : kept) bodies += r.body.size();
    // Forty bodies of over 50 KiB come to more than 2,000,000 bytes, against a bound of 262144, so
    // older ones must have been dropped.
    EXPECT_LE(bodies, o.requestLogBytes);
    ASSERT_FALSE(kept.empty());
    // The newest request comes last. Its quotes are searched for in escaped form because the
    // record is a string inside the body.
    EXPECT_NE(kept.back().body.find("{\\\"n\\\":39,"), std::string::npos);

    // The signature is wrong on purpose: the expected answer is still 413 and not 403, so the size
    // has to be judged first.
    const std::string head = "POST /userdata/upload HTTP/1.1\r\nHost: x\r\nmd5: " + std::string(32, '0') + "\r\n";
    const std::string piece(64 * 1024, 'b');
    // The three ways a body can end. The first announces 33554432 bytes, which is 512 pieces of
    // 65536; the other two do not tell the server the total beforehand, so it has to count while
    // reading.
    struct Case {
        const char* name;
        std::string head;
        std::function<std::string(const std::string&)> frame;  // one piece of the body on the wire
    } cases[] = {
        {"length", head + "Content-Length: 33554432\r\n\r\n", [](const std::string& b) { return b; }},
        {"chunked", head + "Transfer-Encoding: chunked\r\n\r\n",
         [](const std::string& b) { return Chunk(b); }},
        {"until close", "POST /userdata/upload HTTP/1.0\r\nmd5: 0\r\n\r\n", [](const std::string& b) { return b; }},
    };
    for (const Case& c : cases) {
        server->ClearRequests();
        RawClient raw(server->Port());
        ASSERT_TRUE(raw.Connected());
        ASSERT_TRUE(raw.Send(c.head));
        // 32 MiB offered; the server stops taking them soon after the limit.
        for (int i = 0; i < 512 && raw.Send(c.frame(piece)); ++i) {}
        raw.EndSending();
        // rfind with position 0 compares only the start of the text, so this is a starts-with
        // check.
        EXPECT_EQ(raw.Receive(std::chrono::seconds(5)).rfind("HTTP/1.1 413", 0), 0u) << c.name;
        ASSERT_TRUE(server->WaitForRequests(1)) << c.name;
        const auto r = server->Requests().at(0);
        EXPECT_EQ(r.outcome, "too large") << c.name;
        // The limit may be overrun by up to one piece: 65536 + 65536 = 131072 bytes at most, out
        // of 32 MiB offered.
        EXPECT_LE(r.bytes, o.maxBodyBytes + piece.size()) << c.name;
        EXPECT_TRUE(r.body.empty()) << c.name;
    }
}

// Clients that drip their request hold no worker the others need: a normal request is answered
// while they drip, and each of them is cut off at the read limit.
TEST_F(GameServerTest, SlowClientsAreCutOffAndOthersAreServed) {
    server.reset();
    GameServer::Options o;
    o.databasePath = dir / "slow.sqlite";
    o.signingKey = kKey;
    o.keepRequests = true;
    // The clients below send a byte every 200 ms, so a limit on the gap between bytes would not
    // trip. The limit has to cover the reading of the whole request.
    o.requestReadLimit = std::chrono::milliseconds(1500);
    server = std::make_unique<GameServer>(o);
    ASSERT_TRUE(server->Start());

    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 14; ++i) {
        slow.push_back(std::make_unique<RawClient>(server->Port()));
        // A request line without the blank line that ends the headers, so the server has to keep
        // reading.
        ASSERT_TRUE(slow.back()->Send("POST /userdata/download HTTP/1.1\r\n"));
    }
    std::atomic<bool> dripping{true};
    // Sends on the same sockets the main thread receives from; Send reads m_fd alone and does not
    // touch m_closed. Sends after the cut-off fail and are ignored.
    std::thread drip([&] {
        while (dripping) {
            for (auto& c : slow) c->Send("X");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    });
    // From here to the join the checks are EXPECT, not ASSERT: returning with the thread still
    // joinable would terminate the process.
    Reply normal = Post("/userdata/download", Mac("dev"));
    EXPECT_EQ(normal.status, 200) << normal.body;
    size_t cut = 0;
    for (auto& c : slow) {
        // The text is not looked at; the call is needed because it notices the close.
        c->Receive(std::chrono::seconds(10));
        cut += c->ClosedByServer() ? 1 : 0;
    }
    dripping = false;
    // The thread uses slow and dripping by reference, so it must end before they go out of scope.
    drip.join();
    EXPECT_EQ(cut, slow.size());
}

// One peer holds at most its share of the workers; its further connections wait for one of its own
// to end, and past the waiting room they are answered 503.
TEST_F(GameServerTest, APeerHoldsItsShareOfConnections) {
    server.reset();
    GameServer::Options o;
    o.databasePath = dir / "peer.sqlite";
    o.signingKey = kKey;
    o.maxConnectionsPerPeer = 2;
    o.maxWaitingPerPeer = 1;
    // Long enough that the half-sent requests keep their workers for the whole test instead of
    // being cut off.
    o.requestReadLimit = std::chrono::seconds(20);
    o.keepAliveSeconds = 0;
    server = std::make_unique<GameServer>(o);
    ASSERT_TRUE(server->Start());

    // On the heap so that this one connection can be ended in the middle of the test.
    auto first = std::make_unique<RawClient>(server->Port());
    RawClient second(server->Port());
    ASSERT_TRUE(first->Send("POST /userdata/download HTTP/1.1\r\n"));  // both hold their worker
    ASSERT_TRUE(second.Send("POST /userdata/download HTTP/1.1\r\n"));
    // Gives the server time to hand both connections to workers, so the next one is the one that
    // has to wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const std::string body = Mac("dev");
    RawClient waiting(server->Port());
    // A complete signed request, so that nothing but a free worker stands between it and its 200.
    ASSERT_TRUE(waiting.Send("POST /userdata/download HTTP/1.1\r\nContent-Length: " + std::to_string(body.size()) +
                             "\r\nmd5: " + BaseLib::MD5Util::MD5(kKey + body) + "\r\n\r\n" + body));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    RawClient beyond(server->Port());
    // Two connections are held and one waits, so the fourth is over the bound and gets its 503
    // without having sent a byte.
    EXPECT_EQ(beyond.Receive(std::chrono::seconds(5)).rfind("HTTP/1.1 503", 0), 0u);
    EXPECT_EQ(waiting.Receive(std::chrono::milliseconds(300)), "");  // still waiting
    first.reset();  // a connection of the peer ends: the waiting one is served
    EXPECT_EQ(waiting.Receive(std::chrono::seconds(5)).rfind("HTTP/1.1 200", 0), 0u);
}

// Without being asked the server keeps no request log in memory; the request-log file moves aside
// at its bound, and a player's online-time log keeps its newest days.
TEST_F(GameServerTest, TheLogsStayWithinTheirBounds) {
    server.reset();
    GameServer::Options o;
    o.databasePath = dir / "logs.sqlite";
    o.signingKey = kKey;
    o.requestLogPath = dir / "requests.jsonl";
    o.requestLogFileBytes = 2048;
    server = std::make_unique<GameServer>(o);
    ASSERT_TRUE(server->Start());
    // Sixty entries overflow a 2048-byte file, and the word secret marks the record contents for
    // the check below.
    for (int i = 0; i < 60; ++i) Post("/userdata/upload", Upload("dev", "{\"secret\":" + std::to_string(i) + "}"));
    EXPECT_TRUE(server->Requests().empty());
    const std::string current = testfiles::ReadText(dir / "requests.jsonl");
    const std::string older = testfiles::ReadText(dir / "requests.jsonl.1");
    EXPECT_LE(current.size(), o.requestLogFileBytes);
    // The file must have been moved aside when nearly full: more than 1024 bytes, yet not above
    // 2048.
    EXPECT_GT(older.size(), o.requestLogFileBytes / 2);
    EXPECT_LE(older.size(), o.requestLogFileBytes);
    // Stored records must not leak into the request-log files.
    EXPECT_EQ((current + older).find("secret"), std::string::npos);

    using Day = gameserver::RecordStore::OnlineDay;
    const auto kept = gameserver::RecordStore::kKeptOnlineDays;
    std::vector<Day> pushed;
    for (int32_t d = 0; d < kept + 200; ++d) pushed.push_back({19000 + d, 60});
    // The first merge fills the log exactly to its bound; the second adds 200 newer days, which
    // must push out the 200 oldest.
    ASSERT_TRUE(server->Store()->MergeOnlineLog("dev", 7, {pushed.begin(), pushed.begin() + kept}, nullptr));
    ASSERT_TRUE(server->Store()->MergeOnlineLog("dev", 7, {pushed.begin() + kept, pushed.end()}, nullptr));
    std::vector<Day> days;
    ASSERT_TRUE(server->Store()->LoadOnlineLog("dev", days, nullptr));
    ASSERT_EQ(static_cast<int64_t>(days.size()), kept);
    // The pushed days run from 19000 to 19000 + kept + 199; without the oldest 200 the first is
    // 19200.
    EXPECT_EQ(days.front().LoginDay, 19200);
    EXPECT_EQ(days.back().LoginDay, 19000 + kept + 199);
}

// Tests read the log right after an answer: the request must be there already, whatever the answer.
TEST_F(GameServerTest, EveryAnsweredRequestIsInTheLogBeforeItsAnswerArrives) {
    const struct {
        const char* path;
        std::string body;
        int status;
    } cases[] = {
        {"/userdata/download", json{{"mac", "dev"}}.dump(), 200},
        {"/userdata/upload", "[1,2]", 400},
        {"/userdata/nowhere", "{}", 404},
        {"/userdata/upload", Upload("dev", std::string(70 * 1024, ' ') + "{}"), 413},
    };
    // An entry written after the answer would lose the race only now and then, hence the repeats.
    // There is deliberately no WaitForRequests here.
    for (int round = 0; round < 20; ++round) {
        server->ClearRequests();
        for (size_t i = 0; i < std::size(cases); ++i) {
            EXPECT_EQ(Post(cases[i].path, cases[i].body).status, cases[i].status) << cases[i].path;
            auto requests = server->Requests();
            ASSERT_EQ(requests.size(), i + 1) << cases[i].path << " in round " << round;
            EXPECT_EQ(requests.back().status, cases[i].status);
        }
    }
}

TEST_F(GameServerTest, TestSwitchesChangeTheAnswers) {
    const std::string body = Upload("dev", "{\"v\":1}");
    struct Case {
        Kind kind;
        int status;
        const char* replyStart;  // how the body begins; nullptr: no reply at all (the client gives up)
        // Whether the upload still took effect: the delayed answer and the one without a time are
        // given after storing, the others leave no record.
        bool stored;
    } cases[] = {
        {Kind::NonOkStatus, 200, "{\"status\":\"error\",\"time\":", false},
        {Kind::Http500, 500, "test switch: HTTP 500", false},
        {Kind::MalformedBody, 200, "{\"status\":\"ok\",\"time\":", false},
        {Kind::NoTime, 200, "{\"status\":\"ok\",\"data\":\"\"}", true},
        {Kind::Delay, 200, "{\"status\":\"ok\",\"time\":", true},
        {Kind::NoAnswer, -1, nullptr, false},
    };
    for (const Case& c : cases) {
        // An earlier case may have stored this key, which would spoil the stored check.
        server->Store()->Clear("dev", nullptr);
        server->AddFault({c.kind, "/userdata/upload", std::chrono::milliseconds(50), 1});
        httplib::Client client("127.0.0.1", server->Port());
        client.set_read_timeout(1, 0);  // longer than the delay (a loaded machine), shorter than the no-answer hold
        auto r = client.Post("/userdata/upload", {{"md5", BaseLib::MD5Util::MD5(kKey + body)}}, body, "application/json");
        if (!c.replyStart) {
            EXPECT_FALSE(r) << static_cast<int>(c.kind);
        } else {
            ASSERT_TRUE(r) << static_cast<int>(c.kind);
            EXPECT_EQ(r->status, c.status);
            EXPECT_EQ(r->body.rfind(c.replyStart, 0), 0u) << r->body;
        }
        EXPECT_EQ(server->StoredRecord("dev").has_value(), c.stored) << static_cast<int>(c.kind);
        // The switch applied once; the next request is answered normally.
        EXPECT_EQ(Envelope(Post("/userdata/download", Mac("dev")))["status"], "ok");
    }
    // A switch for one path leaves the others alone, until it is cleared.
    server->AddFault({Kind::Http500, "/userdata/upload"});
    EXPECT_EQ(Post("/userdata/upload", body).status, 500);
    EXPECT_EQ(Post("/userdata/upload", body).status, 500);
    EXPECT_EQ(Post("/userdata/download", Mac("dev")).status, 200);
    server->ClearFaults();
    EXPECT_EQ(Post("/userdata/upload", body).status, 200);
}

TEST_F(GameServerTest, LogPushLivesUnderTheBasePathAndKeepsTheLargerCount) {
    server.reset();
    ASSERT_TRUE(StartServer("/game"));
    EXPECT_EQ(server->BaseUrl(), "http://127.0.0.1:" + std::to_string(server->Port()) + "/game/");
    auto push = [&](int day, int seconds) {
        json days = json::array({json::object({{"LoginDay", day}, {"OnlineTime", seconds}})});
        return Post("/game/api/logCollect/v1/logPush", json{{"PlayerId", 7}, {"DeviceId", "dev"}, {"LogInfo", days}}.dump());
    };
    json reply = Envelope(push(19000, 120));
    EXPECT_EQ(reply["LogInfo"], json::parse(R"([{"LoginDay":19000,"OnlineTime":120}])"));
    // The smaller count for the same day must change nothing: 120 stays, neither replaced by 60
    // nor summed to 180.
    Envelope(push(19000, 60));
    Envelope(push(19001, 60));
    // With a base path set, the unprefixed address no longer exists.
    EXPECT_EQ(Post("/api/logCollect/v1/logPush", "{}").status, 404);
    EXPECT_EQ(Envelope(Post("/userdata/download", Mac("dev")))["data"], "{}");  // the record paths stay at the root

    std::vector<gameserver::RecordStore::OnlineDay> days;
    ASSERT_TRUE(server->Store()->LoadOnlineLog("dev", days, nullptr));
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].OnlineTime, 120);
    EXPECT_EQ(days[1].LoginDay, 19001);
}

TEST_F(GameServerTest, KeepsRecordsAcrossARestartAndRefusesAForeignDatabase) {
    Envelope(Post("/userdata/upload", Upload("dev", "{\"kept\":true}")));
    server->Stop();
    server.reset();
    // Opens the same database file again, so the record has to come from disk.
    ASSERT_TRUE(StartServer());
    EXPECT_EQ(Envelope(Post("/userdata/download", Mac("dev")))["data"], "{\"kept\":true}");

    testfiles::WriteText(dir / "junk.sqlite", "this is not a database, it is a text file of some length.......");
    GameServer::Options o;
    o.databasePath = dir / "junk.sqlite";
    GameServer junk(o);
    std::string error;
    // A file that is not a database must make Start fail with a message instead of being replaced.
    EXPECT_FALSE(junk.Start(&error));
    EXPECT_FALSE(error.empty());
}

#ifdef LB_GAMESERVER_EXE
// The server program, killed outright after an answered upload, still has the record at its next
// start.
TEST(GameServerProgram, AnAnsweredUploadOutlivesAKill) {
    testfiles::TempFolder dir;
    const std::string settings = dir / "client.json";
    testfiles::WriteText(settings, std::string("{\"signingKey\":\"") + kKey + "\"}");
    // Starts the program and returns its process id and port. The port file is the sign that the
    // server is up; the wait ends after about 500 × 10 ms, or five seconds.
    auto start = [&](const std::string& portFile) {
        std::vector<std::string> args = {LB_GAMESERVER_EXE, "--db", dir / "s.sqlite", "--settings", settings,
                                         "--port-file", portFile};
        std::vector<char*> argv;
        // The pointers lead into the strings of args, which must not change until the spawn. The
        // list has to end with a null pointer.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        for (int i = 0; i < 500 && !std::filesystem::exists(portFile); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Text without a number gives 0, which the port checks below refuse.
        return std::make_pair(pid, std::atoi(testfiles::ReadText(portFile).c_str()));
    };
    auto [pid, port] = start(dir / "port1");
    ASSERT_GT(port, 0);
    ASSERT_EQ(Post(port, "/userdata/upload", Upload("dev", "{\"level\":9}")).status, 200);
    // SIGKILL cannot be caught, so the server gets no chance to write anything after its answer.
    // The waitpid that follows makes sure it is gone before the next one opens the database.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    // A new port file name is needed, because the old file would end the wait at once with the old
    // port.
    auto [pid2, port2] = start(dir / "port2");
    ASSERT_GT(port2, 0);
    Reply r = Post(port2, "/userdata/download", Mac("dev"));
    EXPECT_EQ(json::parse(r.body)["data"], "{\"level\":9}");
    kill(pid2, SIGTERM);
    int status = 0;
    waitpid(pid2, &status, 0);
    // WIFEXITED is false for a process that died from the signal, so the program must handle
    // SIGTERM and exit by itself with 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
#endif

}  // namespace
