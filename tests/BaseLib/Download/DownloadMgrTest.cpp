// The content update against a content server on 127.0.0.1: the remote version file, the archive
// download with its tries and passes, unpacking, the reload, and what is refused.
#include "BaseLib/Download/DownloadMgr.h"

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/ContentFolderFixture.h"
#include "BaseLib/Download/UpdateTestSupport.h"
#include "BaseLib/Download/ZipHelper.h"
#include "engine/Content/TextAsset.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using BaseLib::AssetBundleUtils;
using BaseLib::DownloadMgr;
using BaseLib::ResVersion;
using contentfolder::FolderLayout;
using engine::AssetKind;
using updatetest::ArchiveEntry;

// These texts are matched against the captured log, so the wording in DownloadMgr is part of what
// the tests check. If a message is reworded, the tests that expect one of it fail, but the checks
// that expect a count of 0 go on passing and prove nothing.
const char* const kUpdated = "DownloadMgr.CheckRemote() => 更新完成";
const char* const kUpToDate = "DownloadMgr.CheckRemote() => 当前已是最新的资源,不需要更新!";
const char* const kDownloadError = "DownloadMgr.StartDownloadAssets() => 下载文件出错";

// A small content copy of two packages, where config depends on common. The copies differ only in
// their version and in the welcome text, which Welcome() reads back to tell which copy is in use.
FolderLayout Layout(const std::string& version, const std::string& welcome) {
    FolderLayout f;
    f.resVersion = version;
    f.realHashes = true;  // the update's packages are checked against its index
    f.packages = {
        {"common", {}, {{"text/welcome", AssetKind::Text, welcome}}, "", ""},
        {"config", {"common"}, {{"config/config0/buff", AssetKind::Bytes, std::string(4, '\0')}}, "", ""},
    };
    return f;
}

class DownloadMgrTest : public contentfolder::ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        DownloadMgr::ResetForTests();
        // The check captures nothing and looks up the instance at each call, so it does not hold
        // on to a DownloadMgr that ResetForTests has replaced.
        Mgr().SetAppUpdateCheck([](const ResVersion& r) { return DownloadMgr::Instance().NeedUpdateAppVersion(&r); });
        contentfolder::WriteFolder(builtIn, Layout("1.0.0", "built-in"));
    }
    void TearDown() override {
        engine::Application::Reset();
        DownloadMgr::ResetForTests();
        // The client is shut down while the server still runs, because the fixture's members are
        // destroyed only after TearDown.
        engine::HttpClient::Instance().Shutdown();
        BaseLib::ZipHelper::ResetLimits();
        ContentFixture::TearDown();
    }

    std::string ZipName(const std::string& from, const std::string& to) {
        return AssetBundleUtils::GetBundleZipName("Android", from, to);
    }
    // Archives lie in a folder named for the application version, here 1.0.0, whatever content
    // versions they lead from and to. The version file lies one level higher, directly in
    // /Android/.
    std::string ArchivePath(const std::string& zipName) { return "/Android/1.0.0/" + zipName; }

    // The remote version file for `version`, listing the archive from `from` with `size`.
    void PutRemoteVersion(const std::string& version, const std::string& from, int64_t size, const std::string& app = "1.0.0") {
        ResVersion remote;
        remote.AppVer = app;
        remote.SetVersion(version);
        // A negative size leaves the archive out of the record altogether, which is not the same
        // as listing it with size 0.
        if (size >= 0) remote.AddZipInfo(ZipName(from, version), size);
        server.Put("/Android/Ver.dis", remote.SerializeObject());
    }
    // The archive from `from` to the content copy `to` (plus `extra` entries), served and listed.
    std::string PutUpdate(const std::string& from, const FolderLayout& to, std::vector<ArchiveEntry> extra = {},
                          bool list = true, std::string password = {}) {
        // Builds the copy on disk, reads it back as entries named relative to its Android folder,
        // appends the extra entries, then packs and serves the result. The names are relative to
        // Android because the archive is unpacked into the writable Android folder.
        const fs::path folder = temp / ("copy-" + to.resVersion);
        fs::remove_all(folder);
        contentfolder::WriteFolder(folder, to);
        auto entries = updatetest::EntriesOf(folder / "Android");
        for (auto& e : extra) entries.push_back(std::move(e));
        const fs::path file = temp / "archive.zip";
        updatetest::WriteArchive(file, entries, password);
        const std::string zipName = ZipName(from, to.resVersion);
        server.PutFile(ArchivePath(zipName), file);
        // The size is measured on the finished archive, so the record agrees with the bytes
        // served. With `list` false, -1 keeps the archive out of the record.
        PutRemoteVersion(to.resVersion, from, list ? static_cast<int64_t>(fs::file_size(file)) : -1);
        return zipName;
    }
    // Init of the content manager, then the whole update.
    void RunUpdate() {
        // DownloadMgr::Init has to run before InitMgr: it puts back a content folder that a
        // cut-off swap left set aside, and the content manager must find that folder in place when
        // it reads the present version.
        DownloadMgr::Instance().Init(server.BaseUrl());
        ASSERT_TRUE(InitMgr());
        engine::Task<> task = DownloadMgr::Instance().StartDownload(true);
        ASSERT_TRUE(updatetest::PumpUntil([&] { return task.IsDone(); }));
        // Holds for the refusal tests too: a failed update ends its task normally and shows in the
        // log and in DownloadError(), not as a failed task.
        EXPECT_FALSE(task.HasFailed());
    }
    std::string Welcome() {
        auto text = Mgr().LoadAssetSync<engine::TextAsset>("text/welcome.txt");
        // The marker keeps a text that could not be loaded apart from one that is empty.
        return text ? std::string(text->Text()) : std::string("<none>");
    }
    std::string Persistent() const { return writable + "/Android"; }

    updatetest::ContentServer server;
    testsupport::LogCapture log;
};

TEST_F(DownloadMgrTest, AnUpdateIsDownloadedUnpackedAndLoaded) {
    const std::string zipName = PutUpdate("1.0.0", Layout("1.0.1", "updated"));
    RunUpdate();
    EXPECT_EQ(log.CountOf(kUpdated), 1);
    EXPECT_EQ(log.CountErrors(""), 0);
    EXPECT_EQ(Mgr().PersistentVersion(), "1.0.1");
    EXPECT_EQ(Mgr().LatestAssetVersion(), "1.0.1");
    EXPECT_EQ(Welcome(), "updated");
    EXPECT_EQ(server.Requests("/Android/Ver.dis"), 1);
    EXPECT_EQ(server.Requests(ArchivePath(zipName)), 1);
    EXPECT_TRUE(log.Contains("下载完成 " + zipName));
    EXPECT_TRUE(log.Contains("开始下载远程资源: totalFileCnt:1, contentSize:"));
    EXPECT_TRUE(log.Contains("DownloadMgr.CheckRemote:\nremoteAppVersion: 1.0.0, localResVersion:1.0.0\n"
                             "remoteResVersion: 1.0.1, localResVersion:1.0.0\n"));
    // Neither the archive nor the staging folder may stay behind in the writable area after a good
    // update.
    EXPECT_FALSE(fs::exists(Persistent() + "/" + zipName));
    EXPECT_FALSE(fs::exists(BaseLib::ZipHelper::StagingFolder(Persistent())));
    // Without an argument the check uses the remote record just read. Its application version
    // equals the running one, 1.0.0, and equal is not older.
    EXPECT_FALSE(DownloadMgr::Instance().NeedUpdateAppVersion());
}

TEST_F(DownloadMgrTest, AnArchiveTheRecordDoesNotListStillDownloads) {
    const std::string zipName = PutUpdate("1.0.0", Layout("1.0.1", "updated"), {}, /*list=*/false);
    RunUpdate();
    // The archive's name follows from the two versions, so it can be requested without an entry in
    // the record. What is lost is the declared size, hence the 0 in the log.
    EXPECT_TRUE(log.Contains("totalFileCnt:1, contentSize:0"));
    EXPECT_EQ(log.CountOf(kUpdated), 1);
    EXPECT_EQ(Welcome(), "updated");
}

TEST_F(DownloadMgrTest, EqualOrOlderRemoteContentDownloadsNothing) {
    // The built-in content is 1.0.0, so the first version is equal and the second older. The
    // record lists an archive that the server does not hold; a request for it would still be
    // counted and raise the total to 2.
    for (const char* remote : {"1.0.0", "0.9.9"}) {
        SCOPED_TRACE(remote);
        log.Clear();
        PutRemoteVersion(remote, "1.0.0", 10);
        RunUpdate();
        EXPECT_EQ(log.CountOf(kUpToDate), 1);
        EXPECT_EQ(log.CountOf(kUpdated), 0);
        EXPECT_EQ(server.TotalRequests(), 1);  // the version file only
        // The counts start again from 0, so that each round can expect exactly one request.
        server.Clear();
    }
}

TEST_F(DownloadMgrTest, ADownloadThatFailsThreeTimesFailsThePassAndThreePassesEndTheUpdate) {
    const std::string zipName = PutUpdate("1.0.0", Layout("1.0.1", "updated"));
    // Far more failures than the update makes requests, so that no try can succeed.
    server.FailNext(ArchivePath(zipName), 1000);
    RunUpdate();
    EXPECT_EQ(server.Requests(ArchivePath(zipName)), 9);  // three tries in each of three passes
    EXPECT_EQ(server.Requests("/Android/Ver.dis"), 1);    // read once for all passes
    // The error is logged once for each pass, after its third try, and not once for each of the
    // nine requests.
    EXPECT_EQ(log.CountErrors(kDownloadError), 3);
    EXPECT_TRUE(log.Contains(", 设置的超时时间:600, error:"));  // the time-out the requests had
    EXPECT_EQ(log.CountOf(kUpdated), 0);
    EXPECT_EQ(DownloadMgr::Instance().RepeatCount(), 0);
    EXPECT_TRUE(DownloadMgr::Instance().DownloadError());
    EXPECT_EQ(Mgr().LatestAssetVersion(), "1.0.0");
    EXPECT_EQ(Welcome(), "built-in");
    // Without a version file in the writable folder nothing there can pass for an installed
    // update, and the built-in content stays in use.
    EXPECT_FALSE(fs::exists(Persistent() + "/Ver.dis"));
}

TEST_F(DownloadMgrTest, TwoFailedTriesAndAGoodThirdAreOneGoodDownload) {
    const std::string zipName = PutUpdate("1.0.0", Layout("1.0.1", "updated"));
    // Uses up all but the last of the three tries in the first pass. A good third try must leave
    // no trace of the other two: no download error is logged and no second pass starts.
    server.FailNext(ArchivePath(zipName), 2);
    RunUpdate();
    EXPECT_EQ(server.Requests(ArchivePath(zipName)), 3);
    EXPECT_EQ(log.CountErrors(kDownloadError), 0);
    EXPECT_EQ(log.CountOf(kUpdated), 1);
    EXPECT_EQ(Welcome(), "updated");
}

TEST_F(DownloadMgrTest, AHostileIncompleteOrTamperedArchiveLeavesThePreviousContentInUse) {
    using Entries = std::vector<ArchiveEntry>;
    // A package of the archive replaced after its index was written.
    const auto replace = [](std::string body) {
        // The body is captured by value because the returned function runs long after replace()
        // has returned.
        return [body](Entries& entries) {
            for (auto& e : entries)
                if (e.name == "GameRes/common") e.data = body;
        };
    };
    // The same size, other bytes.
    const auto flip = [](Entries& entries) {
        // XOR with a non-zero value always changes the byte. As the size stays the same, only the
        // comparison of the MD5 can find the change, whereas replace("short") is found by the
        // size.
        for (auto& e : entries)
            if (e.name == "GameRes/common") e.data.back() = static_cast<char>(e.data.back() ^ 0x5a);
    };
    // One way to spoil an update. `change` edits the layout before the copy is written, so index
    // and packages still agree; `tamper` edits the finished entries, so they no longer do. An
    // empty password stands for the right one, which WriteArchive fills in.
    struct Case {
        const char* what;
        Entries extra{};
        std::function<void(FolderLayout&)> change{};
        std::string password{};
        bool encrypt = true;
        std::function<void(Entries&)> tamper{};
        // With 1, an archive of 5000 bytes is declared as 5001 and arrives too short; with -1 it
        // is declared as 4999 and arrives too long. Both are refused as downloads, before anything
        // is unpacked, and so expect another error text.
        int64_t declaredExtra = 0;  // added to the archive size the remote record declares
        const char* error = "cannot be unpacked; the present content stays in use";
    };
    const std::vector<Case> cases = {
        {"parent folder", {{"../../escape.txt", "x"}}, {}, ""},
        {"absolute name", {{"/tmp/lbtest-update-escape.txt", "x"}}, {}, ""},
        {"symbolic link", {{"GameRes/link", "../../../escape.txt", ArchiveEntry::Kind::Symlink}}, {}, ""},
        {"another version inside", {}, [](FolderLayout& f) { f.resVersion = "1.0.9"; }, ""},
        {"wrong password", {}, {}, "not-the-password"},
        {"entries in the clear", {}, {}, "", false},
        {"a package that does not match its MD5", {}, {}, "", true, flip},
        {"a package of another size than its index line", {}, {}, "", true, replace("short")},
        {"a package its index lists is missing", {}, {}, "", true,
         [](Entries& entries) { std::erase_if(entries, [](const ArchiveEntry& e) { return e.name == "GameRes/common"; }); }},
        {"fewer bytes than the record declares", {}, {}, "", true, {}, 1, kDownloadError},
        {"more bytes than the record declares", {}, {}, "", true, {}, -1, kDownloadError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier update is in use.
        fs::remove_all(Persistent());
        contentfolder::WriteFolder(writable, Layout("1.0.1", "first update"));
        // Taken with the earlier update in place but before the helper folder and the archive are
        // made. Both are deleted again before the update runs, otherwise the comparison at the end
        // would report them as changes.
        const auto before = updatetest::Snapshot(temp.Path());
        FolderLayout next = Layout("1.0.2", "second update");
        if (c.change) c.change(next);
        // The archive is named for 1.0.2 whatever it holds.
        const fs::path folder = temp / "hostile";
        fs::remove_all(folder);
        contentfolder::WriteFolder(folder, next);
        auto entries = updatetest::EntriesOf(folder / "Android");
        // The extra entry follows a full set of valid ones, so its refusal must also leave none of
        // those behind.
        for (const auto& e : c.extra) entries.push_back(e);
        if (c.tamper) c.tamper(entries);
        fs::remove_all(folder);
        const fs::path file = temp / "archive.zip";
        updatetest::WriteArchive(file, entries, c.password, c.encrypt);
        // The earlier update is in use, so the archive asked for leads from 1.0.1 and not from the
        // built-in 1.0.0.
        const std::string zipName = ZipName("1.0.1", "1.0.2");
        server.PutFile(ArchivePath(zipName), file);
        PutRemoteVersion("1.0.2", "1.0.1", static_cast<int64_t>(fs::file_size(file)) + c.declaredExtra);
        fs::remove(file);
        log.Clear();

        RunUpdate();
        // A refused unpack fails each pass once; a wrong size fails each of the three tries.
        const bool sizeFault = c.declaredExtra != 0;
        EXPECT_EQ(server.Requests(ArchivePath(zipName)), sizeFault ? 9 : 3);
        EXPECT_EQ(log.CountOf(kUpdated), 0);
        EXPECT_GE(log.CountErrors(c.error), 3);
        EXPECT_EQ(updatetest::Snapshot(temp.Path()), before);  // nothing written anywhere
        // This path is outside the temporary folder, where the snapshot cannot see it, and needs a
        // check of its own.
        EXPECT_FALSE(fs::exists("/tmp/lbtest-update-escape.txt"));
        EXPECT_FALSE(fs::exists(temp / "escape.txt"));
        EXPECT_EQ(Mgr().PersistentVersion(), "1.0.1");
        EXPECT_EQ(Welcome(), "first update");
        server.Clear();
        // Brings the next case back to the state after SetUp. The application check is registered
        // again because the content manager that held it has been reset.
        engine::Application::Reset();
        BaseLib::AssetBundleMgr::ResetForTests();
        DownloadMgr::ResetForTests();
        Mgr().SetAppUpdateCheck([](const ResVersion& r) { return DownloadMgr::Instance().NeedUpdateAppVersion(&r); });
    }
}

TEST_F(DownloadMgrTest, ARemoteVersionThatIsNotDigitsAndDotsIsRefused) {
    // 2 + 63 = 65 characters, all of them digits or dots, so it is refused for its length alone.
    const std::string tooLong = "1." + std::string(63, '0');
    // The version becomes part of the archive's name and so of the requested address, which is why
    // separators, parent folders, queries and spaces must not get through. 99999999999.0.0 has the
    // right form, but its first field does not fit in 32 bits.
    for (const std::string& version :
         {std::string("1.0.1/../../../x"), std::string("../2"), std::string("1.0.1?a=b"), std::string("2.0 "),
          std::string(""), std::string("99999999999.0.0"), tooLong}) {
        SCOPED_TRACE(version);
        log.Clear();
        PutRemoteVersion(version, "1.0.0", 10);
        RunUpdate();
        // Only the version file was asked for; no address was built from the refused text.
        EXPECT_EQ(server.TotalRequests(), 1);
        EXPECT_EQ(log.CountErrors("the remote content version is refused"), 1);
        EXPECT_EQ(log.CountOf(kUpToDate), 0);  // refused, not "already the latest"
        // The refused record is not kept, so later callers cannot read a version from it.
        EXPECT_FALSE(DownloadMgr::Instance().RemoteResVersion().has_value());
        server.Clear();
    }
}

TEST_F(DownloadMgrTest, AMalformedOrMissingRemoteVersionFileSkipsTheUpdate) {
    server.Put("/Android/Ver.dis", "{not json");
    RunUpdate();
    EXPECT_EQ(log.CountErrors("the remote version file is malformed"), 1);
    EXPECT_EQ(server.TotalRequests(), 1);
    // Removes the version file as well, so the second run gets a 404 where the first got text that
    // is not JSON.
    server.Clear();
    log.Clear();
    RunUpdate();  // 404: start-up goes on with the present content, and says so
    EXPECT_EQ(server.TotalRequests(), 1);
    EXPECT_EQ(log.CountContaining("the remote version file could not be read (time-out 10 s); start-up goes on with "
                                  "the present content"),
              1);
    EXPECT_EQ(log.CountOf(kUpToDate), 0);
    // This line compares the remote and local versions, so it must not appear when there is no
    // remote record.
    EXPECT_FALSE(log.Contains("DownloadMgr.CheckRemote:"));
}

TEST_F(DownloadMgrTest, AnApplicationOlderThanTheRemoteRecordDownloadsNothing) {
    // The content 1.0.1 is newer than the built-in 1.0.0 and would be downloaded. Only the
    // application check stops it: 1.1 against 1.0.0 is equal in the first field, then 0 is less
    // than 1.
    PutRemoteVersion("1.0.1", "1.0.0", 10, "1.1");
    RunUpdate();
    // Unlike a record with a refused version, this one is kept, so the check without an argument
    // can still report that a newer application is needed.
    EXPECT_TRUE(DownloadMgr::Instance().NeedUpdateAppVersion());
    EXPECT_EQ(log.CountContaining("made for application version 1.1, newer than this application's 1.0.0; the content "
                                  "update is skipped"),
              1);
    EXPECT_EQ(server.TotalRequests(), 1);
    EXPECT_EQ(log.CountOf(kUpToDate), 0);
    EXPECT_EQ(log.CountOf(kUpdated), 0);
}

TEST_F(DownloadMgrTest, RemoteAddressesMustBeHttpsOrLoopback) {
    struct Case {
        std::string url;
        std::string root;  // empty: refused
    };
    // Plain http is accepted for the local machine only. A base address with or without a closing
    // slash gives the same root.
    const std::vector<Case> cases = {
        {"https://cdn.example.com/content", "https://cdn.example.com/content/Android/"},
        {"https://cdn.example.com/content/", "https://cdn.example.com/content/Android/"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/Android/"},
        {"http://localhost:8080/c", "http://localhost:8080/c/Android/"},
        {"http://cdn.example.com/content", ""},
        {"ftp://cdn.example.com/content", ""},
        {"file:///etc", ""},
        {"cdn.example.com", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        DownloadMgr::Instance().Init(c.url);
        EXPECT_EQ(DownloadMgr::Instance().RemoteRootUrl(), c.root);
        // The version address is the root plus the application version, the same folder that
        // ArchivePath uses. It stays empty for a refused address, so no partial address can be
        // requested.
        EXPECT_EQ(DownloadMgr::Instance().RemoteVersionUrl(), c.root.empty() ? "" : c.root + "1.0.0/");
    }
    // A refused address makes no request at all.
    DownloadMgr::Instance().Init("http://cdn.example.com/content");
    engine::Task<> task = DownloadMgr::Instance().StartDownload(true);
    // The task is complete at once, without a frame having run.
    EXPECT_TRUE(task.IsDone());
    EXPECT_EQ(engine::HttpClient::Instance().InFlight(), 0u);
}

TEST_F(DownloadMgrTest, InitRepairsASwapThatACrashCutOff) {
    contentfolder::WriteFolder(writable, Layout("1.0.1", "first update"));
    // The state after a crash between the two renames of a swap: the present content is set aside
    // and nothing has taken its place.
    fs::rename(Persistent(), BaseLib::ZipHelper::SetAsideFolder(Persistent()));
    DownloadMgr::Instance().Init(server.BaseUrl());
    ASSERT_TRUE(InitMgr());
    // The version is found only because Init put the folder back before the content manager looked
    // for it.
    EXPECT_EQ(Mgr().PersistentVersion(), "1.0.1");
    EXPECT_FALSE(fs::exists(BaseLib::ZipHelper::SetAsideFolder(Persistent())));
}

}  // namespace
