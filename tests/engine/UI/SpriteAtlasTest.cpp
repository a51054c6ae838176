/*
 * Feeds small JSON texts to SpriteAtlas::Parse and checks the atlas, or the null result and error
 * text, that comes back. Accepted atlases are then read through sprite lookups, before and after
 * Unload, and through the optional picture bytes. A table of broken inputs pins the wording of the
 * refusals. The last test reaches the same parser through the AssetLoaders registry, which is
 * shared between tests, so the fixture clears it after each one.
 */
#include "engine/UI/SpriteAtlas.h"

#include <gtest/gtest.h>

#include "engine/Content/AssetLoaders.h"
#include "engine/Content/ContentTestSupport.h"
#include "support/EngineFixture.h"

namespace {

using engine::SpriteAtlas;
using engine::Vector2;
using engine::Vector4;

class SpriteAtlasTest : public EngineFixture {
protected:
    // Loader registration outlives a single test. Without this reset, the check that no Atlas
    // loader is registered yet would depend on which tests ran earlier in the process.
    void TearDown() override {
        engine::AssetLoaders::ResetForTests();
        EngineFixture::TearDown();
    }
};

// The JSON carries a "comment" key both at the top and inside a sprite. Both must be accepted,
// although other unknown keys are refused.
TEST_F(SpriteAtlasTest, ParsesTheSpritesWithSizesAndBorders) {
    std::string error;
    auto atlas = SpriteAtlas::Parse("atlas/common", R"({"comment": "c", "name": "Common", "sprites": [
        {"name": "btn", "size": [300, 120.5], "border": [20, 10, 20, 10], "comment": "nine-sliced"},
        {"name": "icon", "size": [64, 64]}]})",
                                    error);
    ASSERT_NE(atlas, nullptr) << error;
    EXPECT_EQ(atlas->Path(), "atlas/common");
    EXPECT_EQ(atlas->Kind(), engine::AssetKind::Atlas);
    EXPECT_EQ(atlas->Name(), "Common");
    // An assert rather than an expect, because the next check indexes the list and would read past
    // its end if it were empty.
    ASSERT_EQ(atlas->SpriteCount(), 2u);
    EXPECT_EQ(atlas->Sprites()[0]->Name(), "btn");
    auto btn = atlas->GetSprite("btn");
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->Atlas(), "Common");
    EXPECT_EQ(btn->FullName(), "Common/btn");
    // 120.5 has an exact binary form, so comparing the floats for equality holds without a
    // tolerance.
    EXPECT_EQ(btn->Size(), (Vector2{300, 120.5f}));
    EXPECT_EQ(btn->Border(), (Vector4{20, 10, 20, 10}));
    auto icon = atlas->GetSprite("icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->HasBorder());
    EXPECT_EQ(atlas->GetSprite("none"), nullptr);
    // An empty name is an ordinary miss that gives null, like an unknown one.
    EXPECT_EQ(atlas->GetSprite(""), nullptr);

    // After unloading, the atlas object still exists and can be asked, but its lookups find
    // nothing. The handle in btn was taken before this call, so it can show that a sprite outlives
    // its atlas's contents.
    atlas->Unload();
    EXPECT_TRUE(atlas->IsDestroyed());
    EXPECT_EQ(atlas->GetSprite("btn"), nullptr);
    EXPECT_EQ(btn->Name(), "btn");  // sprites handed out stay valid
}

TEST_F(SpriteAtlasTest, AnAuthoredPictureTravelsWithItsSpriteAsPngBytes) {
    std::string error;
    // base64 of the start of a PNG file of 64 x 64 pixels (signature and header chunk).
    auto atlas = SpriteAtlas::Parse("atlas/common", R"({"name": "Common", "sprites": [
        {"name": "coin", "size": [64, 64], "picture": "iVBORw0KGgoAAAANSUhEUgAAAEAAAABACAYAAAA="},
        {"name": "plain", "size": [8, 8]}]})",
                                    error);
    ASSERT_NE(atlas, nullptr) << error;
    const auto& png = atlas->GetSprite("coin")->PictureBytes();
    ASSERT_NE(png, nullptr);
    // The 29 bytes are the 8-byte signature, the 4-byte chunk length, the 4-byte chunk type and 13
    // bytes of header data. The 40 base64 characters agree: 40 / 4 * 3 = 30, less one for the
    // single padding sign.
    EXPECT_EQ(png->size(), 29u);
    // The size is read from the PNG bytes, independently of the "size" in the JSON, which happens
    // to be 64 x 64 too.
    EXPECT_EQ(SpriteAtlas::PngSize(*png), std::make_pair(64u, 64u));
    // A sprite without a picture gives a null pointer, not an empty buffer, so callers have to
    // test the pointer before reading.
    EXPECT_EQ(atlas->GetSprite("plain")->PictureBytes(), nullptr);
}

TEST_F(SpriteAtlasTest, RefusesWhatIsNotAnAtlas) {
    struct Case {
        const char* json;
        // A fragment of the expected message, not the whole of it. Some rows include the "sprite
        // 1" prefix and others leave it out.
        const char* error;
    };
    // Sprites are numbered from 1 in messages: the duplicate row has its second "a" reported as
    // sprite 2, clashing with sprite 1. In the last row only the width breaks the limit, as 5000
    // is above 4096 while 10 is not.
    for (const Case& c : {
             Case{"{", "not JSON"},
             Case{"[1]", "not a JSON object"},
             Case{R"({"sprites": []})", "no \"name\""},
             Case{R"({"name": ""})", "\"name\" must be a non-empty string"},
             Case{R"({"name": "A"})", "no \"sprites\""},
             Case{R"({"name": "A", "sprites": {}})", "\"sprites\" must be a list"},
             Case{R"({"name": "A", "sprites": [], "texture": "a.png"})", "unknown key \"texture\""},
             Case{R"({"name": "A", "sprites": [7]})", "sprite 1: not an object"},
             Case{R"({"name": "A", "sprites": [{"size": [1, 1]}]})", "sprite 1: no \"name\""},
             Case{R"({"name": "A", "sprites": [{"name": "a"}]})", "sprite 1 (\"a\"): no \"size\""},
             Case{R"({"name": "A", "sprites": [{"name": "a", "size": [1]}]})", "\"size\" must be [width, height]"},
             Case{R"({"name": "A", "sprites": [{"name": "a", "size": [-1, 2]}]})", "\"size\" must be"},
             Case{R"({"name": "A", "sprites": [{"name": "a", "size": ["1", 2]}]})", "\"size\" must be"},
             Case{R"({"name": "A", "sprites": [{"name": "a", "size": [1, 2], "border": [1, 2, 3]}]})", "\"border\" must be"},
             Case{R"({"name": "A", "sprites": [{"name": "a", "size": [1, 2], "pivot": [0, 0]}]})", "sprite 1: unknown key \"pivot\""},
             Case{R"({"name": "A", "sprites": [{"name": "a", "size": [1, 2]}, {"name": "a", "size": [3, 4]}]})",
                  "sprite 2: the name \"a\" is used by sprite 1 already"},
             Case{R"({"name": "A", "sprites": [{"name": "a", "size": [1, 2], "picture": "not base64!"}]})",
                  "sprite 1: \"picture\" must be a PNG file in base64"},
             Case{R"({"name": "A", "sprites": [{"name": "a", "size": [1, 2], "picture": "R0lGODlhAQABAAAAACw="}]})",
                  "\"picture\" must be a PNG file"},  // a GIF
             Case{R"({"name": "A", "sprites": [{"name": "a", "size": [1, 2], "picture": "iVBORw0KGgoAAAANSUhEUgAAE4gAAAAKCAYAAAA="}]})",
                  "the picture is 5000 x 10 pixels, more than 4096 on a side"},
         }) {
        // Declared inside the loop so that a message left by the previous row cannot satisfy this
        // one.
        std::string error;
        EXPECT_EQ(SpriteAtlas::Parse("atlas/a", c.json, error), nullptr) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
}

TEST_F(SpriteAtlasTest, TheRegisteredLoaderMakesAtlasesAndLogsRefusedOnes) {
    // Shows that registration is an explicit step and that loading atlases depends on the call
    // that follows.
    EXPECT_FALSE(engine::AssetLoaders::IsRegistered(engine::AssetKind::Atlas));
    SpriteAtlas::RegisterLoader();
    ASSERT_TRUE(engine::AssetLoaders::IsRegistered(engine::AssetKind::Atlas));
    // Wraps a JSON text the way the registry receives it. The path and package set here reappear
    // in the log line expected at the end.
    auto data = [](std::string json) {
        engine::AssetData d;
        d.path = "atlas/game";
        d.kind = engine::AssetKind::Atlas;
        d.package = "atlas";
        d.bytes.assign(json.begin(), json.end());
        return d;
    };
    auto asset = engine::AssetLoaders::Load(data(R"({"name": "Game", "sprites": [{"name": "hp", "size": [10, 2]}]})"));
    // The cast gives null both when loading failed and when the asset is of another type, so the
    // single assert below covers both.
    auto atlas = std::dynamic_pointer_cast<SpriteAtlas>(asset);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetSprite("hp")->Size(), (Vector2{10, 2}));

    // Capturing starts after the successful load, so the log checked below belongs to the refused
    // one.
    contenttest::LogCapture log;
    EXPECT_EQ(engine::AssetLoaders::Load(data("nope")), nullptr);
    EXPECT_TRUE(log.Contains("Atlas atlas/game in package atlas refused: not JSON")) << log.All();
}

}  // namespace
