// Atlases and fonts are checked as the client reads them when the content is built.
#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "engine/Content/ContentPackage.h"
#include "engine/Content/ContentTestSupport.h"
#include "tools/contentbuild/ContentBuildTestSupport.h"
#include "tools/contentbuild/lib/ContentBuilder.h"

namespace {

namespace fs = std::filesystem;
using contentbuild::BuildReport;
using contentbuild::ContentBuilder;
using contenttest::WriteText;

class ContentAssetCheckTest : public ::testing::Test {
protected:
    void TearDown() override { BaseLib::AssetBundleConst::Reset(); }
    bool Build(const std::string& atlas, const std::string& font) {
        const fs::path src = dir / "src";
        WriteText(src / "content.json", R"({"resVersion": "1.0.0", "packages": [{"name": "ui", "assets": [
            {"folder": "atlas", "path": "Atlas", "kind": "atlas"},
            {"path": "Fonts/Main", "kind": "font", "file": "fonts/Main.json"}]}]})");
        WriteText(src / "atlas" / "Common.json", atlas);
        WriteText(src / "fonts" / "Main.json", font);
        report = BuildReport();
        ContentBuilder::Options o;
        o.source = src;
        o.output = dir / "out";
        return ContentBuilder::Build(o, report);
    }
    std::string Errors() const {
        std::string s;
        for (const auto& e : report.Errors()) s += e + "\n";
        return s;
    }
    contenttest::TempDir dir;
    BuildReport report;
};

TEST_F(ContentAssetCheckTest, GoodAtlasesAndFontsAreBuiltWithTheirKinds) {
    ASSERT_TRUE(Build(R"({"name": "Common", "sprites": [{"name": "a", "size": [1, 2]}]})", R"({"name": "Main"})"))
        << Errors();
    auto pkg = engine::ContentPackage::Open(dir / "out" / "Android" / "GameRes" / "ui");
    ASSERT_NE(pkg, nullptr);
    ASSERT_NE(pkg->Find("atlas/common"), nullptr);
    EXPECT_EQ(pkg->Find("atlas/common")->kind, engine::AssetKind::Atlas);
    ASSERT_NE(pkg->Find("fonts/main"), nullptr);
    EXPECT_EQ(pkg->Find("fonts/main")->kind, engine::AssetKind::Font);
}

TEST_F(ContentAssetCheckTest, RefusedAtlasesAndFontsFailTheBuild) {
    EXPECT_FALSE(Build(R"({"name": "Common", "sprites": [{"name": "a"}]})", R"({"family": "x"})"));
    const std::string errors = Errors();
    EXPECT_NE(errors.find("package ui: atlas atlas/common"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no \"size\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("package ui: font fonts/main"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no \"name\""), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir / "out" / "Android"));
}

}  // namespace
