#include "BaseLib/Download/ZipHelper.h"

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/Download/UpdateTestSupport.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

namespace {

using BaseLib::ZipHelper;
using Kind = updatetest::ArchiveEntry::Kind;
using updatetest::ArchiveEntry;
using updatetest::Snapshot;
namespace fs = std::filesystem;

class ZipHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = temp / "data/Android";
        archive = temp / "update.zip";
        // The present content: an earlier update with a package that the next one does not carry.
        testfiles::WriteText(root + "/Ver.dis", "old version");
        testfiles::WriteText(root + "/GameRes/keep", "kept package");
        testfiles::WriteText(root + "/GameRes/common", "old common");
        testfiles::WriteText(temp / "outside.txt", "outside");
    }
    void TearDown() override {
        ZipHelper::ResetLimits();
        BaseLib::AssetBundleConst::Reset();
    }
    // Everything in the temporary folder, so that a write anywhere shows.
    std::map<std::string, std::string> All() const { return Snapshot(temp.Path()); }

    testfiles::TempFolder temp;
    std::string root, archive;
};

TEST_F(ZipHelperTest, UnpacksFoldersAndFilesOverThePresentContent) {
    updatetest::WriteArchive(archive, {{"GameRes/", "", Kind::Folder},
                                       {"Ver.dis", "new version"},
                                       {"GameRes/common", "new common"},
                                       {"GameRes/deep/er/pkg", std::string(300000, 'x')}});
    ASSERT_TRUE(ZipHelper::UnZipSync(archive, root + "/"));

    auto now = Snapshot(root);
    EXPECT_EQ(now["Ver.dis"], "new version");
    EXPECT_EQ(now["GameRes/common"], "new common");
    EXPECT_EQ(now["GameRes/keep"], "kept package");  // carried over from the present content
    EXPECT_EQ(now["GameRes/deep/er/pkg"], std::string(300000, 'x'));
    EXPECT_FALSE(fs::exists(ZipHelper::StagingFolder(root)));
    EXPECT_FALSE(fs::exists(ZipHelper::SetAsideFolder(root)));
    EXPECT_TRUE(fs::exists(archive));  // the caller deletes it
}

TEST_F(ZipHelperTest, AFirstUpdateCreatesTheFolderAndAMissingArchiveIsNothingToDo) {
    fs::remove_all(root);
    EXPECT_TRUE(ZipHelper::UnZipSync(archive, root));  // no archive yet
    EXPECT_FALSE(fs::exists(root));
    updatetest::WriteArchive(archive, {{"Ver.dis", "v"}});
    ASSERT_TRUE(ZipHelper::UnZipSync(archive, root));
    EXPECT_EQ(testfiles::ReadText(root + "/Ver.dis"), "v");
}

TEST_F(ZipHelperTest, ALinkedFileOfThePresentContentIsNeverWrittenThrough) {
    // The staging folder shares the present files; an entry replacing one must not change the
    // file the present content holds while the unpack is still undecided.
    ZipHelper::StagedCheck check = [&](const std::string& staging) {
        EXPECT_EQ(testfiles::ReadText(staging + "/GameRes/common"), "new common");
        EXPECT_EQ(testfiles::ReadText(root + "/GameRes/common"), "old common");
        return false;  // and then refuse it
    };
    updatetest::WriteArchive(archive, {{"GameRes/common", "new common"}});
    auto before = All();
    EXPECT_FALSE(ZipHelper::UnZipSync(archive, root, check));
    EXPECT_EQ(All(), before);
}

TEST_F(ZipHelperTest, HostileOrBrokenArchivesFailWholeAndTouchNothing) {
    struct Case {
        const char* what;
        std::vector<ArchiveEntry> entries;
        std::string password;  // empty: the right one
        ZipHelper::Limits limits;
        bool encrypt = true;
    };
    ZipHelper::Limits small;
    small.maxEntryBytes = 1000;
    small.maxTotalBytes = 1500;
    const std::vector<Case> cases = {
        {"parent folder", {{"Ver.dis", "new"}, {"../escape.txt", "x"}}, "", {}},
        {"parent folder inside a path", {{"GameRes/../../escape.txt", "x"}}, "", {}},
        {"absolute name", {{"/tmp/lbtest-absolute-escape.txt", "x"}}, "", {}},
        {"backslash", {{"..\\escape.txt", "x"}}, "", {}},
        {"drive letter", {{"C:/escape.txt", "x"}}, "", {}},
        {"control character", {{"GameRes/a\nb", "x"}}, "", {}},
        {"symbolic link", {{"Ver.dis", "new"}, {"GameRes/link", "../../outside.txt", Kind::Symlink}}, "", {}},
        {"symbolic link to a folder", {{"GameRes/dir", "/tmp", Kind::Symlink}, {"GameRes/dir/x", "x"}}, "", {}},
        {"entry above the size cap", {{"Ver.dis", "new"}, {"GameRes/big", std::string(1001, 'b')}}, "", small},
        {"entries above the total cap", {{"GameRes/a", std::string(800, 'a')}, {"GameRes/b", std::string(800, 'b')}}, "", small},
        {"wrong password", {{"Ver.dis", "new"}}, "not-the-password", {}},
        {"a file over a folder", {{"GameRes", "not a folder"}}, "", {}},
        {"entries in the clear", {{"Ver.dis", "new"}}, "", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZipHelper::SetLimits(c.limits);
        updatetest::WriteArchive(archive, c.entries, c.password, c.encrypt);
        auto before = All();
        testsupport::LogCapture log;
        EXPECT_FALSE(ZipHelper::UnZipSync(archive, root));
        EXPECT_EQ(All(), before);
        EXPECT_FALSE(fs::exists("/tmp/lbtest-absolute-escape.txt"));
        EXPECT_GE(log.CountErrors("ZipHelper.UnZip() =>"), 1);
        EXPECT_FALSE(log.Contains(BaseLib::AssetBundleConst::ArchivePassword()));
    }
}

// An entry marked with an encryption the archive library cannot read is refused before it is opened
// (opening it would leak, which the sanitizer build reports).
TEST_F(ZipHelperTest, AnEntryInAnUnreadableEncryptionIsRefused) {
    updatetest::WriteArchive(archive, {{"Ver.dis", "new"}}, "", false);
    std::string bytes = testfiles::ReadText(archive);
    // General-purpose flag bits 0 and 6, "encrypted" with "strong encryption", in the local and the
    // central header.
    for (const std::string& sig : {std::string("PK\x03\x04", 4), std::string("PK\x01\x02", 4)}) {
        const size_t at = bytes.find(sig);
        ASSERT_NE(at, std::string::npos);
        bytes[at + (sig[2] == 3 ? 6 : 8)] |= 0x41;
    }
    testfiles::WriteText(archive, bytes);
    auto before = All();
    testsupport::LogCapture log;
    EXPECT_FALSE(ZipHelper::UnZipSync(archive, root));
    EXPECT_EQ(All(), before);
    EXPECT_TRUE(log.Contains("entry Ver.dis is encrypted with a method this client cannot read"));
}

TEST_F(ZipHelperTest, AnArchiveThatIsNoArchiveFails) {
    testfiles::WriteText(archive, "PK\x03\x04 truncated");
    auto before = All();
    EXPECT_FALSE(ZipHelper::UnZipSync(archive, root));
    EXPECT_EQ(All(), before);
}

TEST_F(ZipHelperTest, TheAwaitableFormGivesTheSameResult) {
    updatetest::WriteArchive(archive, {{"Ver.dis", "new version"}});
    engine::Task<bool> task = ZipHelper::UnZip(archive, root);
    ASSERT_TRUE(task.IsDone());
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(testfiles::ReadText(root + "/Ver.dis"), "new version");
}

TEST_F(ZipHelperTest, AnInterruptedSwapIsRepaired) {
    const std::string aside = ZipHelper::SetAsideFolder(root), staging = ZipHelper::StagingFolder(root);
    // Cut off after the present content was set aside: it is put back.
    fs::rename(root, aside);
    testfiles::WriteText(staging + "/Ver.dis", "half written");
    ZipHelper::RecoverInterruptedSwap(root + "/");
    EXPECT_EQ(testfiles::ReadText(root + "/Ver.dis"), "old version");
    EXPECT_FALSE(fs::exists(aside));
    EXPECT_FALSE(fs::exists(staging));
    // Cut off after the new content moved in: the old one is removed.
    testfiles::WriteText(aside + "/Ver.dis", "older");
    ZipHelper::RecoverInterruptedSwap(root);
    EXPECT_EQ(testfiles::ReadText(root + "/Ver.dis"), "old version");
    EXPECT_FALSE(fs::exists(aside));
}

}  // namespace
