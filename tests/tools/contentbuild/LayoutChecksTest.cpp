// The content build refuses layouts the client would refuse, and sprites no atlas lists.
#include <gtest/gtest.h>

#include "BaseLib/AssetBundle/AssetBundleConst.h"
#include "engine/Content/ContentTestSupport.h"
#include "tools/contentbuild/ContentBuildTestSupport.h"
#include "tools/contentbuild/lib/ContentBuilder.h"

namespace {

namespace fs = std::filesystem;
using contentbuild::BuildReport;
using contentbuild::ContentBuilder;
using contenttest::WriteText;

// A package "ui" of layouts (content/layouts), the default-source folder content/ui and one atlas.
class LayoutChecksTest : public contenttest::SourceBuildTest {
protected:
    void SetUp() override {
        // Only the layouts folder is listed as an asset. The ui folder is not, yet its files are
        // checked too, as the cases with ui/Bad.json show.
        WriteText(src / "content.json", R"({"resVersion": "1.0.0", "packages": [{"name": "ui", "assets": [
            {"folder": "layouts", "path": "ui", "kind": "layout"}]}]})");
        WriteText(src / "atlas" / "sprites" / "Common.json",
                  R"({"name": "Common", "sprites": [{"name": "btn_yellow", "size": [300, 120]}]})");
        WriteText(src / "layouts" / "Common" / "Button.json", R"({"root": {"name": "Button", "rect": {"center": [300, 120]},
            "components": [{"type": "Image", "fields": {"sprite": "Common/btn_yellow"}}, {"type": "Button", "fields": {"targetGraphic": "."}}],
            "children": [{"name": "Label", "rect": "stretch", "components": [{"type": "RichText"}]}]}})");
        // The keys under set are paths inside the copied layout, so Label has to exist in
        // Common/Button. The copy has its own name, BtnBuy.
        WriteText(src / "layouts" / "Main" / "Shop.json", R"({"root": {"name": "Shop", "children": [
            {"layout": "Common/Button", "name": "BtnBuy", "set": {"Label": {"fields": {"RichText": {"text": "Buy"}}}}},
            {"name": "Coin", "components": [{"type": "ShakeEffect", "fields": {"shakeIntensity": 3}}]}]}})");
        // Root nests Splash by a name without a folder, as both lie directly in ui. A layout here
        // cannot nest one of the package: Common/Button is refused from ui/Bad.json below.
        WriteText(src / "ui" / "Root.json", R"({"root": {"name": "Root", "children": [{"layout": "Splash"}]}})");
        WriteText(src / "ui" / "Splash.json", R"({"root": {"name": "Splash", "rect": "stretch"}})");
    }
};

TEST_F(LayoutChecksTest, LayoutsWhoseReferencesAllResolveAreBuilt) {
    EXPECT_TRUE(Build()) << Errors();
}

TEST_F(LayoutChecksTest, WhatTheClientWouldRefuseOrMissFailsTheBuildNamingFileAndPointer) {
    // Errors about a value end with a JSON pointer to it, where a number is an index from 0:
    // /root/components/0/fields/sprite is the sprite of the first component. An override is
    // reported where the copy sets it, not in the layout copied. Text that does not parse has no
    // such place, so the malformed case expects no pointer.
    const struct {
        const char* what;
        const char* file;
        const char* json;
        const char* error;
    } cases[] = {
        {"unknown sprite", "layouts/Main/Bad.json",
         R"({"root": {"name": "Bad", "components": [{"type": "Image", "fields": {"sprite": "Common/btn_red"}}]}})",
         "no sprite \"btn_red\" in atlas \"Common\" (at /root/components/0/fields/sprite)"},
        {"unknown atlas", "layouts/Main/Bad.json",
         R"({"root": {"name": "Bad", "components": [{"type": "Image", "fields": {"sprite": "Shop/btn_yellow"}}]}})",
         "no sprite \"btn_yellow\" in atlas \"Shop\" (at /root/components/0/fields/sprite)"},
        {"unknown sprite set by a copy", "layouts/Main/Bad.json",
         R"({"root": {"name": "Bad", "children": [{"layout": "Common/Button", "fields": {"Image": {"sprite": "Common/nope"}}}]}})",
         "(at /root/children/0/fields/Image/sprite)"},
        {"unknown component", "layouts/Main/Bad.json", R"({"root": {"name": "Bad", "components": [{"type": "Sparkle"}]}})",
         "unknown component type \"Sparkle\" (at /root/components/0/type)"},
        {"unknown field", "layouts/Main/Bad.json",
         R"({"root": {"name": "Bad", "components": [{"type": "ShakeEffect", "fields": {"amplitude": 1}}]}})",
         "unknown field \"amplitude\" of component type \"ShakeEffect\" (at /root/components/0/fields/amplitude)"},
        {"missing nested layout", "layouts/Main/Bad.json", R"({"root": {"name": "Bad", "children": [{"layout": "Common/Nothing"}]}})",
         "nested layout \"Common/Nothing\" could not be loaded (at /root/children/0/layout)"},
        {"missing path in a copy", "layouts/Main/Bad.json",
         R"({"root": {"name": "Bad", "children": [{"layout": "Common/Button", "set": {"Lable": {"active": false}}}]}})",
         "the copy has no object at \"Lable\" (at /root/children/0/set/Lable)"},
        {"broken reference", "ui/Bad.json",
         R"({"root": {"name": "Bad", "components": [{"type": "Button", "fields": {"targetGraphic": "Nowhere"}}]}})",
         "no object at \"Nowhere\" in the layout (at /root/components/0/fields/targetGraphic)"},
        {"layout of the package only", "ui/Bad.json", R"({"root": {"name": "Bad", "children": [{"layout": "Common/Button"}]}})",
         "nested layout \"Common/Button\" could not be loaded (at /root/children/0/layout)"},
        {"malformed", "ui/Bad.json", R"({"root": )", "malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteText(src / c.file, c.json);
        EXPECT_FALSE(Build());
        // The error has to begin with the full path of the bad file; rfind with position 0 can
        // match only at the start. This way an error about another file does not count.
        const std::string prefix = (src / c.file).string() + ": Layout ";
        bool found = false;
        for (const auto& e : report.Errors())
            found = found || (e.rfind(prefix, 0) == 0 && e.find(c.error) != std::string::npos);
        EXPECT_TRUE(found) << "expected " << prefix << "... " << c.error << "\ngot:\n" << Errors();
        // No build in this test has succeeded yet, so an Android folder could come only from a
        // refused one.
        EXPECT_FALSE(fs::exists(dir / "out" / "Android")) << "a refused build leaves nothing";
        // Left in place, layouts/Main/Bad.json would still fail the build when the cases move on
        // to ui/Bad.json.
        fs::remove(src / c.file);
    }
    // With the last bad file gone the source builds again, so the refusals came from those files
    // alone.
    EXPECT_TRUE(Build()) << Errors();
}

TEST_F(LayoutChecksTest, NestedLayoutsThatHoldEachOtherFailTheBuild) {
    // Both files exist, so the only fault is the circle: A nests B and B nests A. The message
    // lists the way round in lower-case asset names and repeats the first at the end.
    WriteText(src / "layouts" / "Ring" / "A.json", R"({"root": {"name": "A", "children": [{"layout": "Ring/B"}]}})");
    WriteText(src / "layouts" / "Ring" / "B.json", R"({"root": {"name": "B", "children": [{"layout": "Ring/A"}]}})");
    EXPECT_FALSE(Build());
    EXPECT_NE(Errors().find("nested layouts form a cycle: ring/a -> ring/b -> ring/a"), std::string::npos) << Errors();
}

TEST_F(LayoutChecksTest, TheShippedContentPassesItsLayoutChecks) {
    ContentBuilder::Options o;
    // LB_SOURCE_DIR has to be a string literal for this to join up with the text after it.
    o.source = LB_SOURCE_DIR "/content";
    o.output = dir / "shipped";
    EXPECT_TRUE(ContentBuilder::Build(o, report)) << Errors();
}

}  // namespace
