// The default content's art: every atlas the screens load is built with a picture for each of its
// sprites, the atlas index agrees with the atlases, the digit sets are complete, every sprite a
// layout names exists, and every hero and card of the tables has its figure.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "engine/Animation/SkeletonData.h"
#include "engine/Content/ContentPackage.h"
#include "engine/Content/ContentTestSupport.h"
#include "engine/UI/SpriteAtlas.h"
#include "tools/contentbuild/ContentBuildTestSupport.h"
#include "tools/contentbuild/lib/ContentBuilder.h"
#include "tools/contentbuild/lib/PlaceholderArt.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kContent = fs::path(LB_SOURCE_DIR) / "content";
// Spelled as the atlases name themselves; the build test lower-cases each one to get its asset
// path and compares the spelling here with the parsed name.
const std::vector<std::string> kScreenAtlases = {"Common", "Game", "Icon",     "Number", "Rogue", "Card",
                                                 "Hero",   "Role", "Main", "Activity", "Shop",  "Racing"};

json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    // With exceptions off, a missing or malformed file gives a discarded value, which is neither
    // an array nor an object, instead of throwing.
    return json::parse(in, nullptr, false);
}

// Parses an atlas from the source sprites folder, without a build. A failure is reported with
// EXPECT because ASSERT needs a void function, so the null pointer still comes back and callers
// have to check it before use.
std::shared_ptr<engine::SpriteAtlas> SourceAtlas(const std::string& name) {
    std::string error;
    auto atlas = engine::SpriteAtlas::Parse("atlas/" + name, contenttest::ReadText(kContent / "atlas/sprites" / (name + ".json")),
                                            error);
    EXPECT_NE(atlas, nullptr) << name << ": " << error;
    return atlas;
}

TEST(DefaultArtContentTest, EveryAtlasOfTheScreensIsBuiltWithAPictureForEverySprite) {
    contenttest::TempDir dir;
    contentbuild::BuildReport report;
    contentbuild::ContentBuilder::Options o;
    o.source = kContent;
    o.output = dir / "out";
    ASSERT_TRUE(contentbuild::ContentBuilder::Build(o, report));
    BaseLib::AssetBundleConst::Reset();
    auto pkg = engine::ContentPackage::Open(dir / "out" / "Android" / "GameRes" / "atlas");
    ASSERT_NE(pkg, nullptr);

    const json index = ReadJson(kContent / "atlas/AtlasInfoFile.json");
    // Sprite names per atlas key, in index order. The comparison below is on whole vectors, so a
    // different order fails as well as a missing or extra name.
    std::map<std::string, std::vector<std::string>> indexed;
    for (const auto& a : index["atlases"]) indexed[a["key"].get<std::string>()] = a["pngNames"].get<std::vector<std::string>>();
    for (const std::string& name : kScreenAtlases) {
        std::string lower = name;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        auto text = pkg->ReadText("atlas/" + lower);
        ASSERT_TRUE(text) << name << " is not built";
        std::string error;
        auto atlas = engine::SpriteAtlas::Parse("atlas/" + lower, *text, error);
        ASSERT_NE(atlas, nullptr) << error;
        // The text was read and parsed under the lower-case path, yet the name must keep its
        // capitals: atlas/common has to report Common.
        EXPECT_EQ(atlas->Name(), name);
        std::vector<std::string> names;
        for (const auto& s : atlas->Sprites()) {
            names.push_back(s->Name());
            EXPECT_NE(s->PictureBytes(), nullptr) << name << "/" << s->Name() << " has no picture";
        }
        // An atlas missing from the index gets an empty list from operator[], which then differs
        // from any atlas that has sprites.
        EXPECT_EQ(indexed[name], names) << "the atlas index disagrees with the atlas " << name;
    }
}

TEST(DefaultArtContentTest, EveryDigitSetHasEveryGlyph) {
    auto numbers = SourceAtlas("Number");
    ASSERT_NE(numbers, nullptr);
    // Must stay a reference: the check below compares addresses, so a copy of the set would never
    // match the pointer FindDigitSet returns.
    for (const auto& set : contentbuild::PlaceholderArt::DigitSets()) {
        std::string glyphs = "0123456789";
        if (set.prefix == "green_") glyphs += '+';  // a heal is shown as "+{0}"
        for (char c : glyphs) {
            const std::string sprite = std::string(set.prefix) + c;
            EXPECT_NE(numbers->GetSprite(sprite), nullptr) << sprite;
            EXPECT_EQ(contentbuild::PlaceholderArt::FindDigitSet(sprite), &set) << sprite;
        }
    }
}

// Sprite fields of layouts name "<atlas>/<sprite>" or {"atlas", "name", ...}.
void CollectSprites(const json& node, std::set<std::pair<std::string, std::string>>& out) {
    static const std::set<std::string> kFields = {"sprite", "highlightedSprite", "pressedSprite", "selectedSprite",
                                                  "disabledSprite"};
    if (node.is_array())
        for (const auto& v : node) CollectSprites(v, out);
    if (!node.is_object()) return;
    for (const auto& [key, v] : node.items()) {
        if (kFields.count(key) && v.is_string()) {
            const std::string ref = v.get<std::string>();
            // Splits at the first slash: Common/btn_yellow becomes the pair Common and btn_yellow.
            // A string without a slash names no atlas and is passed over.
            if (auto slash = ref.find('/'); slash != std::string::npos) out.insert({ref.substr(0, slash), ref.substr(slash + 1)});
        } else if (kFields.count(key) && v.is_object() && v.contains("atlas") && v.contains("name")) {
            out.insert({v["atlas"].get<std::string>(), v["name"].get<std::string>()});
        } else {
            // Recursing into every other value finds sprites at any depth, including those a
            // nested copy overrides, since depth plays no part in the match.
            CollectSprites(v, out);
        }
    }
}

TEST(DefaultArtContentTest, EverySpriteALayoutNamesIsInItsAtlas) {
    std::set<std::pair<std::string, std::string>> used;
    for (const auto& e : fs::recursive_directory_iterator(kContent / "layouts"))
        if (e.is_regular_file() && e.path().extension() == ".json") CollectSprites(ReadJson(e.path()), used);
    std::map<std::string, std::shared_ptr<engine::SpriteAtlas>> atlases;
    for (const auto& [atlas, sprite] : used) {
        ASSERT_TRUE(fs::exists(kContent / "atlas/sprites" / (atlas + ".json"))) << "no atlas " << atlas;
        // operator[] creates a null entry on first use, so each atlas file is parsed once however
        // many of its sprites are used.
        auto& a = atlases[atlas];
        if (!a) a = SourceAtlas(atlas);
        ASSERT_NE(a, nullptr);
        EXPECT_NE(a->GetSprite(sprite), nullptr) << atlas << "/" << sprite;
    }
}

TEST(DefaultArtContentTest, EveryHeroAndCardHasAFigureWithTheAnimationsTheScreensPlay) {
    struct Case {
        const char* table;
        std::vector<std::string> animations;
    };
    const std::vector<Case> cases = {
        {"Hero", {"idle", "mask", "appear", "idle_3"}},
        {"Card", {"idle", "mask", "appear", "idle_3"}},
    };
    for (const Case& c : cases) {
        const json rows = ReadJson(kContent / "tables" / (std::string(c.table) + ".json"));
        // An empty or unreadable table must stop the test here, or the row loop would run zero
        // times and pass.
        ASSERT_TRUE(rows.is_array() && !rows.empty()) << c.table;
        for (const auto& row : rows) {
            // Figure files are named after the row, so ID 2001 needs 2001_spine.json, and the name
            // inside the file has to agree.
            const std::string name = std::to_string(row["ID"].get<int>()) + "_spine";
            auto figure = engine::SkeletonData::Parse(contenttest::ReadText(kContent / "battle/Spine" / (name + ".json")));
            ASSERT_NE(figure, nullptr) << c.table << ": no figure " << name;
            EXPECT_EQ(figure->Name(), name);
            // A duration above zero is required, so an animation of zero length fails as well.
            for (const auto& a : c.animations) EXPECT_GT(figure->Duration(a), 0) << name << " lacks " << a;
        }
    }
    // The role hero also wears its weapon skins.
    auto role = engine::SkeletonData::Parse(contenttest::ReadText(kContent / "battle/Spine/2001_spine.json"));
    ASSERT_NE(role, nullptr);
    // Three skins with two prefixes make six animations, idle_1 to idle_3 and idle_weapon_1 to
    // idle_weapon_3.
    for (int skin = 1; skin <= 3; ++skin)
        for (const std::string prefix : {"idle_", "idle_weapon_"})
            EXPECT_GT(role->Duration(prefix + std::to_string(skin)), 0) << prefix << skin;
}

}  // namespace
