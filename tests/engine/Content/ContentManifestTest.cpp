/*
 * Checks the dependency graph between content packages: direct lists go in through FromDirect, or
 * JSON text through Parse, and full ordered lists come out. Sample supplies a valid graph that the
 * first two tests query, serialize and read back from a package file. The other two feed in broken
 * graphs and damaged text, which must give an empty result and a logged error instead of a partly
 * usable manifest.
 */
#include "engine/Content/ContentManifest.h"

#include <gtest/gtest.h>

#include "engine/Content/ContentPackage.h"
#include "engine/Content/ContentPackageWriter.h"
#include "engine/Content/ContentTestSupport.h"

namespace {

using contenttest::LogCapture;
using engine::ContentManifest;
using V = std::vector<std::string>;

// Both ui_common and models need atlas_common, so battle reaches it twice; a walk that does not
// remember visited packages would list it twice.
ContentManifest::DirectList Sample() {
    // ui_home -> ui_common -> fonts, atlas_common; battle -> ui_common, models; models -> atlas_common
    return {{"fonts", {}},
            {"atlas_common", {}},
            {"ui_common", {"fonts", "atlas_common"}},
            {"models", {"atlas_common"}},
            {"ui_home", {"ui_common"}},
            {"battle", {"ui_common", "models"}}};
}

TEST(ContentManifestTest, FullDependenciesComeDepthFirstEachOnce) {
    auto m = ContentManifest::FromDirect(Sample());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetAllAssetBundles(), (V{"fonts", "atlas_common", "ui_common", "models", "ui_home", "battle"}));
    EXPECT_EQ(m->GetDirectDependencies("battle"), (V{"ui_common", "models"}));
    // Traced: ui_common comes first and brings fonts and atlas_common ahead of itself; then models
    // finds atlas_common already listed and adds only itself. Each package thus follows what it
    // needs, and battle is left out of its own list.
    EXPECT_EQ(m->GetAllDependencies("battle"), (V{"fonts", "atlas_common", "ui_common", "models"}));
    EXPECT_EQ(m->GetAllDependencies("ui_home"), (V{"fonts", "atlas_common", "ui_common"}));
    EXPECT_EQ(m->GetAllDependencies("fonts"), V{});
    // An unknown package gives the same empty list as one without dependencies; only Contains
    // tells them apart.
    EXPECT_EQ(m->GetAllDependencies("unknown"), V{});
    EXPECT_FALSE(m->Contains("unknown"));
}

TEST(ContentManifestTest, SerializedManifestParsesBackAndLoadsFromItsPackage) {
    auto m = ContentManifest::FromDirect(Sample());
    ASSERT_TRUE(m);
    auto again = ContentManifest::Parse(m->Serialize());
    ASSERT_TRUE(again);
    // Comparing text needs Serialize to give the same order each time, not just the same content.
    EXPECT_EQ(again->Serialize(), m->Serialize());

    contenttest::TempDir dir;
    engine::ContentPackageWriter w{std::string(ContentManifest::kPackageName)};
    ASSERT_TRUE(w.Add(ContentManifest::kAssetName, engine::AssetKind::Manifest, m->Serialize()));
    ASSERT_TRUE(w.Write(dir / "GameRes"));
    auto pkg = engine::ContentPackage::Open(dir / "GameRes");
    ASSERT_NE(pkg, nullptr);
    // The manifest is found by its lower-case name, the form in which packages keep asset paths.
    EXPECT_TRUE(pkg->Contains("assetbundlemanifest"));
    auto loaded = ContentManifest::Load(*pkg);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetAllDependencies("battle"), m->GetAllDependencies("battle"));
}

TEST(ContentManifestTest, BadDependencyGraphsAreRefused) {
    struct Case {
        const char* name;
        ContentManifest::DirectList direct;
        const char* message;
    };
    // Each message is a part of the expected log line, so a graph refused for the wrong reason
    // fails too. The last three names could lead outside a folder if used as file paths.
    const Case cases[] = {
        {"cycle", {{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}, "cycle"},
        {"self", {{"a", {"a"}}}, "depends on itself"},
        {"unknown", {{"a", {"nope"}}}, "not listed"},
        {"twice", {{"a", {}}, {"a", {}}}, "listed twice"},
        {"escaping name", {{"../a", {}}}, "refused package name"},
        {"absolute name", {{"/tmp/a", {}}}, "refused package name"},
        {"backslash name", {{"a\\b", {}}}, "refused package name"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps an earlier case's message from satisfying a later
        // check.
        LogCapture log;
        EXPECT_FALSE(ContentManifest::FromDirect(c.direct)) << c.name;
        EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << log.All();
    }
}

TEST(ContentManifestTest, ParseRefusesDamagedText) {
    // Each text breaks one rule: no JSON, not an object, no packages, another format number,
    // dependencies given as a string, a wrong full list, an escaping name. In the full-list case b
    // is itself listed, so only the mismatch with a's empty direct list can cause the refusal.
    const char* cases[] = {
        "",
        "[]",
        R"({"format":1})",
        R"({"format":9,"packages":[]})",
        R"({"format":1,"packages":[{"name":"a","dependencies":"b"}]})",
        // full list that the direct lists do not give
        R"({"format":1,"packages":[{"name":"a","dependencies":[],"allDependencies":["b"]},{"name":"b"}]})",
        R"({"format":1,"packages":[{"name":"../../etc","dependencies":[]}]})",
    };
    for (const char* text : cases) {
        LogCapture log;
        EXPECT_FALSE(ContentManifest::Parse(text)) << text;
        EXPECT_TRUE(log.AnyError()) << text;
    }
}

}  // namespace
