/*
 * Checks the JSON form of the version record: what a fresh record holds, the exact text it
 * serializes to, which gaps in the input are filled and which input is refused. The fixture sets
 * the application version before the tests run their bodies, and parsing starts from a fresh
 * record, so that version shows up as AppVer wherever the text gives none. The last test goes
 * through AssetBundleUtils, once from a file and once from a string.
 */
#include "BaseLib/AssetBundle/ResVersion.h"

#include <fstream>

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "engine/Content/ContentTestSupport.h"

namespace {

using BaseLib::AssetBundleConst;
using BaseLib::ResVersion;

class ResVersionTest : public ::testing::Test {
protected:
    // The version is static state, so it has to be set before a ResVersion is built and reset
    // afterwards, or it would leak into other tests.
    void SetUp() override { AssetBundleConst::SetApplication("P", "2.3.4"); }
    void TearDown() override { AssetBundleConst::Reset(); }
};

TEST_F(ResVersionTest, NewRecordCarriesTheApplicationVersion) {
    ResVersion v;
    EXPECT_EQ(v.AppVer, "2.3.4");
    EXPECT_EQ(v.ResVer, "");
    EXPECT_TRUE(v.Zips.empty());
    EXPECT_EQ(&v.SetVersion("1.0.7"), &v);
    EXPECT_EQ(v.ResVer, "1.0.7");
}

TEST_F(ResVersionTest, SerializesInFieldOrderAndReadsBack) {
    ResVersion v;
    v.SetVersion("1.0.1");
    v.AddZipInfo("a.zip", 10);
    // 5000000000 is above the 32-bit limit of 4294967296, so a size squeezed through 32 bits would
    // come back changed.
    v.AddZipInfo("b.zip", 5000000000);
    const std::string text = v.SerializeObject();
    EXPECT_EQ(text, R"({"AppVer":"2.3.4","ResVer":"1.0.1","Zips":[{"Name":"a.zip","Size":10},{"Name":"b.zip","Size":5000000000}]})");
    auto back = ResVersion::DeserializeObject(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SerializeObject(), text);
    EXPECT_EQ(back->GetZipSize("b.zip"), 5000000000);
    EXPECT_EQ(back->GetZipSize("B.zip"), 0);  // exact names only
    EXPECT_EQ(back->GetZipSize("missing.zip"), 0);
    EXPECT_EQ(ResVersion().GetZipSize("a.zip"), 0);
}

TEST_F(ResVersionTest, MissingKeysKeepNewRecordValues) {
    struct Case {
        const char* text;
        const char* appVer;
        const char* resVer;
        size_t zips;
    };
    // A null member counts as missing, and blank text or a bare null gives a complete fresh record
    // instead of a failure.
    const Case cases[] = {
        {R"({"ResVer":"1.0.9"})", "2.3.4", "1.0.9", 0},                 // only ResVer
        {R"({"Zips":[{"Size":3}],"AppVer":"9.9"})", "9.9", "", 1},      // order does not matter
        {R"({"AppVer":null,"ResVer":"1","Zips":null})", "2.3.4", "1", 0},
        {"", "2.3.4", "", 0},
        {"  \n", "2.3.4", "", 0},
        {"null", "2.3.4", "", 0},
        {R"({"ResVer":"1","Other":[1,2]})", "2.3.4", "1", 0},
    };
    for (const auto& c : cases) {
        auto v = ResVersion::DeserializeObject(c.text);
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->AppVer, c.appVer) << c.text;
        EXPECT_EQ(v->ResVer, c.resVer) << c.text;
        EXPECT_EQ(v->Zips.size(), c.zips) << c.text;
    }
}

TEST_F(ResVersionTest, MalformedTextIsAFailure) {
    // The texts are broken JSON, a wrong top-level kind, or a member of the wrong type. A size
    // given as "12" is not converted and 1.5 is not truncated.
    const char* cases[] = {"{", "[1,2]", "42", R"({"ResVer":5})", R"({"Zips":{}})", R"({"Zips":[1]})",
                           R"({"Zips":[{"Name":"a","Size":"12"}]})", R"({"Zips":[{"Name":"a","Size":1.5}]})"};
    for (const char* text : cases) {
        // A capture of its own per text keeps an error logged for one input from passing the check
        // of the next.
        contenttest::LogCapture log;
        EXPECT_FALSE(ResVersion::DeserializeObject(text)) << text;
        EXPECT_TRUE(log.AnyError()) << text;
    }
}

TEST_F(ResVersionTest, FileReading) {
    contenttest::TempDir dir;
    std::ofstream(dir / "Ver.dis") << R"({"AppVer":"1.0.0","ResVer":"1.0.3","Zips":[]})";
    auto v = BaseLib::AssetBundleUtils::GetFileResVersion(dir / "Ver.dis");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->ResVer, "1.0.3");
    EXPECT_EQ(BaseLib::AssetBundleUtils::GetResVersion(R"({"ResVer":"2"})")->ResVer, "2");
    contenttest::LogCapture log;
    EXPECT_FALSE(BaseLib::AssetBundleUtils::GetFileResVersion(dir / "missing.dis"));
    EXPECT_TRUE(log.AnyError());
}

}  // namespace
