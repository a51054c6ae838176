#include "tools/gameserver/lib/GameServer.h"

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "BaseLib/Net/MD5Util.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"
#include "tools/gameserver/lib/RecordStore.h"

extern char** environ;

namespace {

using gameserver::GameServer;
using json = nlohmann::json;
using Kind = GameServer::Fault::Kind;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

struct Reply {
    int status = -1;  // -1: no reply
    std::string body;
};

// Posts `body` signed with `key` (or with the given header text) to the server on `port`.
Reply Post(int port, const std::string& path, const std::string& body, std::optional<std::string> md5 = {},
           const std::string& key = kKey) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(5, 0);
    httplib::Headers h{{"md5", md5.value_or(BaseLib::MD5Util::MD5(key + body))}};
    auto r = c.Post(path, h, body, "application/json");
    if (!r) return {};
    return {r->status, r->body};
}

std::string Upload(const std::string& mac, const std::string& record) {
    return json{{"mac", mac}, {"type", "0"}, {"data", record}}.dump();
}
std::string Mac(const std::string& mac) { return json::object({{"mac", mac}}).dump(); }

class GameServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(StartServer()); }

    bool StartServer(std::string base = "/") {
        GameServer::Options o;
        o.databasePath = dir / "db/server.sqlite";
        o.signingKey = kKey;
        o.basePath = base;
        o.maxBodyBytes = 64 * 1024;
        o.noAnswerLimit = std::chrono::milliseconds(3000);
        o.keepAliveSeconds = 0;
        server = std::make_unique<GameServer>(o);
        return server->Start();
    }
    Reply Post(const std::string& path, const std::string& body) { return ::Post(server->Port(), path, body); }
    json Envelope(const Reply& r) {
        EXPECT_EQ(r.status, 200) << r.body;
        return json::parse(r.body, nullptr, false);
    }

    testfiles::TempFolder dir;
    std::unique_ptr<GameServer> server;
};

TEST_F(GameServerTest, StoresRecordsPerPlayerKeyByteForByte) {
    server->SetTime(1700000000123);
    const std::string record = "{\"UserData\":{\"maxLevel\":7,\"name\":\"\xe5\x8b\x87\xe8\x80\x85\"},  \"x\":1.50}";
    Reply up = Post("/userdata/upload", Upload("dev-a", record));
    EXPECT_EQ(up.body, R"({"status":"ok","time":1700000000123,"data":""})");  // the envelope's key order
    Envelope(Post("/userdata/upload", Upload("dev-b", "{}")));

    EXPECT_EQ(Envelope(Post("/userdata/download", Mac("dev-a")))["data"], record);
    EXPECT_EQ(Envelope(Post("/userdata/download", Mac("dev-b")))["data"], "{}");
    EXPECT_EQ(Envelope(Post("/userdata/download", Mac("nobody")))["data"], "{}");

    json cleared = Envelope(Post("/userdata/clear", Mac("dev-a")));
    EXPECT_EQ(cleared["status"], "ok");
    EXPECT_FALSE(server->StoredRecord("dev-a"));
    EXPECT_EQ(server->StoredRecord("dev-b"), "{}");
    // A key that looks like SQL is only a key.
    Envelope(Post("/userdata/upload", Upload("x'); DROP TABLE records;--", "{\"a\":1}")));
    EXPECT_EQ(server->StoredRecord("x'); DROP TABLE records;--"), "{\"a\":1}");
    EXPECT_EQ(server->Store()->RecordCount(), 2);
}

TEST_F(GameServerTest, ChecksTheSignatureOnTheRawBody) {
    const std::string body = Upload("dev", "{\"t\":\"\xc3\xa9\"}");  // non-ASCII: hashed as its UTF-8 bytes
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
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        Reply r = ::Post(server->Port(), "/userdata/upload", body, c.md5);
        EXPECT_EQ(r.status, c.status) << c.name;
    }
    ASSERT_TRUE(server->WaitForRequests(std::size(cases)));
    EXPECT_EQ(log.CountContaining("refused (403): bad signature"), 5);
    for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find(kKey), std::string::npos) << e.text;
}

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
    };
    testsupport::LogCapture log;
    for (const Case& c : cases) {
        server->ClearRequests();
        Reply r = Post(c.path, c.body);
        EXPECT_EQ(r.status, c.status) << c.body.substr(0, 80);
        ASSERT_TRUE(server->WaitForRequests(1));
        auto requests = server->Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].outcome, c.outcome) << c.body.substr(0, 80);
    }
    EXPECT_EQ(server->Store()->RecordCount(), 0);
    EXPECT_EQ(log.CountContaining("refused (4"), static_cast<int>(std::size(cases)));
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
    Envelope(push(19000, 60));
    Envelope(push(19001, 60));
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
    ASSERT_TRUE(StartServer());
    EXPECT_EQ(Envelope(Post("/userdata/download", Mac("dev")))["data"], "{\"kept\":true}");

    testfiles::WriteText(dir / "junk.sqlite", "this is not a database, it is a text file of some length.......");
    GameServer::Options o;
    o.databasePath = dir / "junk.sqlite";
    GameServer junk(o);
    std::string error;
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
    auto start = [&](const std::string& portFile) {
        std::vector<std::string> args = {LB_GAMESERVER_EXE, "--db", dir / "s.sqlite", "--settings", settings,
                                         "--port-file", portFile};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        EXPECT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ), 0);
        for (int i = 0; i < 500 && !std::filesystem::exists(portFile); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return std::make_pair(pid, std::atoi(testfiles::ReadText(portFile).c_str()));
    };
    auto [pid, port] = start(dir / "port1");
    ASSERT_GT(port, 0);
    ASSERT_EQ(Post(port, "/userdata/upload", Upload("dev", "{\"level\":9}")).status, 200);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    auto [pid2, port2] = start(dir / "port2");
    ASSERT_GT(port2, 0);
    Reply r = Post(port2, "/userdata/download", Mac("dev"));
    EXPECT_EQ(json::parse(r.body)["data"], "{\"level\":9}");
    kill(pid2, SIGTERM);
    int status = 0;
    waitpid(pid2, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
#endif

}  // namespace
