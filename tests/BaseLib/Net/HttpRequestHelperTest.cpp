/*
 * Posts through the static request helper to a loopback HTTP server, then checks both what the
 * server received and what the callback was given. The server's handlers record requests under a
 * mutex, while callbacks run on the test thread when the engine client dispatches completions.
 * Helper and client settings are shared by the whole process, so the fixture sets them up for each
 * test and puts them back afterwards.
 */
#include "BaseLib/Net/HttpRequestHelper.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/Net/HttpClient.h"
#include "support/ClosedPort.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace std::chrono_literals;
using BaseLib::HttpRequestHelper;

// Has the accepted form, 32 lowercase hex digits; the settings test shows an uppercase key and a
// 16-digit key being refused.
const std::string kKey = "0123456789abcdef0123456789abcdef";

// What one callback delivered. The defaults match no real outcome: status 0 is neither 200 nor -1,
// so a callback that never ran fails the checks.
struct Reply {
    bool called = false;
    int calls = 0;
    int64_t status = 0;
    std::optional<engine::HttpHeaders> headers;
    std::optional<std::string> body;
};

using testsupport::ClosedPort;

class HttpRequestHelperTest : public ::testing::Test {
protected:
    HttpRequestHelperTest() {
        saved = engine::HttpClient::Instance().GetSettings();
        auto s = saved;
        // Keeps the time-out case short: /stall holds its answer for up to 10 s, so the client
        // gives up first.
        s.requestTimeout = 500ms;
        engine::HttpClient::Instance().SetSettings(s);
        HttpRequestHelper::ResetSettings();
        EXPECT_TRUE(HttpRequestHelper::SetSigningKey(kKey));
        EXPECT_TRUE(HttpRequestHelper::SetServerUrl(server.Url("/")));
        server.Server().Post(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // Scoped to the recording only, because the /stall branch below locks the same
                // mutex again.
                std::lock_guard lk(mutex);
                paths.push_back(req.path);
                bodies.push_back(req.body);
                signatures.push_back(req.get_header_value("md5"));
                types.push_back(req.get_header_value("Content-Type"));
            }
            if (req.path == "/status/500") res.status = 500;
            if (req.path == "/status/404") res.status = 404;
            if (req.path == "/stall") {
                std::unique_lock lk(mutex);
                // Waiting gives up the mutex, so the destructor can take it to set released.
                cv.wait_for(lk, 10s, [this] { return released; });
            }
            // Leaves before any content is set, which gives a successful answer without a body.
            if (req.path == "/empty") return;
            res.set_header("X-Server-Time", "1700000000");
            res.set_content("{\"status\":\"ok\",\"data\":\"数据\"}", "application/json");
        });
        server.Server().Get(R"(/.*)", [this](const httplib::Request&, httplib::Response&) { ++gets; });
        server.Start();
    }
    // The order matters: a stalled handler is released first, so that stopping the server need not
    // sit out its 10 s wait. The client is shut down before its saved settings return.
    ~HttpRequestHelperTest() override {
        {
            std::lock_guard lk(mutex);
            released = true;
        }
        cv.notify_all();
        server.Stop();
        engine::HttpClient::Instance().Shutdown();
        engine::HttpClient::Instance().SetSettings(saved);
        HttpRequestHelper::ResetSettings();
    }

    // Turns the asynchronous call into a blocking one: the callback fills r and Wait() dispatches
    // until called is true. After 10 s without an answer r keeps its defaults.
    Reply Post(const std::string& path, const std::string& json) {
        Reply r;
        HttpRequestHelper::Post(path, json, [&](int64_t status, const auto& headers, const auto& body) {
            r.called = true;
            ++r.calls;
            r.status = status;
            r.headers = headers;
            r.body = body;
        });
        Wait(r.called);
        return r;
    }
    // Takes the flag by reference, since the callback changes it during dispatching inside the
    // loop; a copy would stay false until the deadline.
    static void Wait(const bool& done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done && std::chrono::steady_clock::now() < deadline)
            engine::HttpClient::Instance().WaitAndDispatch(100ms);
        engine::HttpClient::Instance().DispatchCompletions();  // a second call would show here
    }

    engine::HttpClient::Settings saved;
    testsupport::LoopbackHttpServer server;
    std::mutex mutex;
    std::condition_variable cv;
    bool released = false;
    std::vector<std::string> paths, bodies, signatures, types;
    std::atomic<int> gets{0};
};

TEST_F(HttpRequestHelperTest, SignsTheExactBodyBytesWithTheKey) {
    struct Case {
        std::string json;
        const char* signature;  // MD5 of the key directly followed by the body
    };
    const Case cases[] = {
        {"", "8516ac99dc60603295de7bdb6a153530"},  // the key alone
        {"{\"名字\":\"勇者\",\"n\":1}", "b50d0684346d068ac75204581d9fb6da"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(HttpRequestHelper::Signature(c.json), c.signature);
        Reply r = Post("/userdata/upload", c.json);
        EXPECT_EQ(r.status, 200);
        std::lock_guard lk(mutex);
        // Stops the test before back() is used on an empty vector, should no request have reached
        // the server.
        ASSERT_FALSE(signatures.empty());
        EXPECT_EQ(signatures.back(), c.signature);
        EXPECT_EQ(bodies.back(), c.json);
        EXPECT_EQ(types.back(), "application/json");
    }
}

TEST_F(HttpRequestHelperTest, PathsLandUnderTheServerRoot) {
    // One path has a leading slash and one has none. The server URL ends in a slash, so joining
    // must neither double it nor lose it.
    for (const char* path : {"/userdata/download", "api/logCollect/v1/logPush"}) {
        Reply r = Post(path, "{}");
        EXPECT_EQ(r.status, 200) << path;
    }
    std::lock_guard lk(mutex);
    EXPECT_EQ(paths, (std::vector<std::string>{"/userdata/download", "/api/logCollect/v1/logPush"}));
}

TEST_F(HttpRequestHelperTest, ACompletedExchangeGivesStatusHeadersAndText) {
    Reply r = Post("/userdata/download", "{}");
    EXPECT_EQ(r.calls, 1);
    EXPECT_EQ(r.status, 200);
    ASSERT_TRUE(r.headers);
    EXPECT_EQ(r.headers->at("X-Server-Time"), "1700000000");
    ASSERT_TRUE(r.body);
    EXPECT_EQ(*r.body, "{\"status\":\"ok\",\"data\":\"数据\"}");

    Reply empty = Post("/empty", "{}");  // no body: no text
    EXPECT_EQ(empty.status, 200);
    EXPECT_TRUE(empty.headers);
    EXPECT_FALSE(empty.body);

    bool called = false;
    std::optional<std::vector<uint8_t>> bytes;
    // The same exchange through the variant that hands over raw bytes instead of text.
    HttpRequestHelper::PostWithWebRequest("/userdata/download", "{}", [&](int64_t status, const auto&, const auto& b) {
        called = true;
        EXPECT_EQ(status, 200);
        bytes = b;
    });
    Wait(called);
    ASSERT_TRUE(bytes);
    const std::string text(bytes->begin(), bytes->end());
    EXPECT_EQ(text, "{\"status\":\"ok\",\"data\":\"数据\"}");
}

TEST_F(HttpRequestHelperTest, EveryFailureIsMinusOneWithNoHeadersAndNoBody) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string path;
    };
    const int closed = ClosedPort();
    const Case cases[] = {
        {"status 500", [] {}, "/status/500"},
        {"status 404", [] {}, "/status/404"},
        {"time-out", [] {}, "/stall"},
        {"no server", [closed] { HttpRequestHelper::SetServerUrl("http://127.0.0.1:" + std::to_string(closed) + "/"); },
         "/userdata/download"},
        {"unusable address", [] {}, "http://[bad"},
        {"plain http off loopback", [] {}, "http://game.example/userdata/download"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "no server" case redirects the shared server URL and nothing in the loop puts it
        // back, so cases that need the live server must come before it.
        c.arrange();
        // A new capture for each case, so the count of one error below belongs to this request
        // alone.
        testsupport::LogCapture log;
        Reply r = Post(c.path, "{\"secret\":1}");
        EXPECT_EQ(r.calls, 1);
        EXPECT_EQ(r.status, -1);
        EXPECT_FALSE(r.headers);
        EXPECT_FALSE(r.body);
        EXPECT_EQ(log.CountErrors("failed"), 1);  // the error text is kept in the log
        EXPECT_FALSE(log.Contains(kKey));
        EXPECT_FALSE(log.Contains("127.0.0.1"));
    }
}

TEST_F(HttpRequestHelperTest, SettingsAreCheckedAndNeverLogged) {
    const std::string host = HttpRequestHelper::GetHost();
    testsupport::LogCapture log;
    EXPECT_FALSE(HttpRequestHelper::SetServerUrl("http://game.example:8795/"));
    EXPECT_FALSE(HttpRequestHelper::SetServerUrl("ftp://127.0.0.1/"));
    // A refused URL must leave the earlier one in force.
    EXPECT_EQ(HttpRequestHelper::GetHost(), host);
    EXPECT_FALSE(HttpRequestHelper::SetSigningKey("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_FALSE(HttpRequestHelper::SetSigningKey("0123456789abcdef"));
    EXPECT_EQ(HttpRequestHelper::Signature(""), "8516ac99dc60603295de7bdb6a153530");  // key unchanged
    // Two URLs and two keys were refused above, with one error each.
    EXPECT_EQ(log.CountErrors("refused"), 4);
    EXPECT_FALSE(log.Contains("game.example"));
    EXPECT_FALSE(log.Contains("0123456789"));

    HttpRequestHelper::ResetSettings();
    const std::string gate = HttpRequestHelper::GetGateHost();
    EXPECT_EQ(HttpRequestHelper::GetHost(), gate);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(gate.rfind("https://", 0), 0u);
    EXPECT_EQ(gate.substr(gate.size() - 6), ":8795/");
}

TEST_F(HttpRequestHelperTest, GetSendsNothingAndNeverCallsBack) {
    bool called = false;
    HttpRequestHelper::Get("/userdata/download", {{"a", "1"}}, [&](const std::string&) { called = true; });
    // False means that nothing completed within 50 ms, so no request was under way.
    EXPECT_FALSE(engine::HttpClient::Instance().WaitAndDispatch(50ms));
    EXPECT_FALSE(called);
    EXPECT_EQ(gets.load(), 0);
}

}  // namespace
