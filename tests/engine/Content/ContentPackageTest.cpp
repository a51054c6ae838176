/*
 * Checks the package file, a zip with index.json and the assets under assets/, from both ends:
 * what the writer produces must read back, and damaged or hand-made archives must be refused with
 * a logged reason. Opening checks the index against the zip entries, while asset data is checked
 * only when read, so one corrupt asset leaves the others usable. Archives the writer would refuse
 * are built by WriteZip, and DeclareSize then patches their headers where a test needs false
 * sizes.
 */
#include "engine/Content/ContentPackage.h"

#include <zip.h>

#include <fstream>

#include <gtest/gtest.h>

#include "engine/Content/ContentPackageWriter.h"
#include "engine/Content/ContentTestSupport.h"

namespace {

using contenttest::LogCapture;
using contenttest::TempDir;
using engine::AssetKind;
using engine::ContentPackage;
using engine::ContentPackageWriter;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<uint8_t> ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. The damaged cases reuse one name, and a shorter case must not keep the
// tail of the one before.
void WriteAll(const std::filesystem::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A zip with the given entries, written with libzip directly (for packages the writer refuses).
void WriteZip(const std::filesystem::path& p, const std::vector<std::pair<std::string, std::string>>& entries) {
    int err = 0;
    zip_t* za = zip_open(p.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    std::vector<std::string> keep;
    // libzip does not copy the buffers, so the strings must stay in place until zip_close. Without
    // the reserve, a growing vector would move them, and short strings carry their characters
    // inside the object.
    keep.reserve(entries.size());
    for (const auto& [name, data] : entries) {
        keep.push_back(data);
        zip_source_t* s = zip_source_buffer(za, keep.back().data(), keep.back().size(), 0);
        ASSERT_GE(zip_file_add(za, name.c_str(), s, 0), 0);
    }
    // The buffers are read and the file is written only here, so keep must still be alive at this
    // point.
    ASSERT_EQ(zip_close(za), 0);
}

// 4000 numbered lines, 122,890 bytes in all. Even compressed, the entry stays long enough for the
// corruption test to hit its data 200 bytes in.
std::string BigText() {
    std::string s;
    for (int i = 0; i < 4000; ++i) s += "line " + std::to_string(i) + " of a long text asset\n";
    return s;
}

class ContentPackageTest : public ::testing::Test {
protected:
    // The order of the Add calls matters, since a test expects the layout at index 0. Every call
    // writes the same file name, so a second call replaces the first file.
    std::filesystem::path WriteSample() {
        ContentPackageWriter w("ui_main");
        EXPECT_TRUE(w.Add("UI/Main/AddDialog", AssetKind::Layout, std::string_view("{\"root\":{}}")));
        // The view points into a temporary that is gone after this statement, while Write comes
        // later, so the writer cannot rely on the view itself.
        EXPECT_TRUE(w.Add("text/long", AssetKind::Text, std::string_view(BigText())));
        EXPECT_TRUE(w.Add("data/empty", AssetKind::Bytes, std::vector<uint8_t>{}));
        EXPECT_TRUE(w.Add("data/binary", AssetKind::Data, std::vector<uint8_t>{0, 1, 2, 0xff, 0}));
        auto file = dir / "ui_main";
        EXPECT_TRUE(w.Write(file));
        return file;
    }
    TempDir dir;
};

TEST_F(ContentPackageTest, WrittenAssetsReadBackByLowerCasePath) {
    auto pkg = ContentPackage::Open(WriteSample());
    ASSERT_NE(pkg, nullptr);
    EXPECT_EQ(pkg->Name(), "ui_main");
    ASSERT_EQ(pkg->Assets().size(), 4u);
    EXPECT_EQ(pkg->Assets()[0].path, "ui/main/adddialog");
    EXPECT_EQ(pkg->Assets()[0].kind, AssetKind::Layout);
    // The pointer leads into the package's own list, so it must not be used after pkg is gone.
    EXPECT_EQ(pkg->Find("ui/main/AddDialog"), &pkg->Assets()[0]);  // any case finds it
    EXPECT_FALSE(pkg->Contains("ui/main/adddialog.prefab"));

    EXPECT_EQ(pkg->ReadText("ui/main/adddialog"), "{\"root\":{}}");
    EXPECT_EQ(pkg->ReadText("text/long"), BigText());
    // An empty asset gives an empty vector; a path that is not there gives nullopt, as checked
    // below.
    EXPECT_EQ(pkg->ReadBytes("data/empty"), std::vector<uint8_t>{});
    EXPECT_EQ(pkg->ReadBytes("data/binary"), (std::vector<uint8_t>{0, 1, 2, 0xff, 0}));
    EXPECT_EQ(pkg->Find("data/binary")->kind, AssetKind::Data);

    LogCapture log;
    EXPECT_EQ(pkg->ReadBytes("no/such"), std::nullopt);
    EXPECT_TRUE(log.Contains("no asset no/such"));
}

TEST_F(ContentPackageTest, OpenMemoryReadsTheSameBytes) {
    auto pkg = ContentPackage::OpenMemory(ReadAll(WriteSample()), "ui_main (memory)");
    ASSERT_NE(pkg, nullptr);
    EXPECT_EQ(pkg->ReadText("text/long"), BigText());
}

TEST_F(ContentPackageTest, EqualInputGivesAnEqualFile) {
    // The first file is read into memory before the second call overwrites it. Any time stamp or
    // unstable order in the output would make the two differ.
    auto a = ReadAll(WriteSample());
    auto b = ReadAll(WriteSample());
    EXPECT_EQ(a, b);
}

TEST_F(ContentPackageTest, WriterRefusesUnsafeAndDuplicatePaths) {
    LogCapture log;
    ContentPackageWriter w("p");
    EXPECT_TRUE(w.Add("a/b", AssetKind::Text, std::string_view("x")));
    EXPECT_FALSE(w.Add("A/B", AssetKind::Text, std::string_view("y")));  // same path in lower case
    for (const char* bad : {"../x", "/abs", "a\\b", "a/../b", ""})
        EXPECT_FALSE(w.Add(bad, AssetKind::Text, std::string_view("z"))) << bad;
    // Refused assets leave nothing behind: of the seven Add calls only the first counts.
    EXPECT_EQ(w.Count(), 1u);
}

TEST_F(ContentPackageTest, DamagedFilesFailWithAClearError) {
    auto good = ReadAll(WriteSample());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // A zip is found through the record at its end, so a file missing even its last byte must
    // already fail on opening.
    std::vector<Case> cases = {
        {"empty", {}},
        {"not a zip", {'h', 'e', 'l', 'l', 'o'}},
        {"cut in half", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"last byte missing", std::vector<uint8_t>(good.begin(), good.end() - 1)},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto file = dir / "damaged";
        WriteAll(file, c.bytes);
        EXPECT_EQ(ContentPackage::Open(file), nullptr) << c.name;
        EXPECT_EQ(ContentPackage::OpenMemory(c.bytes, "damaged"), nullptr) << c.name;
        EXPECT_TRUE(log.AnyError()) << c.name;
    }
    LogCapture log;
    EXPECT_EQ(ContentPackage::Open(dir / "missing"), nullptr);
    EXPECT_TRUE(log.Contains("no such package file"));
}

TEST_F(ContentPackageTest, CorruptAssetDataIsReportedOnRead) {
    auto bytes = ReadAll(WriteSample());
    // Flip bytes inside the compressed data of the long text (the largest entry, well inside the
    // file, away from the headers and the central directory).
    std::string marker = "assets/text/long";
    // The first match is the entry's local header, where the name stands just before the data; the
    // central directory repeats the name later in the file.
    auto it = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    ASSERT_NE(it, bytes.end());
    size_t at = static_cast<size_t>(it - bytes.begin()) + marker.size() + 200;
    // XOR with a value other than zero changes every one of the 16 bytes, whatever they held.
    for (size_t i = 0; i < 16; ++i) bytes[at + i] ^= 0x5a;
    LogCapture log;
    auto pkg = ContentPackage::OpenMemory(bytes, "corrupt");
    ASSERT_NE(pkg, nullptr);  // the index is intact, the asset is not
    EXPECT_EQ(pkg->ReadText("text/long"), std::nullopt);
    EXPECT_EQ(pkg->ReadText("ui/main/adddialog"), "{\"root\":{}}");
    EXPECT_TRUE(log.AnyError());
}

TEST_F(ContentPackageTest, IndexProblemsAreRefused) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> entries;
        const char* message;
    };
    const std::string asset = "assets/a";
    // An entry's name is assets/ plus the path in the index. The escaping path and the unknown
    // kind come with their entry present, so they cannot be refused merely as missing.
    std::vector<Case> cases = {
        {"no index", {{asset, "x"}}, "no package index"},
        {"index not JSON", {{"index.json", "{"}}, "not a JSON object"},
        {"unknown format", {{"index.json", R"({"format":2,"package":"p","assets":[]})"}}, "unknown package format"},
        {"escaping path",
         {{"index.json", R"({"format":1,"package":"p","assets":[{"path":"../a","kind":"text"}]})"}, {"assets/../a", "x"}},
         "refused asset path"},
        {"upper-case path", {{"index.json", R"({"format":1,"package":"p","assets":[{"path":"A","kind":"text"}]})"}},
         "refused asset path"},
        {"unknown kind", {{"index.json", R"({"format":1,"package":"p","assets":[{"path":"a","kind":"movie"}]})"}, {asset, "x"}},
         "unknown asset kind"},
        {"listed twice",
         {{"index.json", R"({"format":1,"package":"p","assets":[{"path":"a","kind":"text"},{"path":"a","kind":"text"}]})"},
          {asset, "x"}},
         "listed twice"},
        {"missing entry", {{"index.json", R"({"format":1,"package":"p","assets":[{"path":"b","kind":"text"}]})"}},
         "listed but missing"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        auto file = dir / "crafted";
        WriteZip(file, c.entries);
        EXPECT_EQ(ContentPackage::Open(file), nullptr) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << log.All();
    }
}

// Sets the uncompressed size that the zip headers (local and central) declare for `name`.
void DeclareSize(std::vector<uint8_t>& zip, const std::string& name, uint32_t size) {
    // Zip numbers are stored low byte first: bytes 05 01 read as 0x0105, which is 261.
    auto u16 = [&](size_t at) { return static_cast<size_t>(zip[at] | zip[at + 1] << 8); };
    auto put32 = [&](size_t at) {
        for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<uint8_t>(size >> (8 * i));
    };
    // 46 is the fixed length of a central header, so the fields read below stay inside the buffer.
    for (size_t i = 0; i + 46 < zip.size(); ++i) {
        if (zip[i] != 'P' || zip[i + 1] != 'K') continue;
        // Local header: name length at 26, name from 30, uncompressed size at 22. The central
        // header below has them at 28, 46 and 24. Both are patched so that they agree, and the
        // compressed size and the data stay as they were.
        if (zip[i + 2] == 3 && zip[i + 3] == 4 && name == std::string(zip.begin() + i + 30, zip.begin() + i + 30 + u16(i + 26)))
            put32(i + 22);
        if (zip[i + 2] == 1 && zip[i + 3] == 2 && name == std::string(zip.begin() + i + 46, zip.begin() + i + 46 + u16(i + 28)))
            put32(i + 24);
    }
}

// A size is only what the archive claims: reading by it must not first reserve it (300 MB here,
// for an entry of a few bytes), and the entry is refused when its data ends early.
TEST_F(ContentPackageTest, DeclaredSizesBeyondTheDataAreRefused) {
    const std::string index = R"({"format":1,"package":"p","assets":[{"path":"a","kind":"text"}]})";
    // The index is read while opening, so its false size fails the whole package. The asset is
    // read only on request, so there the package opens and ReadBytes fails.
    for (const char* entry : {"index.json", "assets/a"}) {
        auto file = dir / "crafted";
        WriteZip(file, {{"index.json", index}, {"assets/a", std::string(64, 'x')}});
        auto bytes = ReadAll(file);
        DeclareSize(bytes, entry, 300u << 20);
        LogCapture log;
        auto pkg = ContentPackage::OpenMemory(bytes, "crafted");
        if (std::string(entry) == "index.json") {
            EXPECT_EQ(pkg, nullptr);
        } else {
            ASSERT_NE(pkg, nullptr);
            EXPECT_EQ(pkg->ReadBytes("a"), std::nullopt);
        }
        EXPECT_TRUE(log.Contains("shorter than declared")) << entry << ": " << log.All();
    }
}

}  // namespace
