#include "BaseLib/Utils/FileUtil.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "support/TestFiles.h"
#include "engine/Platform/Paths.h"

namespace {

namespace fs = std::filesystem;
using BaseLib::BinaryReader;
using BaseLib::BinaryWriter;
using BaseLib::FileUtil;
using engine::LogType;
using testfiles::FileNames;
using testfiles::LogCapture;
using testfiles::ReadText;
using testfiles::TempFolder;
using testfiles::WriteText;

std::span<const uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

class FileUtilTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Paths::SetDataRoot(m_data.Path()); }
    void TearDown() override { engine::Paths::ResetToDefaults(); }
    std::string Documents() const { return m_data / "Documents/"; }

    TempFolder m_data;  // the data root
    TempFolder m_tmp;   // scratch files
};

TEST_F(FileUtilTest, FormatPathAddsOneSlash) {
    const std::pair<const char*, const char*> cases[] = {{"a", "a/"}, {"a/", "a/"}, {"a/b", "a/b/"}, {"", "/"}, {"/", "/"}};
    for (auto& [in, out] : cases) EXPECT_EQ(FileUtil::FormatPath(in), out) << in;
}

TEST_F(FileUtilTest, PersistentDirectoryIsCreatedUnderTheDataRoot) {
    EXPECT_EQ(FileUtil::GetLocalPersistentDataPath(), Documents());
    EXPECT_TRUE(fs::is_directory(Documents()));
    EXPECT_EQ(FileUtil::GetPersistentFilePath("x.bin"), Documents() + "x.bin");
}

TEST_F(FileUtilTest, PersistentDirectoryErrorIsLoggedAndThePathStillGiven) {
    WriteText(m_tmp / "file", "in the way");
    engine::Paths::SetDataRoot(m_tmp / "file");
    LogCapture log;
    EXPECT_EQ(FileUtil::GetLocalPersistentDataPath(), m_tmp / "file/Documents/");
    EXPECT_TRUE(log.Contains("FileUtil.GetLocalPersistentDataPath() => ex:"));
}

TEST_F(FileUtilTest, PersistentFilesRoundTrip) {
    EXPECT_FALSE(FileUtil::IsPersistentFileExit("save/a.bin"));
    EXPECT_FALSE(FileUtil::LoadPersistentFile("save/a.bin").has_value());
    EXPECT_FALSE(FileUtil::LoadPersistentFile("save/a.bin", [](BinaryReader&) { FAIL(); }));

    ASSERT_TRUE(FileUtil::SavePersistentFile("save/a.bin", [](BinaryWriter& w) {
        w.WriteInt32(-7);
        w.WriteString("名字");
        w.WriteSingle(1.25f);
        w.WriteInt64(1LL << 40);
    }));
    EXPECT_TRUE(FileUtil::IsPersistentFileExit("save/a.bin"));
    EXPECT_TRUE(fs::exists(Documents() + "save/a.bin"));

    int32_t i = 0;
    std::string s;
    float f = 0;
    int64_t l = 0;
    ASSERT_TRUE(FileUtil::LoadPersistentFile("save/a.bin", [&](BinaryReader& r) {
        i = r.ReadInt32();
        s = r.ReadString();
        f = r.ReadSingle();
        l = r.ReadInt64();
    }));
    EXPECT_EQ(i, -7);
    EXPECT_EQ(s, "名字");
    EXPECT_EQ(f, 1.25f);
    EXPECT_EQ(l, 1LL << 40);

    ASSERT_TRUE(FileUtil::SavePersistentFile("b.txt", AsBytes("hello")));
    EXPECT_EQ(FileUtil::LoadPersistentFile("b.txt"), (FileUtil::Bytes{'h', 'e', 'l', 'l', 'o'}));
    EXPECT_TRUE(FileUtil::DeletePersistentFile("b.txt"));
    EXPECT_FALSE(FileUtil::IsPersistentFileExit("b.txt"));
    EXPECT_TRUE(FileUtil::DeletePersistentFile("b.txt")) << "already gone";
}

TEST_F(FileUtilTest, PersistentCallsRefuseNamesLeavingTheDirectory) {
    WriteText(m_data / "outside.txt", "secret");
    for (const char* name : {"../outside.txt", "a/../../outside.txt", "/etc/hostname", "..", "", "a\\..\\..\\x"}) {
        LogCapture log;
        EXPECT_FALSE(FileUtil::IsPersistentFileExit(name)) << name;
        EXPECT_FALSE(FileUtil::LoadPersistentFile(name).has_value()) << name;
        EXPECT_FALSE(FileUtil::SavePersistentFile(name, AsBytes("x"))) << name;
        EXPECT_FALSE(FileUtil::DeletePersistentFile(name)) << name;
        EXPECT_EQ(log.Lines().size(), 4u) << name;
    }
    EXPECT_EQ(ReadText(m_data / "outside.txt"), "secret");
    for (const char* name : {"a.txt", "a/b.txt", "..x", "x..", "a/.../b"}) EXPECT_TRUE(FileUtil::IsSafeRelativeName(name)) << name;
}

TEST_F(FileUtilTest, LoadWithReader) {
    std::string path = m_tmp / "data.bin";
    EXPECT_FALSE(FileUtil::LoadLocalFile(path, nullptr)) << "missing file";
    EXPECT_FALSE(FileUtil::LoadLocalFile(path).has_value());
    WriteText(path, "abcd");
    EXPECT_TRUE(FileUtil::LoadLocalFile(path, nullptr)) << "no reader, file exists";
    EXPECT_EQ(FileUtil::LoadLocalFile(path)->size(), 4u);
    EXPECT_FALSE(FileUtil::IsLocalFileExit(m_tmp.Path())) << "a folder is not a file";
    EXPECT_FALSE(FileUtil::LoadLocalFile(m_tmp.Path()).has_value());

    {
        LogCapture log;
        EXPECT_FALSE(FileUtil::LoadLocalFile(path, [](BinaryReader&) { throw std::runtime_error("bad table row 3"); }));
        ASSERT_EQ(log.Count(LogType::Error), 1);
        EXPECT_TRUE(log.Contains("bad table row 3"));
    }
    {
        LogCapture log;
        EXPECT_FALSE(FileUtil::LoadLocalFile(path, [](BinaryReader& r) { r.ReadInt64(); })) << "read past the end";
        EXPECT_EQ(log.Count(LogType::Error), 1);
    }
    uint32_t v = 0;
    EXPECT_TRUE(FileUtil::LoadLocalFile(path, [&](BinaryReader& r) { v = r.ReadUInt32(); }));
    EXPECT_EQ(v, 0x64636261u);
}

TEST_F(FileUtilTest, SaveReplacesTheTargetByRenaming) {
    std::string path = m_tmp / "dir/sub/target.bin";
    ASSERT_TRUE(FileUtil::SaveLocalFile(path, AsBytes("old content")));
    // A second name for the old file: writing in place would change it too.
    ASSERT_EQ(::link(path.c_str(), (m_tmp / "dir/sub/old").c_str()), 0);
    ASSERT_TRUE(FileUtil::SaveLocalFile(path, AsBytes("new")));
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_EQ(ReadText(m_tmp / "dir/sub/old"), "old content");
    auto names = FileNames(m_tmp / "dir/sub");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"old", "target.bin"})) << "no temporary file left";

    ASSERT_TRUE(FileUtil::SaveLocalFile(m_tmp / "dir/", "joined.txt", AsBytes("j")));
    EXPECT_EQ(ReadText(m_tmp / "dir/joined.txt"), "j");
    ASSERT_TRUE(FileUtil::SaveLocalFile(m_tmp / "dir/", "w.txt", [](BinaryWriter& w) { w.WriteByte('w'); }));
    EXPECT_EQ(ReadText(m_tmp / "dir/w.txt"), "w");
}

TEST_F(FileUtilTest, SaveWithWriterErrors) {
    std::string path = m_tmp / "t.bin";
    ASSERT_TRUE(FileUtil::SaveLocalFile(path, FileUtil::WriteAction()));
    EXPECT_TRUE(FileUtil::IsLocalFileExit(path));
    EXPECT_EQ(FileUtil::GetFileSize(path), 0) << "no writer: an empty file";

    WriteText(path, "keep");
    {
        LogCapture log;
        EXPECT_FALSE(FileUtil::SaveLocalFile(path, [](BinaryWriter& w) {
            w.WriteInt32(1);
            throw std::runtime_error("writer broke");
        }));
        EXPECT_TRUE(log.Contains("writer broke"));
        EXPECT_EQ(log.Count(LogType::Error), 1);
    }
    EXPECT_EQ(ReadText(path), "keep");

    fs::create_directories(m_tmp / "adir");
    LogCapture log;
    EXPECT_FALSE(FileUtil::SaveLocalFile(m_tmp / "adir", AsBytes("x"))) << "target is a folder";
    EXPECT_EQ(log.Count(LogType::Error), 1);
}

class FileUtilTreeTest : public FileUtilTest {
protected:
    void SetUp() override {
        FileUtilTest::SetUp();
        root = m_tmp / "root";
        for (const char* f : {"a.txt", "b.meta", ".hidden", "noext", "sub/c.txt", "sub/c.txt.meta", "sub/deep/d.txt",
                              "sub2/e.txt", "sub2/e.bytes"})
            WriteText(root + "/" + f, f);
    }
    static size_t IndexOf(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<size_t>(std::find(v.begin(), v.end(), s) - v.begin());
    }
    std::string root;
};

TEST_F(FileUtilTreeTest, RecursiveListingPutsFilesBeforeSubDirectories) {
    std::vector<std::string> files{"kept"};
    ASSERT_TRUE(FileUtil::RecursiveDirectory(root, files, true, {".meta"}));
    EXPECT_EQ(files[0], "kept") << "appends";
    files.erase(files.begin());
    std::vector<std::string> sorted = files;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{root + "/.hidden", root + "/a.txt", root + "/noext", root + "/sub/c.txt",
                                                root + "/sub/deep/d.txt", root + "/sub2/e.bytes", root + "/sub2/e.txt"}));
    // The root's own files first, then each sub-directory's whole tree in one piece, its files first.
    for (const char* f : {"/.hidden", "/a.txt", "/noext"}) EXPECT_LT(IndexOf(files, root + f), 3u) << f;
    EXPECT_EQ(IndexOf(files, root + "/sub/deep/d.txt"), IndexOf(files, root + "/sub/c.txt") + 1);
    size_t e1 = IndexOf(files, root + "/sub2/e.txt"), e2 = IndexOf(files, root + "/sub2/e.bytes");
    EXPECT_EQ(std::max(e1, e2) - std::min(e1, e2), 1u);

    files.clear();
    ASSERT_TRUE(FileUtil::RecursiveDirectory(root + "/", files, false, {}));
    EXPECT_EQ(files.size(), 4u) << "not recursive: the root's files only";
    for (auto& f : files) EXPECT_EQ(f.find("//"), std::string::npos) << f;
}

TEST_F(FileUtilTreeTest, ExtensionFiltersMatchTheEndOfTheExtension) {
    std::vector<std::string> files;
    ASSERT_TRUE(FileUtil::RecursiveDirectory(root, files, true, {"meta", "txt", "den"}));
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{root + "/noext", root + "/sub2/e.bytes"}));

    files.clear();
    ASSERT_TRUE(FileUtil::RecursiveDirectory2(root, files, true, {".txt", "txt"}));
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{root + "/a.txt", root + "/sub/c.txt", root + "/sub/deep/d.txt",
                                               root + "/sub2/e.txt"}))
        << "each file once";

    LogCapture log;
    EXPECT_FALSE(FileUtil::RecursiveDirectory(root + "/missing", files, true, {}));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(FileUtilTest, SetPathToRelativeStripsOnlyThePrefixAndTheExtension) {
    struct Case {
        std::string in;
        bool ignoreExtension;
        std::string out;
    };
    const Case cases[] = {
        {"/root/a/b.txt", false, "a/b.txt"},
        {"/root/a/b.txt", true, "a/b"},
        {"/root/x/root/c.txt", false, "x/root/c.txt"},
        {"/root/a.txt/b.txt", true, "a.txt/b"},
        {"/root/t.txt.txt", true, "t.txt"},
        {"/other/root/d.txt", true, "/other/root/d"},
        {"/root/dir.v2/noext", true, "dir.v2/noext"},
        {"/root/", false, ""},
    };
    std::vector<std::string> files;
    for (auto& c : cases) files.push_back(c.in);
    for (size_t i = 0; i < files.size(); ++i) {
        std::vector<std::string> one{files[i]};
        FileUtil::SetPathToRelative("/root/", one, cases[i].ignoreExtension);
        EXPECT_EQ(one[0], cases[i].out) << cases[i].in;
    }
    std::vector<std::string> many{"/root/1.a", "/root/2.b"};
    FileUtil::SetPathToRelative("/root/", many, true);
    EXPECT_EQ(many, (std::vector<std::string>{"1", "2"})) << "in place, in order";
}

TEST_F(FileUtilTest, GetExtensionFollowsTheLastNamePart) {
    const std::pair<const char*, const char*> cases[] = {
        {"a/b.txt", ".txt"}, {"b.tar.gz", ".gz"}, {".gitignore", ".gitignore"}, {"a.d/b", ""}, {"a/b.", ""}, {"", ""}};
    for (auto& [in, out] : cases) EXPECT_EQ(FileUtil::GetExtension(in), out) << in;
}

TEST_F(FileUtilTest, CopyFolderCopiesTheTreeAndRefusesItself) {
    std::string src = m_tmp / "src", dst = m_tmp / "dst";
    WriteText(src + "/a.txt", "A");
    WriteText(src + "/s/b.txt", "B");
    WriteText(src + "/s/t/c.txt", "C");
    WriteText(dst + "/a.txt", "old");
    WriteText(dst + "/other.txt", "stays");
    ASSERT_TRUE(FileUtil::CopyFolder(src, dst));
    EXPECT_EQ(ReadText(dst + "/a.txt"), "A");
    EXPECT_EQ(ReadText(dst + "/s/b.txt"), "B");
    EXPECT_EQ(ReadText(dst + "/s/t/c.txt"), "C");
    EXPECT_EQ(ReadText(dst + "/other.txt"), "stays");

    LogCapture log;
    EXPECT_FALSE(FileUtil::CopyFolder(src, src + "/s/copy"));
    EXPECT_FALSE(FileUtil::CopyFolder(src, src + "/"));
    EXPECT_FALSE(FileUtil::CopyFolder(m_tmp / "nothing", dst));
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_FALSE(fs::exists(src + "/s/copy"));
}

TEST_F(FileUtilTest, CompareFileCases) {
    std::string a = m_tmp / "a", b = m_tmp / "b", c = m_tmp / "c", d = m_tmp / "d", big1 = m_tmp / "big1",
                big2 = m_tmp / "big2";
    WriteText(a, "same bytes");
    WriteText(b, "same bytes");
    WriteText(c, "same bytez");
    WriteText(d, "same bytes!");
    std::string big(40000, 'x');
    WriteText(big1, big);
    big.back() = 'y';
    WriteText(big2, big);
    struct Case {
        std::string first, second;
        bool equal;
    };
    const Case cases[] = {{a, a, true},   {a, b, true},       {a, c, false},          {a, d, false},
                          {a, m_tmp / "none", false},          {m_tmp / "none", m_tmp / "none", false},
                          {big1, big2, false},                 {big1, big1, true}};
    for (auto& k : cases) EXPECT_EQ(FileUtil::CompareFile(k.first, k.second), k.equal) << k.first << " " << k.second;
}

TEST_F(FileUtilTest, FileSizeAndDelete) {
    std::string p = m_tmp / "f";
    EXPECT_EQ(FileUtil::GetFileSize(p), 0);
    WriteText(p, "12345");
    EXPECT_EQ(FileUtil::GetFileSize(p), 5);
    EXPECT_TRUE(FileUtil::DeleteLocalFile(p));
    EXPECT_FALSE(FileUtil::IsLocalFileExit(p));
}

}  // namespace
