// Atlases and fonts are checked as the client reads them when the content is built.
#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "engine/Content/ContentPackage.h"
#include "engine/Content/ContentTestSupport.h"
#include "engine/UI/SpriteAtlas.h"
#include "tools/contentbuild/ContentBuildTestSupport.h"
#include "tools/contentbuild/lib/ContentBuilder.h"

namespace {

namespace fs = std::filesystem;
using contentbuild::BuildReport;
using contentbuild::ContentBuilder;
using contenttest::WriteText;

// Builds a single package, "ui", from an atlas text and a font text that the test supplies. The
// reset after each test keeps bundle settings from reaching the next one.
class ContentAssetCheckTest : public ::testing::Test {
protected:
    void TearDown() override { BaseLib::AssetBundleConst::Reset(); }
    bool Build(const std::string& atlas, const std::string& font) {
        const fs::path src = dir / "src";
        // The atlas entry takes a whole folder and adds each file's name to its path, while the
        // font entry names one file. Asset names come out in lower case, so Atlas plus Common.json
        // is looked up as atlas/common, and Fonts/Main as fonts/main.
        WriteText(src / "content.json", R"({"resVersion": "1.0.0", "packages": [{"name": "ui", "assets": [
            {"folder": "atlas", "path": "Atlas", "kind": "atlas"},
            {"path": "Fonts/Main", "kind": "font", "file": "fonts/Main.json"}]}]})");
        WriteText(src / "atlas" / "Common.json", atlas);
        WriteText(src / "fonts" / "Main.json", font);
        // BuildContent empties the report first, so Errors() speaks only of the latest build.
        return contenttest::BuildContent(src, dir / "out", report);
    }
    std::string Errors() const { return contenttest::ErrorText(report); }
    contenttest::TempDir dir;
    BuildReport report;
};

TEST_F(ContentAssetCheckTest, GoodAtlasesAndFontsAreBuiltWithTheirKinds) {
    ASSERT_TRUE(Build(R"({"name": "Common", "sprites": [{"name": "a", "size": [1, 2]}]})", R"({"name": "Main"})"))
        << Errors();
    // Packages land in the output under the platform folder and GameRes, one file for each package
    // name.
    auto pkg = engine::ContentPackage::Open(dir / "out" / "Android" / "GameRes" / "ui");
    ASSERT_NE(pkg, nullptr);
    ASSERT_NE(pkg->Find("atlas/common"), nullptr);
    EXPECT_EQ(pkg->Find("atlas/common")->kind, engine::AssetKind::Atlas);
    ASSERT_NE(pkg->Find("fonts/main"), nullptr);
    EXPECT_EQ(pkg->Find("fonts/main")->kind, engine::AssetKind::Font);
}

TEST_F(ContentAssetCheckTest, RefusedAtlasesAndFontsFailTheBuild) {
    // The atlas sprite lacks its size and the font lacks its name. Both faults sit in one build,
    // so the checks below also prove that the build goes on after the first refused asset and
    // reports the second.
    EXPECT_FALSE(Build(R"({"name": "Common", "sprites": [{"name": "a"}]})", R"({"family": "x"})"));
    const std::string errors = Errors();
    EXPECT_NE(errors.find("package ui: atlas atlas/common"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no \"size\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("package ui: font fonts/main"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no \"name\""), std::string::npos) << errors;
    // A failed first build must not leave a platform folder behind that could pass for a finished
    // one.
    EXPECT_FALSE(fs::exists(dir / "out" / "Android"));
}

// The start of a PNG file of w x h pixels: the signature and the header chunk (all the build reads).
std::string PngHeader(uint32_t w, uint32_t h) {
    std::string png = "\x89PNG\r\n\x1a\n";
    // The explicit length of 8 keeps the zero bytes, at which a plain literal would be cut off.
    // The first four bytes are the chunk length, 13: two 4-byte sizes and five single-byte fields.
    png += std::string("\0\0\0\x0dIHDR", 8);
    for (uint32_t v : {w, h})
        for (int shift : {24, 16, 8, 0}) png += static_cast<char>((v >> shift) & 0xFF);
    // Five header fields (8 bits a channel, colour with alpha, then three zeros) and four zero
    // bytes in the place of the checksum, which is not computed. A full PNG decoder would not
    // accept this as a picture.
    png += std::string("\x08\x06\0\0\0\0\0\0\0", 9);
    return png;
}

class AtlasPicturesTest : public ContentAssetCheckTest {
protected:
    bool BuildWithPictures() {
        const fs::path src = dir / "src";
        // The "pictures" folder is relative to the content source. Below it each atlas has a
        // subfolder of its own name, and a picture's file name without the extension is the sprite
        // it belongs to.
        WriteText(src / "content.json", R"({"resVersion": "1.0.0", "packages": [{"name": "ui", "assets": [
            {"folder": "atlas", "path": "Atlas", "kind": "atlas", "pictures": "pictures"}]}]})");
        WriteText(src / "atlas" / "Common.json",
                  R"({"name": "Common", "sprites": [{"name": "coin", "size": [64, 64]}, {"name": "bar", "size": [10, 2]}]})");
        return contenttest::BuildContent(src, dir / "out", report);
    }
    fs::path Pictures() const { return dir / "src" / "pictures" / "Common"; }
};

TEST_F(AtlasPicturesTest, PicturesAreCarriedIntoTheAtlasOfTheirSprites) {
    // This picture has exactly the sprite's size, 64 x 64, so it adds no warning. The one warning
    // expected below comes from the bar.
    WriteText(Pictures() / "coin.png", PngHeader(64, 64));
    WriteText(Pictures() / "bar.png", PngHeader(20, 4));  // another size: drawn scaled, warned
    ASSERT_TRUE(BuildWithPictures()) << Errors();
    // Fatal, because the next line indexes the first warning.
    ASSERT_EQ(report.Warnings().size(), 1u);
    EXPECT_NE(report.Warnings()[0].find("20 x 4 pixels for a sprite of 10 x 2"), std::string::npos);
    auto pkg = engine::ContentPackage::Open(dir / "out" / "Android" / "GameRes" / "ui");
    ASSERT_NE(pkg, nullptr);
    auto text = pkg->ReadText("atlas/common");
    ASSERT_TRUE(text.has_value());
    std::string error;
    // Parsing the packed text with the engine's own atlas reader shows that the pictures survive
    // the way from source folder to client.
    auto atlas = engine::SpriteAtlas::Parse("atlas/common", *text, error);
    ASSERT_NE(atlas, nullptr) << error;
    ASSERT_NE(atlas->GetSprite("coin")->PictureBytes(), nullptr);
    // The bytes must come back exactly as written, so the build may not re-encode a picture.
    const std::string expected = PngHeader(64, 64);
    EXPECT_EQ(std::string(atlas->GetSprite("coin")->PictureBytes()->begin(), atlas->GetSprite("coin")->PictureBytes()->end()),
              expected);
}

TEST_F(AtlasPicturesTest, PicturesThatAreNotPngOrNameNoSpriteFailTheBuild) {
    WriteText(Pictures() / "coin.png", "GIF89a not a png");
    // The picture itself has a valid header, so only the missing sprite can be the reason for its
    // refusal.
    WriteText(Pictures() / "ghost.png", PngHeader(8, 8));
    EXPECT_FALSE(BuildWithPictures());
    const std::string errors = Errors();
    EXPECT_NE(errors.find("coin.png: not a PNG file"), std::string::npos) << errors;
    EXPECT_NE(errors.find("the atlas Common has no sprite \"ghost\""), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir / "out" / "Android"));

    // A pictures folder outside the content, or on an asset that is no atlas, is refused.
    WriteText(dir / "src" / "content.json", R"({"resVersion": "1.0.0", "packages": [{"name": "ui", "assets": [
        {"folder": "atlas", "path": "Atlas", "kind": "atlas", "pictures": "../elsewhere"}]}]})");
    // Build directly here: BuildWithPictures would write its own content.json over the one above.
    // The report is emptied by hand for the same reason, as nothing else drops the errors of the
    // first build.
    report = BuildReport();
    ContentBuilder::Options o;
    o.source = dir / "src";
    o.output = dir / "out";
    EXPECT_FALSE(ContentBuilder::Build(o, report));
    EXPECT_NE(Errors().find("\"pictures\" must name a folder inside"), std::string::npos) << Errors();
}

}  // namespace
