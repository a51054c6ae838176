// Generated pictures: a sprite without a picture file gets a tile of its size, a picture file wins,
// the pictures are the same bytes from build to build, digit sprites are glyphs, and without the font
// the build stops with a message that says what to install.
#include "tools/contentbuild/lib/PlaceholderArt.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/Content/ContentTestSupport.h"
#include "engine/Support/Base64.h"
#include "engine/UI/SpriteAtlas.h"
#include "tools/contentbuild/ContentBuildTestSupport.h"
#include "tools/contentbuild/lib/AtlasPictures.h"

namespace {

namespace fs = std::filesystem;
using contentbuild::AtlasPictures;
using contentbuild::BuildReport;
using contentbuild::PlaceholderArt;
using contenttest::WriteText;

struct Rgba {
    uint8_t r, g, b, a;
    bool operator==(const Rgba&) const = default;
};

// The pixels of a PNG file, decoded as a drawing back end would.
struct Picture {
    int w = 0, h = 0;
    std::vector<Rgba> pixels;
    Rgba At(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)]; }
};

std::optional<Picture> Decode(const std::vector<uint8_t>& png) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) return std::nullopt;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    Picture p{s->w, s->h, {}};
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) p.pixels.push_back({row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]});
    }
    SDL_FreeSurface(s);
    return p;
}

std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PlaceholderArtTest : public ::testing::Test {
protected:
    // The atlas `atlasJson` with its pictures embedded from the fixture's pictures folder: every
    // sprite's picture bytes by name, or nullopt when Embed refused.
    std::optional<std::map<std::string, std::vector<uint8_t>>> Embed(const std::string& atlasJson,
                                                                     const fs::path& font = PlaceholderArt::kFontFile) {
        report = BuildReport();
        auto bytes = AtlasPictures::Embed(atlasJson, dir.Path() / "pictures", report, font);
        if (!bytes) return std::nullopt;
        const auto doc = nlohmann::json::parse(bytes->begin(), bytes->end());
        std::map<std::string, std::vector<uint8_t>> out;
        for (const auto& s : doc["sprites"]) {
            if (!s.contains("picture")) continue;
            const std::string text = s["picture"], name = s["name"];
            auto png = engine::Base64::Decode(text);
            out[name] = png ? *png : std::vector<uint8_t>{};
        }
        return out;
    }
    std::string Errors() const { return contenttest::ErrorText(report); }
    contenttest::TempDir dir;
    BuildReport report;
};

constexpr const char* kShop = R"({"name": "Shop", "sprites": [
    {"name": "btn_buy", "size": [300, 110], "border": [20, 20, 20, 20]},
    {"name": "icon_gem", "size": [128, 128]},
    {"name": "UI_sc_card1", "size": [64, 64]},
    {"name": "bar", "size": [116, 12]},
    {"name": "odd", "size": [31.5, 7]}]})";

TEST_F(PlaceholderArtTest, ASpriteWithoutPictureGetsATileOfItsSizeAndAPictureFileWins) {
    const std::vector<uint8_t> authored = ReadBytes(fs::path(LB_SOURCE_DIR) / "content/atlas/pictures/Common/icon_gold.png");
    ASSERT_FALSE(authored.empty());
    WriteText(dir.Path() / "pictures" / "Shop" / "icon_gem.png", std::string(authored.begin(), authored.end()));
    auto pictures = Embed(kShop);
    ASSERT_TRUE(pictures) << Errors();
    ASSERT_EQ(pictures->size(), 5u);
    EXPECT_EQ(pictures->at("icon_gem"), authored);

    const std::map<std::string, std::pair<int, int>> sizes = {
        {"btn_buy", {300, 110}}, {"UI_sc_card1", {64, 64}}, {"bar", {116, 12}}, {"odd", {32, 7}}};
    for (const auto& [name, size] : sizes) {
        auto tile = Decode(pictures->at(name));
        ASSERT_TRUE(tile) << name;
        EXPECT_EQ(std::make_pair(tile->w, tile->h), size) << name;
        // Opaque throughout, with the name written over the flat fill and its rim: more colours than
        // those two.
        std::set<std::tuple<uint8_t, uint8_t, uint8_t>> colours;
        bool opaque = true;
        for (const Rgba& p : tile->pixels) {
            opaque = opaque && p.a == 255;
            colours.insert({p.r, p.g, p.b});
        }
        EXPECT_TRUE(opaque) << name;
        EXPECT_GT(colours.size(), 2u) << name << ": no name on the tile";
    }
}

TEST_F(PlaceholderArtTest, TilesAreTheSameBytesEveryTimeAndNeighboursDifferInColour) {
    auto first = Embed(kShop);
    auto second = Embed(kShop);
    ASSERT_TRUE(first && second) << Errors();
    EXPECT_EQ(*first, *second);

    // Just inside the rim, the fill colour: chosen by name, so two sprites of one atlas differ.
    auto a = Decode(first->at("btn_buy")), b = Decode(first->at("UI_sc_card1"));
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->At(8, 8), b->At(8, 8));
}

TEST_F(PlaceholderArtTest, DigitSpritesOfTheNumberAtlasAreGlyphsOnAClearPicture) {
    auto pictures = Embed(R"({"name": "Number", "sprites": [
        {"name": "orange_7", "size": [52, 72]}, {"name": "green_+", "size": [40, 56]},
        {"name": "white_10", "size": [40, 56]}]})");
    ASSERT_TRUE(pictures) << Errors();
    for (const char* name : {"orange_7", "green_+"}) {
        auto glyph = Decode(pictures->at(name));
        ASSERT_TRUE(glyph) << name;
        EXPECT_EQ(glyph->At(0, 0).a, 0) << name << ": a digit is drawn on a clear picture";
        size_t inked = 0;
        for (const Rgba& p : glyph->pixels) inked += p.a > 0 ? 1 : 0;
        EXPECT_GT(inked, glyph->pixels.size() / 20) << name << ": no glyph";
    }
    // Not one character after the prefix: an ordinary tile.
    auto tile = Decode(pictures->at("white_10"));
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->At(0, 0).a, 255);
}

TEST_F(PlaceholderArtTest, WithoutTheFontOrWithAnImpossibleSizeNothingIsEmbedded) {
    EXPECT_FALSE(Embed(kShop, dir.Path() / "no-such-font.ttc"));
    EXPECT_NE(Errors().find("fonts-wqy-microhei"), std::string::npos) << Errors();
    EXPECT_NE(Errors().find("no-such-font.ttc"), std::string::npos) << Errors();

    // A file that is no font is refused as unreadable, not drawn with.
    WriteText(dir.Path() / "bad.ttc", "not a font");
    EXPECT_FALSE(Embed(kShop, dir.Path() / "bad.ttc"));
    EXPECT_NE(Errors().find("cannot be read"), std::string::npos) << Errors();

    EXPECT_FALSE(Embed(R"({"name": "Main", "sprites": [{"name": "huge", "size": [5000, 10]}]})"));
    EXPECT_NE(Errors().find("sprite \"huge\" of atlas Main is 5000 x 10 pixels"), std::string::npos) << Errors();

    // Every sprite has its picture file: the font is not needed at all.
    const auto blue = ReadBytes(fs::path(LB_SOURCE_DIR) / "content/atlas/pictures/Common/btn_blue.png");
    WriteText(dir.Path() / "pictures" / "Common" / "a.png", std::string(blue.begin(), blue.end()));
    EXPECT_TRUE(Embed(R"({"name": "Common", "sprites": [{"name": "a", "size": [300, 120]}]})",
                      dir.Path() / "no-such-font.ttc"))
        << Errors();
}

}  // namespace
