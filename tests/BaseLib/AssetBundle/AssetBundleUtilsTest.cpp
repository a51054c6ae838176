/*
 * Checks how the package index is read, changed and written back. DecodeStringPair turns text into
 * a GameAbInfoDic with one GameAbInfo per accepted line, and EncodeStringPair turns the dictionary
 * into bytes again, so some tests run the round trip through both. Where decoding drops a bad or
 * repeated line, the test holds a LogCapture and looks for the message as well as the missing
 * entry. The archive name test sets the application in AssetBundleConst, which is shared state,
 * and resets it at its end.
 */
#include "BaseLib/AssetBundle/AssetBundleUtils.h"

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "engine/Content/ContentTestSupport.h"

namespace {

using BaseLib::AssetBundleConst;
using BaseLib::AssetBundleUtils;
using BaseLib::GameAbInfo;
using BaseLib::GameAbInfoDic;
using contenttest::LogCapture;
using V = std::vector<std::string>;

std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }
std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }

TEST(GameAbInfoTest, ParseReadsTheFiveFields) {
    struct Case {
        const char* line;
        bool ok;
        int64_t size;
        V files;
    };
    // Parse takes an empty hash and a negative size such as -3 as they are. An entry without a
    // hash is left out only later, when the index is encoded.
    const Case cases[] = {
        {"ui|abc|12|1.0.1|UI/A,UI/B", true, 12, {"UI/A", "UI/B"}},
        {"ui|abc|12|1.0.1|", true, 12, {}},                       // empty asset list
        {"ui|abc|12|1.0.1|a,,b,a,", true, 12, {"a", "b", "a"}},   // empty items dropped, duplicates kept
        {"ui|abc|12|1.0.1|a , b ,\t,", true, 12, {"a", "b"}},     // white space around an asset is not part of it
        {"ui|abc|12|1.0.1|a|extra|fields", true, 12, {"a"}},      // fields after the fifth ignored
        {"ui||-3|1.0.1|a", true, -3, {"a"}},
        {"ui|abc|12|1.0.1", false, 0, {}},                        // four fields
        {"ui|abc|twelve|1.0.1|a", false, 0, {}},                  // size not a number
        {"ui|abc|12x|1.0.1|a", false, 0, {}},
        {"ui|abc|99999999999999999999|1.0.1|a", false, 0, {}},    // beyond 64 bits
    };
    for (const auto& c : cases) {
        GameAbInfo info;
        ASSERT_EQ(info.Parse(c.line), c.ok) << c.line;
        // After a refused line only the return value counts, so the size and file list in those
        // rows are never compared.
        if (!c.ok) continue;
        EXPECT_EQ(info.AbName, "ui");
        EXPECT_EQ(info.FileSize, c.size) << c.line;
        EXPECT_EQ(info.FileVer, "1.0.1");
        EXPECT_EQ(info.IncludeFiles(), c.files) << c.line;
    }
}

// Unlike Parse, which keeps "a,,b,a," as a, b, a, AddFile compares with the files already held, so
// the second "a" leaves the list at a, b.
TEST(GameAbInfoTest, AddFileSkipsFilesAlreadyListed) {
    GameAbInfo info;
    info.AddFile("a");
    info.AddFile("b");
    info.AddFile("a");
    EXPECT_EQ(info.IncludeFiles(), (V{"a", "b"}));
    EXPECT_EQ(info.IncludeFileToString(), "a,b");
}

TEST(AssetBundleUtilsTest, DecodeAcceptsBlankLinesAndCarriageReturns) {
    LogCapture log;
    // The literal is split after the mark because a hex escape takes every hex digit that follows:
    // joined up, the "c" of "common" would become part of \xBF.
    auto dic = AssetBundleUtils::DecodeStringPair(
        Bytes("\xEF\xBB\xBF" "common|m1|10|1.0.0|text/a\r\n\r\n  \nui|m2|20|1.0.1|ui/x,ui/y\r\nbroken|m3|30|1.0.0\n"));
    ASSERT_EQ(dic.Size(), 2u);
    ASSERT_NE(dic.Find("common"), nullptr);  // byte-order mark not part of the first name
    EXPECT_EQ(dic.Find("ui")->IncludeFiles(), (V{"ui/x", "ui/y"}));
    EXPECT_EQ(dic.Find("ui")->FileSize, 20);
    EXPECT_TRUE(log.Contains("[AssetBundleUtil.DecodeStringPair() => 解析GameAbInfo出错，value:broken|m3|30|1.0.0]"));
    EXPECT_TRUE(AssetBundleUtils::DecodeStringPair({}).Empty());
}

// An index written back starts with its first name, where a byte-order mark would then be taken
// for the start of the file: no name may keep one.
TEST(AssetBundleUtilsTest, NoNameKeepsAByteOrderMark) {
    // Marks and spaces alternate before "common", so trimming each once is not enough: after the
    // spaces and the first mark go, a space and a second mark are still in front.
    auto dic = AssetBundleUtils::DecodeStringPair(Bytes("ui|m2|20|1.0.1|\n  \xEF\xBB\xBF \xEF\xBB\xBF" "common|m1|10|1.0.0|text/a\n"));
    ASSERT_EQ(dic.Size(), 2u);
    ASSERT_NE(dic.Find("common"), nullptr);
    // A dictionary holding only "common" puts that name at the very start of the encoded bytes.
    // Written together with "ui", it would come second.
    GameAbInfoDic first;
    first.Set(*dic.Find("common"));
    auto again = AssetBundleUtils::DecodeStringPair(AssetBundleUtils::EncodeStringPair(first));
    EXPECT_NE(again.Find("common"), nullptr);
}

TEST(AssetBundleUtilsTest, DecodeRefusesNamesThatLeaveTheContentFolder) {
    // Package names and asset paths follow the same rule. One bad asset refuses the whole line, as
    // in "a,../../b" where "a" alone would pass, and a backslash is refused even without "..".
    const char* bad[] = {
        "../x|m|1|1.0.0|a",      "/etc/passwd|m|1|1.0.0|a", "a\\..\\b|m|1|1.0.0|a",
        "ok|m|1|1.0.0|a,../../b", "ok|m|1|1.0.0|/abs/path", "ok|m|1|1.0.0|ui\\x",
        "C:/x|m|1|1.0.0|a",
    };
    for (const char* line : bad) {
        LogCapture log;
        // The good line comes after the bad one, so its presence shows that decoding goes on past
        // a refusal.
        auto dic = AssetBundleUtils::DecodeStringPair(Bytes(std::string(line) + "\ngood|m|1|1.0.0|a\n"));
        EXPECT_EQ(dic.Size(), 1u) << line;
        EXPECT_TRUE(dic.Contains("good")) << line;
        EXPECT_TRUE(log.Contains("refused")) << line;
    }
}

TEST(AssetBundleUtilsTest, DecodeKeepsTheFirstOfTwoLinesWithOneName) {
    LogCapture log;
    // The later "a" is dropped whole, where Set on the dictionary would have replaced the earlier
    // record.
    auto dic = AssetBundleUtils::DecodeStringPair(Bytes("a|first|1|1.0.0|x\nb|m|2|1.0.0|y\na|second|3|1.0.0|z\n"));
    ASSERT_EQ(dic.Size(), 2u);
    EXPECT_EQ(dic.Find("a")->AbMd5, "first");
    EXPECT_TRUE(log.Contains("listed twice"));
}

TEST(AssetBundleUtilsTest, EncodeWritesLinesInOrderAndSkipsEmptyHashes) {
    GameAbInfoDic dic;
    GameAbInfo b("b", "mb", 5, "1.0.2");
    b.AddFile("ui/x");
    b.AddFile("ui/y");
    dic.Set(b);
    dic.Set(GameAbInfo("nohash", "", 1, "1.0.0"));
    dic.Set(GameAbInfo("a", "ma", 7, "1.0.0"));
    // Order is that of the first Set, not of the names: b comes before a. A record without assets
    // still ends in a bar, since Parse needs the fifth field.
    EXPECT_EQ(Text(AssetBundleUtils::EncodeStringPair(dic)), "b|mb|5|1.0.2|ui/x,ui/y\na|ma|7|1.0.0|\n");

    // Set replaces a record in its place.
    dic.Set(GameAbInfo("b", "mb2", 6, "1.0.3"));
    // The new record has no assets and the old list is not merged in, so ui/x and ui/y are gone.
    EXPECT_EQ(Text(AssetBundleUtils::EncodeStringPair(dic)), "b|mb2|6|1.0.3|\na|ma|7|1.0.0|\n");
}

TEST(AssetBundleUtilsTest, IndexRewrittenFromReadEntriesKeepsAssetLists) {
    const std::string text = "common|m1|10|1.0.0|text/a,text/b\nui|m2|20|1.0.1|\nGameRes|m3|30|1.0.1|assetbundlemanifest\n";
    auto dic = AssetBundleUtils::DecodeStringPair(Bytes(text));
    EXPECT_EQ(Text(AssetBundleUtils::EncodeStringPair(dic)), text);
    auto again = AssetBundleUtils::DecodeStringPair(AssetBundleUtils::EncodeStringPair(dic));
    EXPECT_EQ(again.Find("common")->IncludeFiles(), (V{"text/a", "text/b"}));
}

TEST(AssetBundleUtilsTest, SplitFileListDropsEmptyLines) {
    EXPECT_EQ(AssetBundleUtils::SplitFileList("a\n\nb\n"), (V{"a", "b"}));
    EXPECT_EQ(AssetBundleUtils::SplitFileList(""), V{});
}

TEST(AssetBundleUtilsTest, BundleZipName) {
    AssetBundleConst::SetApplication("P", "1.2.0");
    EXPECT_EQ(AssetBundleUtils::GetBundleZipName("Android", "1.0.3", "1.0.5"), "P_Android_App_1.2.0_Res_1.0.3_1.0.5.zip");
    // With equal versions at both ends the name carries the version once.
    EXPECT_EQ(AssetBundleUtils::GetBundleZipName("Android", "1.0.3", "1.0.3"), "P_Android_App_1.2.0_Res_1.0.3.zip");
    LogCapture log;
    EXPECT_EQ(AssetBundleUtils::GetBundleZipName("Android", "1.0.3", "../../x"), "");
    EXPECT_EQ(AssetBundleUtils::GetBundleZipName("Android", "1.0\\3", "1.0.4"), "");
    EXPECT_TRUE(log.Contains("refused archive name"));
    // The application name and version outlive the test. The checks above are EXPECTs, which do
    // not leave the function on failure, so this line is still reached.
    AssetBundleConst::Reset();
}

}  // namespace
