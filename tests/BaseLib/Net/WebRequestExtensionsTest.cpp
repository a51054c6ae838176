#include "BaseLib/Net/WebRequestExtensions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/Net/HttpClient.h"
#include "support/LoopbackHttpServer.h"

namespace {

using namespace std::chrono_literals;
using BaseLib::WebRequest;
using BaseLib::WebRequestExtensions;

class WebRequestExtensionsTest : public ::testing::Test {
protected:
    WebRequestExtensionsTest() {
        saved = engine::HttpClient::Instance().GetSettings();
        auto s = saved;
        s.downloadTimeout = 300ms;
        engine::HttpClient::Instance().SetSettings(s);
        dir = std::filesystem::temp_directory_path() /
              ("lb_web_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        server.Server().Get("/Ver.dis", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"ResVer\":\"1.0.3\"}", "text/plain");
        });
        server.Server().Get("/pkg.zip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(package, "application/zip");
        });
        server.Server().Get("/missing.zip", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        server.Server().Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lk(mutex);
            cv.wait_for(lk, 10s, [this] { return released; });
            res.set_content("late", "text/plain");
        });
        server.Start();
    }
    ~WebRequestExtensionsTest() override {
        {
            std::lock_guard lk(mutex);
            released = true;
        }
        cv.notify_all();
        server.Stop();
        engine::HttpClient::Instance().Shutdown();
        engine::HttpClient::Instance().SetSettings(saved);
        std::filesystem::remove_all(dir);
    }

    struct Outcome {
        int successes = 0;
        int failures = 0;
        std::string error;
        bool Ended() const { return successes + failures > 0; }
    };
    Outcome Send(const std::shared_ptr<WebRequest>& request, int timeout) {
        Outcome o;
        WebRequestExtensions::SendWebRequest(
            request, [&] { ++o.successes; },
            [&](const std::string& e) {
                ++o.failures;
                o.error = e;
            },
            timeout);
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!o.Ended() && std::chrono::steady_clock::now() < deadline)
            engine::HttpClient::Instance().WaitAndDispatch(100ms);
        engine::HttpClient::Instance().DispatchCompletions();
        return o;
    }

    engine::HttpClient::Settings saved;
    testsupport::LoopbackHttpServer server;
    std::filesystem::path dir;
    std::string package = std::string(200000, 'p') + "end";
    std::mutex mutex;
    std::condition_variable cv;
    bool released = false;
};

TEST_F(WebRequestExtensionsTest, SuccessKeepsTheBodyInMemoryOrInTheFile) {
    auto text = WebRequest::Get(server.Url("/Ver.dis"));
    Outcome o = Send(text, 0);
    EXPECT_EQ(o.successes, 1);
    EXPECT_EQ(o.failures, 0);
    EXPECT_TRUE(text->IsDone());
    EXPECT_EQ(text->ResponseCode(), 200);
    EXPECT_EQ(std::string(text->Data().begin(), text->Data().end()), "{\"ResVer\":\"1.0.3\"}");

    auto file = WebRequest::Get(server.Url("/pkg.zip"));
    file->SetDownloadPath((dir / "pkg.zip").string());
    o = Send(file, 60);
    EXPECT_EQ(o.successes, 1);
    EXPECT_TRUE(file->Data().empty());
    EXPECT_FLOAT_EQ(file->DownloadProgress(), 1.0f);
    EXPECT_EQ(file->DownloadedBytes(), package.size());
    std::ifstream in(dir / "pkg.zip", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), package);
}

TEST_F(WebRequestExtensionsTest, FailuresCallOnFailureWithTheErrorText) {
    auto missing = WebRequest::Get(server.Url("/missing.zip"));
    Outcome o = Send(missing, 0);
    EXPECT_EQ(o.successes, 0);
    EXPECT_EQ(o.failures, 1);
    EXPECT_NE(o.error.find("404"), std::string::npos) << o.error;
    EXPECT_EQ(missing->ResponseCode(), 404);

    // A time-out of 0 takes the download time-out setting: no request waits for ever.
    auto stalled = WebRequest::Get(server.Url("/stall"));
    o = Send(stalled, 0);
    EXPECT_EQ(o.failures, 1);
    EXPECT_NE(o.error.find("timed out"), std::string::npos) << o.error;

    auto refused = WebRequest::Get("http://cdn.example/pkg.zip");  // content addresses are https
    o = Send(refused, 0);
    EXPECT_EQ(o.failures, 1);
    EXPECT_NE(o.error.find("refused address"), std::string::npos) << o.error;

    o = Send(nullptr, 0);
    EXPECT_EQ(o.failures, 1);
}

TEST_F(WebRequestExtensionsTest, ADisposedRequestNeverCallsBack) {
    auto request = WebRequest::Get(server.Url("/stall"));
    int calls = 0;
    WebRequestExtensions::SendWebRequest(request, [&] { ++calls; }, [&](const std::string&) { ++calls; }, 60);
    request->Dispose();
    {
        std::lock_guard lk(mutex);
        released = true;
    }
    cv.notify_all();
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (engine::HttpClient::Instance().InFlight() > 0 && std::chrono::steady_clock::now() < deadline)
        engine::HttpClient::Instance().WaitAndDispatch(50ms);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(request->IsDone());
}

TEST_F(WebRequestExtensionsTest, AHandlerMayReleaseTheRequest) {
    auto request = WebRequest::Get(server.Url("/missing.zip"));
    std::string error;
    bool ended = false;
    WebRequestExtensions::SendWebRequest(
        request, nullptr,
        [&](const std::string& e) {
            request.reset();  // the last reference goes inside the handler
            error = e;
            ended = true;
        },
        0);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!ended && std::chrono::steady_clock::now() < deadline) engine::HttpClient::Instance().WaitAndDispatch(100ms);
    EXPECT_TRUE(ended);
    EXPECT_NE(error.find("404"), std::string::npos);
}

}  // namespace
