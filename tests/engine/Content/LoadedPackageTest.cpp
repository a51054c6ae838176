/*
 * Exercises a package from opening to unloading, against a real file written anew for each test: a
 * good template, a good text and a template whose JSON breaks off. The synchronous tests cover
 * caching, failures and what becomes of assets already handed out. The asynchronous ones start a
 * task, drive it with RunUntilDone and only then read its Result.
 */
#include "engine/Content/LoadedPackage.h"

#include <gtest/gtest.h>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Content/AssetLoaders.h"
#include "engine/Content/AssetTestSupport.h"
#include "engine/Content/ContentTestSupport.h"
#include "engine/Content/TemplateAsset.h"
#include "engine/Content/TextAsset.h"
#include "support/EngineFixture.h"

namespace {

using assettest::RunUntilDone;
using engine::AssetKind;
using engine::LoadedPackage;
using engine::TemplateAsset;
using engine::TextAsset;

class LoadedPackageTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The loaders keep static state such as the template holder, whose children one test
        // counts, so each test starts from a reset.
        engine::AssetLoaders::ResetForTests();
        file = dir / "ui";
        assettest::WritePackage(file, "ui",
                                {{"ui/main/adddialog", AssetKind::Template, R"({"name":"AddDialog"})"},
                                 {"text/hello", AssetKind::Text, "hello"},
                                 {"ui/broken", AssetKind::Template, "{"}});
    }
    contenttest::TempDir dir;
    std::filesystem::path file;
};

TEST_F(LoadedPackageTest, LoadsEachAssetOnceInAnyCase) {
    auto package = LoadedPackage::Open(file);
    ASSERT_TRUE(package);
    EXPECT_EQ(package->Name(), "ui");
    EXPECT_TRUE(package->Contains("UI/Main/AddDialog"));
    EXPECT_EQ(package->KindOf("text/hello"), AssetKind::Text);
    auto a = package->LoadAsset("text/hello");
    auto b = package->LoadAsset("Text/Hello");
    ASSERT_TRUE(a);
    // Both spellings give the same shared object, so the second call finds the loaded asset and
    // the count stays at 1.
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::dynamic_pointer_cast<TextAsset>(a)->Text(), "hello");
    EXPECT_EQ(package->LoadedAssetCount(), 1u);
}

TEST_F(LoadedPackageTest, MissingDamagedOrUnbuildableGiveNull) {
    contenttest::LogCapture log;
    EXPECT_EQ(LoadedPackage::Open(dir / "nothing"), nullptr);
    auto package = LoadedPackage::Open(file);
    EXPECT_EQ(package->LoadAsset("ui/none"), nullptr);
    EXPECT_TRUE(log.Contains("package ui holds no asset ui/none"));
    // The entry exists but its text is a lone brace, so building fails. The failed load is not
    // counted as a loaded asset.
    EXPECT_EQ(package->LoadAsset("ui/broken"), nullptr);
    EXPECT_EQ(package->LoadedAssetCount(), 0u);
}

TEST_F(LoadedPackageTest, UnloadWithObjectsDestroysThemWithoutThemTheyStay) {
    auto package = LoadedPackage::Open(file);
    auto text = std::dynamic_pointer_cast<TextAsset>(package->LoadAsset("text/hello"));
    auto tpl = std::dynamic_pointer_cast<TemplateAsset>(package->LoadAsset("ui/main/adddialog"));
    ASSERT_TRUE(text && tpl);
    // A Ref can still be asked whether its object lives after that object is destroyed, which a
    // raw pointer cannot.
    engine::Ref<engine::GameObject> root = tpl->Root();
    package->Unload(true);
    EXPECT_TRUE(package->IsUnloaded());
    EXPECT_TRUE(text->IsDestroyed());
    EXPECT_TRUE(text->Bytes().empty());
    EXPECT_FALSE(root.Alive());
    EXPECT_EQ(package->LoadAsset("text/hello"), nullptr);

    // An unloaded package gives null even for assets it once held, so the second half needs a
    // newly opened one. After Unload(false) the assets keep their contents and the template can
    // still be instantiated.
    auto again = LoadedPackage::Open(file);
    text = std::dynamic_pointer_cast<TextAsset>(again->LoadAsset("text/hello"));
    tpl = std::dynamic_pointer_cast<TemplateAsset>(again->LoadAsset("ui/main/adddialog"));
    again->Unload(false);
    EXPECT_FALSE(text->IsDestroyed());
    EXPECT_EQ(text->Text(), "hello");
    ASSERT_NE(tpl->Root(), nullptr);
    EXPECT_NE(tpl->Instantiate(), nullptr);
}

TEST_F(LoadedPackageTest, AsyncOpenAndLoadResumeOnTheMainThread) {
    auto open = LoadedPackage::OpenAsync(file);
    ASSERT_TRUE(RunUntilDone(open));
    auto package = open.Result();
    ASSERT_TRUE(package);
    auto first = package->LoadAssetAsync("ui/main/adddialog");
    // Started before the first load has been waited for, so both requests must end up sharing one
    // result instead of building two templates.
    auto second = package->LoadAssetAsync("ui/main/adddialog");
    ASSERT_TRUE(RunUntilDone(first));
    ASSERT_TRUE(RunUntilDone(second));
    ASSERT_TRUE(first.Result());
    EXPECT_EQ(first.Result(), second.Result());  // one template for both
    EXPECT_EQ(engine::AssetLoaders::TemplateHolder()->ChildCount(), 1);
    EXPECT_TRUE(engine::Log::IsMainThread());
}

TEST_F(LoadedPackageTest, UnloadWhileAnAsyncLoadReadsGivesNull) {
    auto package = LoadedPackage::Open(file);
    // The unload falls between starting the load and driving it. The task still completes, but
    // with null, and adds nothing to the package.
    auto load = package->LoadAssetAsync("text/hello");
    package->Unload(true);
    ASSERT_TRUE(RunUntilDone(load));
    EXPECT_EQ(load.Result(), nullptr);
    EXPECT_EQ(package->LoadedAssetCount(), 0u);
}

}  // namespace
