/*
 * Runs whole content builds in a temporary folder and reads the results back with the readers of
 * the engine and BaseLib. Each test writes a source folder, calls the fixture's Build and then
 * inspects the Android folder of the output: version file, index, packages and manifest. Further
 * tests build against an earlier output, and make builds fail to prove that what was there before
 * stays untouched. Build refills the shared report each time, so errors must be read before the
 * next call.
 */
#include "tools/contentbuild/lib/ContentBuilder.h"

#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "BaseLib/AssetBundle/AssetBundleUtils.h"
#include "engine/Content/ContentManifest.h"
#include "engine/Content/ContentPackage.h"
#include "engine/Content/ContentTestSupport.h"
#include "tools/contentbuild/ContentBuildTestSupport.h"
#include "tools/contentbuild/lib/FileHash.h"

namespace {

namespace fs = std::filesystem;
using BaseLib::AssetBundleUtils;
using contentbuild::BuildReport;
using contentbuild::ContentBuilder;
using contenttest::ReadText;
using contenttest::TempDir;
using contenttest::WriteText;
using V = std::vector<std::string>;

class ContentBuilderTest : public ::testing::Test {
protected:
    void TearDown() override { BaseLib::AssetBundleConst::Reset(); }
    // The optional previous is the output folder of an earlier build, given without its Android
    // part. The fixed app version is what the version file is later checked for.
    bool Build(const fs::path& src, const fs::path& out, std::optional<fs::path> previous = std::nullopt) {
        report = BuildReport();
        ContentBuilder::Options o;
        o.source = src;
        o.output = out;
        o.previous = previous;
        o.appVersion = "1.2.0";
        return ContentBuilder::Build(o, report);
    }
    std::string Errors() const { return contenttest::ErrorText(report); }
    TempDir dir;
    BuildReport report;
};

TEST_F(ContentBuilderTest, BuildsVersionFileIndexPackagesAndManifest) {
    contenttest::WriteSampleContent(dir / "src", "1.0.4", "hello");
    ASSERT_TRUE(Build(dir / "src", dir / "out")) << Errors();
    const fs::path root = dir / "out" / "Android";

    auto ver = AssetBundleUtils::GetFileResVersion(root / "Ver.dis");
    ASSERT_TRUE(ver);
    EXPECT_EQ(ver->ResVer, "1.0.4");
    EXPECT_EQ(ver->AppVer, "1.2.0");
    EXPECT_TRUE(ver->Zips.empty());

    std::string indexText = ReadText(root / "ABAssetsInfo.dis");
    auto index = AssetBundleUtils::DecodeStringPair(std::vector<uint8_t>(indexText.begin(), indexText.end()));
    // Two packages from the source plus GameRes, the package that carries the manifest and is
    // indexed like the others.
    ASSERT_EQ(index.Size(), 3u);
    V names;
    for (const auto& info : index) {
        names.push_back(info.AbName);
        fs::path file = root / "GameRes" / info.AbName;
        // Hash and size are worked out again from the file on disk, so the index must describe the
        // packages as finally written.
        EXPECT_EQ(contentbuild::FileHash::Md5HexOfFile(file), info.AbMd5) << info.AbName;
        EXPECT_EQ(static_cast<int64_t>(fs::file_size(file)), info.FileSize) << info.AbName;
        // With no earlier build to compare against, every file gets the version of this build.
        EXPECT_EQ(info.FileVer, "1.0.4");
    }
    // The order counts: packages as content.json lists them, then the manifest package.
    EXPECT_EQ(names, (V{"base", "tables", "GameRes"}));
    // A folder entry turns each file's relative path into an asset name, in lower case and without
    // the extension: layouts/main/AddDialog.json under "ui" becomes ui/main/adddialog. The
    // sample's .hidden file must not appear.
    EXPECT_EQ(index.Find("base")->IncludeFiles(), (V{"text/hello", "ui/main/adddialog", "ui/shop"}));
    EXPECT_EQ(index.Find("tables")->IncludeFiles(), V{"config/config0/item"});

    auto base = engine::ContentPackage::Open(root / "GameRes" / "base");
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->ReadText("text/hello"), "hello");
    EXPECT_EQ(base->Find("ui/main/adddialog")->kind, engine::AssetKind::Layout);
    auto tables = engine::ContentPackage::Open(root / "GameRes" / "tables");
    ASSERT_NE(tables, nullptr);
    EXPECT_EQ(tables->Find("config/config0/item")->kind, engine::AssetKind::Bytes);

    auto gameRes = engine::ContentPackage::Open(root / "GameRes" / "GameRes");
    ASSERT_NE(gameRes, nullptr);
    auto manifest = engine::ContentManifest::Load(*gameRes);
    ASSERT_TRUE(manifest);
    // The manifest lists only the content packages, not the GameRes package it is stored in.
    EXPECT_EQ(manifest->GetAllAssetBundles(), (V{"base", "tables"}));
    EXPECT_EQ(manifest->GetAllDependencies("tables"), V{"base"});
}

TEST_F(ContentBuilderTest, TheProjectContentBuilds) {
    // Builds the repository's real content, so a mistake in a shipped asset or table fails here
    // with the build's own errors.
    ASSERT_TRUE(Build(fs::path(LB_SOURCE_DIR) / "content", dir / "out")) << Errors();
    EXPECT_TRUE(fs::is_regular_file(dir / "out" / "Android" / "GameRes" / "GameRes"));
}

TEST_F(ContentBuilderTest, UnchangedPackagesKeepTheirVersionAgainstAnEarlierBuild) {
    contenttest::WriteSampleContent(dir / "v1", "1.0.0", "hello");
    // Apart from the version, only the text in "base" differs between the two sources. "tables"
    // depends on "base" but must keep its old version, since only its own bytes count.
    contenttest::WriteSampleContent(dir / "v2", "1.0.1", "hello again");
    ASSERT_TRUE(Build(dir / "v1", dir / "b1")) << Errors();
    ASSERT_TRUE(Build(dir / "v2", dir / "b2", dir / "b1")) << Errors();
    std::string text = ReadText(dir / "b2" / "Android" / "ABAssetsInfo.dis");
    auto index = AssetBundleUtils::DecodeStringPair(std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_EQ(index.Find("base")->FileVer, "1.0.1");    // its text changed
    EXPECT_EQ(index.Find("tables")->FileVer, "1.0.0");  // same bytes as before
}

// The sample content with a sound table of one row ("battle/shoot") and one skill record.
void WithSkillRecord(const fs::path& src, const std::string& record) {
    // Replaces the sample's content.json, so "base" now holds skill records only. The sample's
    // Item table stays beside the new sound table.
    WriteText(src / "content.json", R"({"resVersion": "1.0.1",
      "tables": {"package": "tables", "path": "Config/Config0"},
      "packages": [
        {"name": "base", "assets": [{"folder": "skill", "path": "skill", "kind": "data"}]},
        {"name": "tables", "dependencies": ["base"]}]})");
    WriteText(src / "skill" / "Skill_1.json", record);
    // Attack and hit sounds in a record are looked up by SoundName in this table, so
    // "battle/shoot" is the one name that passes.
    WriteText(src / "tables" / "schema" / "SoundVol.json",
              R"({"name":"SoundVol","fields":[{"name":"ID","type":"int"},{"name":"SoundName","type":"string"}]})");
    WriteText(src / "tables" / "SoundVol.csv", "ID,SoundName\n1,battle/shoot\n");
}

TEST_F(ContentBuilderTest, FailedBuildsLeaveTheEarlierBuildInPlace) {
    contenttest::WriteSampleContent(dir / "src", "1.0.0", "hello");
    ASSERT_TRUE(Build(dir / "src", dir / "out")) << Errors();
    // The index holds the version and hash of each package, so comparing its text is enough to
    // notice a replaced build.
    const std::string before = ReadText(dir / "out" / "Android" / "ABAssetsInfo.dis");

    struct Case {
        const char* name;
        std::function<void(const fs::path&)> edit;
        const char* message;
    };
    const Case cases[] = {
        {"bad cell", [](const fs::path& s) { WriteText(s / "tables" / "Item.csv", "ID,Name,Rewards\n1,Coin,\"1001,x\"\n"); },
         "table Item, row 1 (line 2), column Rewards"},
        {"source outside the folder",
         [](const fs::path& s) {
             WriteText(s / "content.json", R"({"resVersion":"1.0.1","packages":[{"name":"p","assets":[{"path":"a","kind":"text","file":"../secret"}]}]})");
         },
         "refused source \"../secret\""},
        {"escaping package name",
         [](const fs::path& s) { WriteText(s / "content.json", R"({"resVersion":"1.0.1","packages":[{"name":"../p"}]})"); },
         "package name \"../p\" is refused"},
        {"asset in two packages",
         [](const fs::path& s) {
             WriteText(s / "content.json", R"({"resVersion":"1.0.1","packages":[
               {"name":"a","assets":[{"path":"x","kind":"text","file":"text/hello.txt"}]},
               {"name":"b","assets":[{"path":"X","kind":"text","file":"text/hello.txt"}]}]})");
         },
         "asset x is in package a and in package b"},
        {"dependency cycle",
         [](const fs::path& s) {
             WriteText(s / "content.json", R"({"resVersion":"1.0.1","packages":[{"name":"a","dependencies":["b"]},{"name":"b","dependencies":["a"]}]})");
         },
         "do not form a valid manifest"},
        {"bad version",
         [](const fs::path& s) { WriteText(s / "content.json", R"({"resVersion":"1.0/../x","packages":[]})"); },
         "\"resVersion\" must be decimal fields"},
        {"sound without its row",
         [](const fs::path& s) { WithSkillRecord(s, R"({"attackAudio": "battle/shoot", "hitAudio": "battle/hit"})"); },
         "hitAudio: the sound \"battle/hit\" has no row in table SoundVol"},
        {"refused skill record", [](const fs::path& s) { WithSkillRecord(s, R"({"attackAudio": 5})"); },
         "skill record skill/skill_1 ("},
    };
    for (const auto& c : cases) {
        // Writing the sample again undoes the last case's changes to content.json and Item.csv.
        // Files a case added, such as the skill record, stay on disk, but the sample's
        // content.json does not refer to them. The new version and text make sure that a build
        // which wrongly went through would change the index.
        contenttest::WriteSampleContent(dir / "src", "1.0.1", "changed");
        c.edit(dir / "src");
        contenttest::LogCapture log;
        EXPECT_FALSE(Build(dir / "src", dir / "out")) << c.name;
        EXPECT_NE(Errors().find(c.message), std::string::npos) << c.name << ": " << Errors();
        // ReadText gives an empty string for a missing file, so this also fails if the earlier
        // build was deleted rather than replaced.
        EXPECT_EQ(ReadText(dir / "out" / "Android" / "ABAssetsInfo.dis"), before) << c.name;
    }
}

TEST_F(ContentBuilderTest, DoesNotReplaceAFolderThatIsNotABuild) {
    contenttest::WriteSampleContent(dir / "src", "1.0.0", "hello");
    // The source is valid, so the foreign file in the target folder is the only reason for the
    // build to refuse. Replacing the folder would delete that file.
    WriteText(dir / "out" / "Android" / "precious.txt", "keep me");
    contenttest::LogCapture log;
    EXPECT_FALSE(Build(dir / "src", dir / "out"));
    EXPECT_EQ(ReadText(dir / "out" / "Android" / "precious.txt"), "keep me");
}

}  // namespace
