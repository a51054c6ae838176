// The content build's figure templates: one layout per figure data file with the suffix, naming its
// data and starting "idle" when the data has it; figure data the client would refuse fails the build.
#include "tools/contentbuild/lib/FigureLayouts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
using nlohmann::json;

class FigureLayoutsTest : public contenttest::SourceBuildTest {
protected:
    void SetUp() override {
        // The same Spine folder is used twice: packed as plain data under spine, and as the source
        // of generated layouts. The capital in the path Hero matters, as the tests look the
        // layouts up under hero/ in lower case.
        WriteText(src / "content.json", R"({"resVersion": "1.0.0", "packages": [{"name": "battle", "assets": [
            {"folder": "Spine", "path": "spine", "kind": "data"},
            {"figures": "Spine", "suffix": "_spine", "path": "Hero"}]}]})");
        // Three files cover the outcomes: suffix with an idle animation, suffix without one, and
        // no suffix. The last has idle_1, and must get no layout.
        WriteText(src / "Spine" / "201_spine.json", R"({"name": "201_spine", "animations": {"idle": 1.0, "mask": 1.0}})");
        WriteText(src / "Spine" / "301_spine.json", R"({"name": "301_spine", "animations": {"appear": 0.8}})");
        WriteText(src / "Spine" / "hero_1001.json", R"({"name": "hero_1001", "animations": {"idle_1": 1.0}})");
    }
};

TEST_F(FigureLayoutsTest, EachSuffixedFigureFileGetsALayoutNamingItsData) {
    ASSERT_TRUE(Build()) << Errors();
    auto battle = engine::ContentPackage::Open(dir / "out" / "Android" / "GameRes" / "battle");
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->Find("hero/hero_1001"), nullptr);  // a battle model's data, not a screen figure

    struct Case {
        const char* asset;
        const char* data;
        bool startsIdle;
    };
    for (const Case& c : {Case{"hero/201_spine", "201_spine", true}, Case{"hero/301_spine", "301_spine", false}}) {
        SCOPED_TRACE(c.asset);
        const auto* info = battle->Find(c.asset);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->kind, engine::AssetKind::Layout);
        auto text = battle->ReadText(c.asset);
        ASSERT_TRUE(text);
        json layout = json::parse(*text);
        // The figure component is expected as the first one on the root object.
        const json& component = layout["root"]["components"][0];
        EXPECT_EQ(component["type"], "SkeletonAnimation");
        EXPECT_EQ(component["fields"]["skeletonDataName"], c.data);
        EXPECT_EQ(component["fields"].contains("startingAnimation"), c.startsIdle);
        // Read only when expected: operator[] on a const json object may not be used with an
        // absent key, and 301_spine has no idle to start.
        if (c.startsIdle) {
            EXPECT_EQ(component["fields"]["startingAnimation"], "idle");
        }
    }
}

TEST_F(FigureLayoutsTest, RefusedFigureDataOrEntriesFailTheBuild) {
    struct Case {
        const char* name;
        const char* entry;
        const char* brokenFile;  // written into Spine/ when set
        const char* expected;    // part of the error
    };
    // The first two cases have a good entry and bad data, so the error must name the data file; in
    // the other three the entry itself is bad and the error must name its key or folder.
    for (const Case& c : {Case{"negative duration", R"({"figures": "Spine", "suffix": "_spine", "path": "hero"})",
                               R"({"name": "x", "animations": {"idle": -1}})", "202_spine.json"},
                          Case{"not JSON", R"({"figures": "Spine", "suffix": "_spine", "path": "hero"})", "{", "202_spine.json"},
                          Case{"no suffix", R"({"figures": "Spine", "path": "hero"})", nullptr, "suffix"},
                          Case{"outside the source", R"({"figures": "../Spine", "suffix": "_spine", "path": "hero"})",
                               nullptr, "figures"},
                          Case{"no folder", R"({"figures": "Nowhere", "suffix": "_spine", "path": "hero"})", nullptr,
                               "Nowhere"}}) {
        SCOPED_TRACE(c.name);
        // Clears the broken file of the previous case, which would otherwise fail the build on its
        // own and hide whether the entry is refused. Removing an absent file is not an error.
        fs::remove(src / "Spine" / "202_spine.json");
        // Replaces the content.json from SetUp, leaving the case's entry as the package's only
        // asset. The valid 201 and 301 figures stay in place.
        WriteText(src / "content.json", std::string(R"({"resVersion": "1.0.0", "packages": [{"name": "battle", "assets": [)") +
                                            c.entry + "]}]}");
        if (c.brokenFile) WriteText(src / "Spine" / "202_spine.json", c.brokenFile);
        EXPECT_FALSE(Build());
        EXPECT_NE(Errors().find(c.expected), std::string::npos) << Errors();
    }
}

}  // namespace
