/*
 * Downloads small files from a local test server and checks order, retries, size checks and
 * progress of BatchDownloader. The call order is AddFile for the whole queue, then MoveNext to
 * pick a file and LoadCurrent to fetch it, repeated until MoveNext returns false. LoadCurrent
 * returns at once with a wait object, and the download advances while the tests pump frames.
 * Finish joins these last two steps.
 */
#include "BaseLib/Download/BatchDownloader.h"

#include <gtest/gtest.h>

#include "BaseLib/Download/UpdateTestSupport.h"
#include "support/EngineFixture.h"
#include "support/TestFiles.h"

namespace {

using BaseLib::BatchDownloader;
using BaseLib::DownloadStep;

class BatchDownloaderTest : public EngineFixture {
protected:
    // The HTTP client is shared by the whole process, so changed settings must be put back. It is
    // shut down here while the server and the folder still exist, since members are destroyed
    // after TearDown.
    void TearDown() override {
        engine::HttpClient::Instance().Shutdown();
        engine::HttpClient::Instance().SetSettings({});
        EngineFixture::TearDown();
    }
    // Runs the current file to its end.
    bool Finish(BatchDownloader& d) {
        auto& wait = d.LoadCurrent(false, false);
        // The result tells that the wait ended, not that the file arrived; a failed download ends
        // the wait too, so tests look at Error().
        return updatetest::PumpUntil([&] { return !wait.KeepWaiting(); });
    }

    updatetest::ContentServer server;
    testfiles::TempFolder temp;
};

TEST_F(BatchDownloaderTest, FilesComeInQueueOrderAndCountWithTheirDeclaredSizes) {
    server.Put("/v/a.zip", std::string(100, 'a'));
    server.Put("/v/b.zip", std::string(300, 'b'));
    BatchDownloader d;
    ASSERT_TRUE(d.AddFile(temp.Path(), server.BaseUrl() + "/v", "a.zip", 100, "md5a", "1"));
    // This folder and address end in a slash and those above do not; both forms must join with the
    // name correctly.
    ASSERT_TRUE(d.AddFile(temp.Path() + "/", server.BaseUrl() + "/v/", "b.zip", 300, "", ""));
    EXPECT_EQ(d.ContentSize(), 400);
    EXPECT_EQ(d.TotalFileCnt(), 2);

    ASSERT_TRUE(d.MoveNext());
    EXPECT_EQ(d.CurrentContentName(), "a.zip");
    EXPECT_EQ(d.CurrentContentMD5(), "md5a");
    // One file is still queued after the first MoveNext, so the first file already gives 2 - 1 + 1
    // = 2.
    EXPECT_EQ(d.CurrentFileIndex(), 2);  // as counted: total - still queued + 1
    ASSERT_TRUE(Finish(d));
    EXPECT_EQ(d.Error(), "");
    EXPECT_EQ(d.CurrentDownUrl(), server.BaseUrl() + "/v/a.zip");
    EXPECT_EQ(d.DownloadedContentSize(), 100);
    // 100 of 400 declared bytes.
    EXPECT_FLOAT_EQ(d.ContentProgress(), 0.25f);

    ASSERT_TRUE(d.MoveNext());
    ASSERT_TRUE(Finish(d));
    EXPECT_FALSE(d.MoveNext());
    EXPECT_EQ(d.DownloadedContentSize(), 400);
    EXPECT_FLOAT_EQ(d.ContentProgress(), 1.0f);
    EXPECT_EQ(testfiles::ReadText(temp / "a.zip"), std::string(100, 'a'));
    EXPECT_EQ(testfiles::ReadText(temp / "b.zip"), std::string(300, 'b'));
}

TEST_F(BatchDownloaderTest, EachFileGetsThreeTriesOnTheSameAddressAndMustArriveWithItsDeclaredSize) {
    // Starts from the current settings so that only the time-out differs.
    auto settings = engine::HttpClient::Instance().GetSettings();
    settings.downloadTimeout = std::chrono::seconds(7);
    engine::HttpClient::Instance().SetSettings(settings);
    struct Case {
        const char* what;
        int failures;
        int64_t declared;
        bool ok;
        int requests;
        DownloadStep lastStep;
    };
    // The body is 4 bytes long. A size other than the declared one counts as a failed try, so
    // declaring 5 or 3 costs all three requests, while declaring 0 turns the size check off.
    const Case cases[] = {
        {"first try", 0, 4, true, 1, DownloadStep::CdnUrl},
        {"third try", 2, 4, true, 3, DownloadStep::BackToSource},
        {"three failures", 3, 4, false, 3, DownloadStep::BackToSource},
        {"no size declared", 0, 0, true, 1, DownloadStep::CdnUrl},
        {"shorter than declared", 0, 5, false, 3, DownloadStep::BackToSource},
        {"longer than declared", 0, 3, false, 3, DownloadStep::BackToSource},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A separate path per case keeps the request counts and the target files apart.
        const std::string path = "/f" + std::to_string(n++) + ".zip";
        server.Put(path, "body");
        server.FailNext(path, c.failures);
        BatchDownloader d;
        ASSERT_TRUE(d.AddFile(temp.Path(), server.BaseUrl(), path.substr(1), c.declared, "", ""));
        ASSERT_TRUE(d.MoveNext());
        ASSERT_TRUE(Finish(d));
        EXPECT_EQ(server.Requests(path), c.requests);
        EXPECT_EQ(d.CurrentDownloadStep(), c.lastStep);
        EXPECT_EQ(d.CurrentTimeOut(), 7);  // the time-out the requests really had
        EXPECT_EQ(d.Error().empty(), c.ok) << d.Error();
        // Progress adds the declared size, not the received one, so the file with no declared size
        // adds 0 although its 4 bytes arrived.
        EXPECT_EQ(d.DownloadedContentSize(), c.ok ? c.declared : 0);
        // A body of the wrong size must not be left under the target name.
        EXPECT_EQ(std::filesystem::exists(temp / path.substr(1)), c.ok);
    }
}

TEST_F(BatchDownloaderTest, AFailedDownloadLeavesAnExistingFileAlone) {
    // The server has no such file, so the tries fail and the earlier content must survive them.
    testfiles::WriteText(temp / "x.zip", "earlier");
    BatchDownloader d;
    ASSERT_TRUE(d.AddFile(temp.Path(), server.BaseUrl(), "x.zip", 0, "", ""));  // 404
    ASSERT_TRUE(d.MoveNext());
    ASSERT_TRUE(Finish(d));
    EXPECT_NE(d.Error(), "");
    EXPECT_EQ(testfiles::ReadText(temp / "x.zip"), "earlier");
}

TEST_F(BatchDownloaderTest, ATotalOfZeroGivesNoProgressFractionOfItsOwn) {
    server.Put("/z.zip", "zz");
    BatchDownloader d;
    ASSERT_TRUE(d.AddFile(temp.Path(), server.BaseUrl(), "z.zip", 0, "", ""));
    EXPECT_EQ(d.ContentProgress(), 0.0f);
    ASSERT_TRUE(d.MoveNext());
    ASSERT_TRUE(Finish(d));
    // Still 0 after a successful download, so a progress of 1 cannot be used as the sign of
    // completion when no sizes are declared.
    EXPECT_EQ(d.ContentProgress(), 0.0f);
    EXPECT_EQ(d.Error(), "");
}

TEST_F(BatchDownloaderTest, FileNamesThatAreNotOnePlainNameAreRefused) {
    BatchDownloader d;
    // The name becomes part of a local path, so parent steps, separators, a drive prefix and an
    // empty name are turned away before they enter the queue.
    for (const char* name : {"../x.zip", "a/b.zip", "/abs.zip", "", "..", "c:x.zip"})
        EXPECT_FALSE(d.AddFile(temp.Path(), server.BaseUrl(), name, 1, "", "")) << name;
    EXPECT_EQ(d.TotalFileCnt(), 0);
    EXPECT_FALSE(d.MoveNext());
    // With no current file the returned wait is already over and the error is set, so a caller
    // that waits on it does not hang.
    auto& wait = d.LoadCurrent();
    EXPECT_FALSE(wait.KeepWaiting());
    EXPECT_NE(d.Error(), "");
    EXPECT_EQ(server.TotalRequests(), 0);
}

TEST_F(BatchDownloaderTest, DroppingTheDownloaderAbandonsItsRequest) {
    server.Put("/d.zip", "dd");
    {
        BatchDownloader d;
        ASSERT_TRUE(d.AddFile(temp.Path(), server.BaseUrl(), "d.zip", 2, "", ""));
        ASSERT_TRUE(d.MoveNext());
        // No frame is pumped between starting the request and the end of the block, so the
        // downloader is destroyed before its download can be completed.
        d.LoadCurrent();
    }
    updatetest::PumpUntil([] { return engine::HttpClient::Instance().InFlight() == 0; });
    // Gives a late callback two more frames to run, where it would touch the destroyed object.
    engine::Application::RunFrames(2);  // no callback reaches the dropped downloader
}

}  // namespace
