/*
 * Runs HttpClient against a small server on the loopback address and checks address rules,
 * replies, failures, logging, downloads and certificates. A test registers handlers, starts the
 * server, sends a request and then pumps the client until the callback has run. Handlers run on
 * the server's threads, while callbacks run on the test thread inside a dispatch call or a frame
 * hook. Waits for a reply end at a deadline, so a lost reply fails the test instead of hanging it.
 */
#include "engine/Net/HttpClient.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/Core/FrameHooks.h"
#include "support/ClosedPort.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestCertificate.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

TEST(HttpClientAddress, OnlyHttpsOrLoopbackHttpIsAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://game.example:8795/", true},
        {"HTTPS://game.example/x", true},
        {"http://127.0.0.1:8080/x", true},
        {"http://127.1.2.3/", true},
        {"http://localhost:1/", true},
        {"http://LocalHost/", true},
        {"http://[::1]:80/", true},
        {"http://game.example/", false},
        {"http://10.0.0.1/", false},
        {"http://127.0.0.1.evil.example/", false},
        {"http://127.0.0.1@evil.example/", false},  // user info; the host is evil.example
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"not an address", false},
        {"/userdata/download", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::string reason;
        EXPECT_EQ(HttpClient::IsAllowedUrl(c.url, &reason), c.allowed);
        // A reason is given exactly when the address is refused.
        EXPECT_EQ(reason.empty(), c.allowed);
    }
}

TEST(HttpClientAddress, ResolvesPathsAsRelativeReferences) {
    struct Case {
        const char* base;
        const char* ref;
        const char* expected;  // nullptr: unusable
    };
    // A reference with a leading slash replaces the whole path of the base; one without it is put
    // after the last slash, so the trailing slash of /game/ matters. For /a/b with ../c, b is
    // dropped first, then .. removes a, which leaves /c and the query.
    const Case cases[] = {
        {"https://h:8795/", "/userdata/download", "https://h:8795/userdata/download"},
        {"https://h:8795/", "api/logCollect/v1/logPush", "https://h:8795/api/logCollect/v1/logPush"},
        {"https://h:8795/game/", "api/x", "https://h:8795/game/api/x"},
        {"https://h:8795/game/", "/userdata/upload", "https://h:8795/userdata/upload"},
        {"https://h:8795/a/b", "../c?x=1", "https://h:8795/c?x=1"},
        {"not a url", "/x", nullptr},
        {"https://h:8795/", "http://[bad", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " + " + c.ref);
        auto got = HttpClient::ResolveUrl(c.base, c.ref);
        if (c.expected) {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, c.expected);
        } else {
            EXPECT_FALSE(got.has_value());
        }
    }
}

using testsupport::ClosedPort;

// A loopback server and a client of the test's own, with a short time-out.
class HttpClientTest : public ::testing::Test {
protected:
    // Limits are small so that failures come quickly: half a second for a plain request, 5 s for a
    // download, and 1 MiB for a body held in memory. Tests below choose their sizes and delays
    // around these numbers.
    HttpClientTest() {
        HttpClient::Settings s;
        s.requestTimeout = 500ms;
        s.downloadTimeout = 5s;
        s.maxBodyBytes = 1024 * 1024;
        client.SetSettings(s);
    }
    // The order matters. Release wakes handlers held by Stall, which could otherwise keep a server
    // thread busy for up to 10 s; then the server stops, and the client shuts down last.
    ~HttpClientTest() override {
        Release();
        server.Stop();
        client.Shutdown();
    }

    // Sends and delivers until the callback has run (or 10 s have passed).
    std::optional<HttpResponse> SendAndWait(HttpRequest request) {
        // The callback runs inside WaitAndDispatch on this thread, so out needs no lock. It stays
        // empty when the deadline passes, which is why callers assert on the result before reading
        // it.
        std::optional<HttpResponse> out;
        client.Send(std::move(request), [&](HttpResponse& r) { out = std::move(r); });
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!out && std::chrono::steady_clock::now() < deadline) client.WaitAndDispatch(100ms);
        return out;
    }
    static HttpRequest Get(const std::string& url) {
        HttpRequest r;
        r.url = url;
        return r;
    }
    // A handler that holds its reply until the test ends.
    void Stall() {
        server.Server().Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            // The wait gives up the mutex, so several held requests and Release can get in. As
            // released stays true, a handler that arrives after Release answers at once. The 10 s
            // limit keeps a broken test from blocking for good.
            std::unique_lock lk(stallMutex);
            stallCv.wait_for(lk, 10s, [this] { return released; });
            res.set_content("late", "text/plain");
        });
    }
    void Release() {
        {
            // The flag is set under the mutex so that a handler cannot test it, miss the change
            // and then sleep through the notification.
            std::lock_guard lk(stallMutex);
            released = true;
        }
        stallCv.notify_all();
    }

    testsupport::LoopbackHttpServer server;
    HttpClient client;
    // Members are destroyed in reverse order, so this mutex and the condition variable go before
    // the server. Handlers use both, so the destructor body has to stop the server first.
    std::mutex stallMutex;
    std::condition_variable stallCv;
    bool released = false;
};

TEST_F(HttpClientTest, PostDeliversStatusHeadersAndBodyOnTheMainThread) {
    std::string gotBody, gotType, gotCustom;
    // This runs on a server thread. The strings it fills are read only after the reply has
    // arrived.
    server.Server().Post("/echo", [&](const httplib::Request& req, httplib::Response& res) {
        gotBody = req.body;
        gotType = req.get_header_value("Content-Type");
        gotCustom = req.get_header_value("X-Test");
        res.status = 201;
        res.set_header("X-Reply", "yes");
        res.set_content("{\"ok\":\"好\"}", "application/json");
    });
    server.Start();

    HttpRequest r;
    r.method = "POST";
    r.url = server.Url("/echo");
    r.body = "{\"名字\":\"勇者\"}";
    r.headers = {{"Content-Type", "application/json"}, {"X-Test", "1"}};
    std::thread::id cbThread;
    std::optional<HttpResponse> got;
    // The request is passed without a move, because its body is compared below with what the
    // server received.
    client.Send(r, [&](HttpResponse& resp) {
        cbThread = std::this_thread::get_id();
        got = std::move(resp);
    });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!got && std::chrono::steady_clock::now() < deadline) client.WaitAndDispatch(100ms);

    ASSERT_TRUE(got);
    EXPECT_TRUE(got->Succeeded()) << got->error;
    EXPECT_EQ(got->status, 201);
    EXPECT_EQ(got->headers["X-Reply"], "yes");
    EXPECT_EQ(std::string(got->body.begin(), got->body.end()), "{\"ok\":\"好\"}");
    // The callback ran on the thread that dispatched, not on one doing the transfer.
    EXPECT_EQ(cbThread, std::this_thread::get_id());
    EXPECT_EQ(gotBody, r.body);
    EXPECT_EQ(gotType, "application/json");
    EXPECT_EQ(gotCustom, "1");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(HttpClientTest, ErrorStatusesAreFailuresWithTheStatusLineLogged) {
    for (int code : {400, 404, 500, 503}) {
        // The code is captured by value, since the handler runs after this loop has ended.
        server.Server().Get("/s" + std::to_string(code), [code](const httplib::Request&, httplib::Response& res) {
            res.status = code;
            res.set_content("server page", "text/plain");
        });
    }
    server.Start();
    for (int code : {400, 404, 500, 503}) {
        SCOPED_TRACE(code);
        // A fresh capture for each code, so that the count of 1 below belongs to this request
        // alone.
        testsupport::LogCapture log;
        auto r = SendAndWait(Get(server.Url("/s" + std::to_string(code))));
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->Succeeded());
        EXPECT_EQ(r->status, code);
        EXPECT_NE(r->error.find(std::to_string(code)), std::string::npos) << r->error;
        // An error page is not passed on: the caller gets the status and the error text, with body
        // and headers empty.
        EXPECT_TRUE(r->body.empty());
        EXPECT_TRUE(r->headers.empty());
        EXPECT_EQ(log.CountErrors("GET /s" + std::to_string(code) + " failed: HTTP/1.1 " + std::to_string(code)), 1);
    }
}

TEST_F(HttpClientTest, EveryRequestHasATimeOut) {
    Stall();
    server.Start();
    testsupport::LogCapture log;
    auto r = SendAndWait(Get(server.Url("/stall")));  // the 500 ms request time-out
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->Succeeded());
    EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
    EXPECT_EQ(log.CountErrors("timed out"), 1);

    HttpRequest own = Get(server.Url("/stall"));  // a time-out of the request's own
    own.timeout = 100ms;
    // A download would normally get the longer download time-out, 5 s here; the request's own 100
    // ms takes its place.
    own.download = true;
    r = SendAndWait(own);
    ASSERT_TRUE(r);
    EXPECT_NE(r->error.find("timed out"), std::string::npos) << r->error;
}

TEST_F(HttpClientTest, RefusedAddressFailsThroughTheCallbackWithoutSending) {
    testsupport::LogCapture log;
    for (const char* url : {"http://game.example/x", "ftp://127.0.0.1/", "", "http://[bad"}) {
        SCOPED_TRACE(url);
        bool called = false;
        HttpResponse got;
        HttpRequest r = Get(url);
        // The label stands in the log where the method and path would otherwise be.
        r.logLabel = "Test.Get";
        client.Send(r, [&](HttpResponse& resp) {
            called = true;
            got = resp;
        });
        EXPECT_FALSE(called);  // never inside Send
        // One call is enough: Send queues the refusal itself and no transfer has to finish first.
        // Callers can thus count on the callback coming later, whatever the address.
        client.DispatchCompletions();
        ASSERT_TRUE(called);
        EXPECT_FALSE(got.Succeeded());
        EXPECT_EQ(got.status, 0);
        EXPECT_NE(got.error.find("refused address"), std::string::npos);
    }
    EXPECT_EQ(log.CountErrors("Test.Get failed: refused address"), 4);
    // The log states the refusal but not the address that was refused.
    EXPECT_FALSE(log.Contains("game.example"));
}

TEST_F(HttpClientTest, NoServerIsAFailureAndTheLogLeavesTheServerAddressOut) {
    // Nothing listens on this port, so the connection fails. Status 0 then means that no HTTP
    // reply came at all.
    const int port = ClosedPort();
    testsupport::LogCapture log;
    auto r = SendAndWait(Get("http://127.0.0.1:" + std::to_string(port) + "/x"));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->Succeeded());
    EXPECT_EQ(r->status, 0);
    // The path is kept in the log, since it tells which request failed.
    EXPECT_EQ(log.CountErrors("GET /x failed"), 1);
    EXPECT_TRUE(log.Contains("<server>")) << r->error;  // curl names the host; the log does not
    EXPECT_FALSE(log.Contains("127.0.0.1"));
}

TEST_F(HttpClientTest, ResponsesAreDeliveredByTheUpdateFrameHook) {
    server.Server().Get("/a", [](const httplib::Request&, httplib::Response& res) { res.set_content("a", "text/plain"); });
    server.Start();
    int delivered = 0;
    for (int i = 0; i < 5; ++i) client.Send(Get(server.Url("/a")), [&](HttpResponse& r) { delivered += r.Succeeded(); });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // The client is never pumped directly here, so the replies can arrive only through the frame
    // hooks. The yield gives the transfers time to run.
    while (delivered < 5 && std::chrono::steady_clock::now() < deadline) {
        engine::RunFrameHooks(engine::FramePhase::LateUpdate);  // not this phase
        engine::RunFrameHooks(engine::FramePhase::Update);
        std::this_thread::yield();
    }
    EXPECT_EQ(delivered, 5);
}

TEST_F(HttpClientTest, CancelledCallsNeverCallBack) {
    // The held reply makes sure the request is still unanswered when it is cancelled.
    Stall();
    server.Start();
    bool called = false;
    auto call = client.Send(Get(server.Url("/stall")), [&](HttpResponse&) { called = true; });
    call->Cancel();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (client.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) client.WaitAndDispatch(50ms);
    // A cancelled call still has to leave the in-flight count, and that is what the loop above
    // waits for.
    EXPECT_EQ(client.InFlight(), 0u);
    EXPECT_FALSE(called);
    // Cancelling does not count as done, so code that polls IsDone alone would wait forever on a
    // cancelled call.
    EXPECT_FALSE(call->IsDone());
}

TEST_F(HttpClientTest, AReplyAboveTheMemoryLimitIsAFailure) {
    server.Server().Get("/big", [](const httplib::Request&, httplib::Response& res) {
        // 2 MiB against the 1 MiB limit set in the fixture.
        res.set_content(std::string(2 * 1024 * 1024, 'x'), "application/octet-stream");
    });
    server.Start();
    auto r = SendAndWait(Get(server.Url("/big")));
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->Succeeded());
    EXPECT_NE(r->error.find("larger than"), std::string::npos) << r->error;
    // The part received before the limit is not handed out as if it were a reply.
    EXPECT_TRUE(r->body.empty());
}

class HttpClientDownloadTest : public HttpClientTest {
protected:
    HttpClientDownloadTest() {
        // Process id and test name keep parallel runs apart. The folder is cleared but not
        // created, so a download into it also shows that the client makes missing folders.
        dir = std::filesystem::temp_directory_path() /
              ("lb_http_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    ~HttpClientDownloadTest() override { std::filesystem::remove_all(dir); }
    // A missing file reads as an empty string, so a comparison with real content fails rather than
    // throws.
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::path dir;
};

TEST_F(HttpClientDownloadTest, StreamsTheBodyToTheFileWithProgress) {
    // Larger than the in-memory limit: a file download does not go through memory.
    const std::string content(3 * 1024 * 1024 + 7, 'z');
    server.Server().Get("/pkg.zip", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(content, "application/zip");
    });
    server.Start();
    HttpRequest r = Get(server.Url("/pkg.zip"));
    r.download = true;
    // Neither dir nor sub exists yet; the client has to create both.
    r.downloadPath = (dir / "sub" / "pkg.zip").string();
    std::optional<HttpResponse> got;
    auto call = client.Send(r, [&](HttpResponse& resp) { got = std::move(resp); });
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!got && std::chrono::steady_clock::now() < deadline) client.WaitAndDispatch(100ms);
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->Succeeded()) << got->error;
    EXPECT_TRUE(got->body.empty());
    EXPECT_EQ(ReadFile(r.downloadPath), content);
    EXPECT_EQ(call->DownloadedBytes(), content.size());
    // The request named no expected size, so this number comes from the reply's own length.
    // Progress is then 3145735 of 3145735 bytes, exactly 1.
    EXPECT_EQ(call->ExpectedBytes(), content.size());
    EXPECT_FLOAT_EQ(call->DownloadProgress(), 1.0f);
    EXPECT_TRUE(call->IsDone());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "sub"), {}), 1);  // no leftovers
}

TEST_F(HttpClientDownloadTest, AFailedDownloadLeavesTheExistingFileAlone) {
    server.Server().Get("/missing.zip", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("not here", "text/plain");
    });
    server.Start();
    std::filesystem::create_directories(dir);
    const auto target = dir / "pkg.zip";
    // The temporary stream closes at the end of this statement, so the old text is on disk before
    // the request starts.
    std::ofstream(target) << "old";
    HttpRequest r = Get(server.Url("/missing.zip"));
    r.download = true;
    r.downloadPath = target.string();
    auto got = SendAndWait(r);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->Succeeded());
    EXPECT_EQ(got->status, 404);
    // The text of the 404 page must not end up in the target.
    EXPECT_EQ(ReadFile(target), "old");
    // Only the old file is there: the failed download left no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(HttpClientDownloadTest, ABodyOfAnotherSizeThanExpectedFailsAndIsNotMovedIntoPlace) {
    server.Server().Get("/five.zip", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("12345", "application/zip");
    });
    server.Start();
    struct Case {
        uint64_t expected;
        bool ok;
    };
    // The body has 5 bytes. An expected size of 0 means no check, so 5 and 0 succeed, while 4 and
    // 6 fail in either direction.
    for (const Case& c : {Case{5, true}, Case{0, true}, Case{4, false}, Case{6, false}}) {
        SCOPED_TRACE(c.expected);
        const auto target = dir / ("got-" + std::to_string(c.expected));
        HttpRequest r = Get(server.Url("/five.zip"));
        r.download = true;
        r.downloadPath = target.string();
        r.expectedBytes = c.expected;
        auto got = SendAndWait(r);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->Succeeded(), c.ok) << got->error;
        // The file appears under its final name only after the size has matched, so its presence
        // can be read as a finished download.
        EXPECT_EQ(std::filesystem::exists(target), c.ok);
    }
    // These are got-5 and got-0.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 2);  // no partial files
}

TEST_F(HttpClientTest, ADownloadThatTricklesIsCutOffByTheLowSpeedLimit) {
    // A byte every 100 ms until the test ends: far below 1000 bytes a second.
    server.Server().Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink& sink) {
            std::unique_lock lk(stallMutex);
            // True means the test is ending, and the reply is closed properly. Otherwise 100 ms
            // have passed and one more byte goes out, about 10 bytes a second.
            if (stallCv.wait_for(lk, 100ms, [this] { return released; })) {
                sink.done();
                return true;
            }
            return sink.write("x", 1);
        });
    });
    server.Start();
    // Starts from the current settings so that the fixture's other limits stay as they are.
    HttpClient::Settings s = client.GetSettings();
    // Longer than the 10 s that SendAndWait allows, so the overall time-out cannot be what ends
    // this download. Only the low-speed rule, under 1000 bytes a second for 1 s, can do so in
    // time.
    s.downloadTimeout = 20s;
    s.lowSpeedLimit = 1000;
    s.lowSpeedTime = 1s;
    client.SetSettings(s);
    testsupport::LogCapture log;
    HttpRequest r = Get(server.Url("/trickle"));
    r.download = true;
    auto got = SendAndWait(r);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->Succeeded());
    // curl's own text, which states the limit in use.
    EXPECT_NE(got->error.find("1000 bytes/sec"), std::string::npos) << got->error;
    EXPECT_EQ(log.CountErrors("GET /trickle failed"), 1);
}

// TLS against a loopback server with a certificate made for the test.
TEST(HttpClientTls, CertificatesAreVerified) {
    testsupport::TestCertificate cert;
    ASSERT_TRUE(cert.Ok());
    // With a certificate and key the server speaks TLS.
    testsupport::LoopbackHttpServer server(cert.Certificate(), cert.Key());
    ASSERT_TRUE(server.Bound());
    server.Server().Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure", "text/plain"); });
    server.Start();

    HttpClient client;
    // Used twice with the same client and server, so the trust setting is the only thing that
    // differs between the two results.
    auto send = [&] {
        std::optional<HttpResponse> out;
        HttpRequest r;
        r.url = server.Url("/x");
        client.Send(r, [&](HttpResponse& resp) { out = std::move(resp); });
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!out && std::chrono::steady_clock::now() < deadline) client.WaitAndDispatch(100ms);
        return out;
    };

    auto untrusted = send();  // a certificate nobody vouches for
    ASSERT_TRUE(untrusted);
    EXPECT_FALSE(untrusted->Succeeded());
    EXPECT_NE(untrusted->error.find("certificate"), std::string::npos) << untrusted->error;

    // The process id keeps test runs side by side from sharing the file.
    const auto pem = std::filesystem::temp_directory_path() / ("lb_ca_" + std::to_string(::getpid()) + ".pem");
    ASSERT_TRUE(cert.WritePem(pem.string()));
    HttpClient::Settings s = client.GetSettings();
    // The server's own certificate becomes the list of trusted ones, and new settings take effect
    // for the requests sent after them.
    s.caBundlePath = pem.string();
    client.SetSettings(s);
    auto trusted = send();
    // Removed only after the reply, as the client needs the file while connecting, and before the
    // assertions, so a failure leaves nothing behind.
    std::filesystem::remove(pem);
    ASSERT_TRUE(trusted);
    EXPECT_TRUE(trusted->Succeeded()) << trusted->error;
    EXPECT_EQ(std::string(trusted->body.begin(), trusted->body.end()), "secure");
    client.Shutdown();
    server.Stop();
}

}  // namespace
