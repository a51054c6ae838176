/*
 * Checks that a font asset is read strictly from its JSON description, directly through the parser
 * and through the loader registered for the font kind. The parser reports a refusal by returning
 * null and filling an error text, while the loader returns null and writes the reason to the log.
 * The loader is registered globally, so the fixture resets the loaders after each test.
 */
#include "engine/UI/FontAsset.h"

#include <gtest/gtest.h>

#include "engine/Content/AssetLoaders.h"
#include "engine/Content/ContentTestSupport.h"
#include "support/EngineFixture.h"

namespace {

using engine::FontAsset;

class FontAssetTest : public EngineFixture {
protected:
    void TearDown() override {
        // Runs before the base tear-down, so a loader registered by one test is gone before the
        // next one starts.
        engine::AssetLoaders::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(FontAssetTest, ParsesTheNameAndMetadataWithDefaults) {
    std::string error;
    auto full = FontAsset::Parse("fonts/a",
                                 R"({"name": "HYQiHei-80W", "family": "HYQiHei", "style": "80W", "lineHeight": 1.25,
                                     "comment": "placeholder"})",
                                 error);
    ASSERT_NE(full, nullptr) << error;
    EXPECT_EQ(full->Kind(), engine::AssetKind::Font);
    EXPECT_EQ(full->Name(), "HYQiHei-80W");
    EXPECT_EQ(full->Family(), "HYQiHei");
    EXPECT_EQ(full->Style(), "80W");
    EXPECT_FLOAT_EQ(full->LineHeight(), 1.25f);

    auto plain = FontAsset::Parse("fonts/b", R"({"name": "Arial"})", error);
    ASSERT_NE(plain, nullptr) << error;
    // The family falls back to the name, the style to Regular and the line height to 1.
    EXPECT_EQ(plain->Family(), "Arial");
    EXPECT_EQ(plain->Style(), "Regular");
    EXPECT_FLOAT_EQ(plain->LineHeight(), 1.0f);
}

TEST_F(FontAssetTest, RefusesWhatIsNotAFont) {
    struct Case {
        const char* json;
        // Only a part of the expected message; the check looks for it anywhere in the error, so
        // wording around it may change.
        const char* error;
    };
    // A line height must be a number within limits: 0 and 11 are refused, and so is the string
    // "1", which isn't converted.
    for (const Case& c : {Case{"", "not JSON"}, Case{"\"x\"", "not a JSON object"}, Case{"{}", "no \"name\""},
                          Case{R"({"name": 3})", "\"name\" must be a non-empty string"},
                          Case{R"({"name": "A", "family": ""})", "\"family\" must be"},
                          Case{R"({"name": "A", "lineHeight": 0})", "\"lineHeight\" must be"},
                          Case{R"({"name": "A", "lineHeight": "1"})", "\"lineHeight\" must be"},
                          Case{R"({"name": "A", "lineHeight": 11})", "\"lineHeight\" must be"},
                          Case{R"({"name": "A", "glyphs": []})", "unknown key \"glyphs\""}}) {
        std::string error;
        EXPECT_EQ(FontAsset::Parse("fonts/a", c.json, error), nullptr) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
}

TEST_F(FontAssetTest, TheRegisteredLoaderMakesFontsAndLogsRefusedOnes) {
    FontAsset::RegisterLoader();
    // Builds the asset data by hand, with the JSON text as its raw bytes, so the loader runs
    // without a package on disk.
    auto data = [](std::string json) {
        engine::AssetData d;
        d.path = "fonts/hyqihei-80w";
        d.kind = engine::AssetKind::Font;
        d.package = "fonts";
        d.bytes.assign(json.begin(), json.end());
        return d;
    };
    // The loader returns the general asset type. The cast gives null both for a failed load and
    // for an asset of another type, and the next line catches either.
    auto font = std::dynamic_pointer_cast<FontAsset>(engine::AssetLoaders::Load(data(R"({"name": "HYQiHei-80W"})")));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Path(), "fonts/hyqihei-80w");
    // The capture must exist before the refused load, so that the message written during it is
    // caught.
    contenttest::LogCapture log;
    EXPECT_EQ(engine::AssetLoaders::Load(data(R"({"name": ""})")), nullptr);
    EXPECT_TRUE(log.Contains("Font fonts/hyqihei-80w in package fonts refused")) << log.All();
}

}  // namespace
