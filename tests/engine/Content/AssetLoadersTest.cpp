/*
 * Checks how raw asset bytes turn into asset objects: Load picks a loader by kind and returns its
 * result, or null with a log line. The fixture resets the loaders around each test, since
 * registrations made through static calls would otherwise reach the next test. The tests cast the
 * returned base pointer to the concrete asset type to look inside. The template tests also follow
 * the built object tree, which waits inactive under a shared holder, is copied into the scene by
 * Instantiate and is destroyed with its asset.
 */
#include "engine/Content/AssetLoaders.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/Core/ComponentRegistry.h"
#include "engine/Content/AssetTestSupport.h"
#include "engine/Content/ContentTestSupport.h"
#include "engine/Content/TemplateAsset.h"
#include "engine/Content/TextAsset.h"
#include "engine/Core/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

using assettest::Probe;
using engine::AssetData;
using engine::AssetKind;
using engine::AssetLoaders;
using engine::GameObject;
using engine::TemplateAsset;
using engine::TextAsset;

// The package name is fixed to "pkg", which the log lines expected below repeat. Bytes are copied
// one by one, so a byte-order mark reaches the loader unchanged.
AssetData Data(std::string path, AssetKind kind, std::string bytes) {
    return AssetData{std::move(path), kind, "pkg", std::vector<uint8_t>(bytes.begin(), bytes.end())};
}

class AssetLoadersTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        AssetLoaders::ResetForTests();
        // Object trees in JSON name their components by this string, so the built-in template test
        // depends on this registration.
        engine::ComponentRegistry::Register<Probe>("AssetTestProbe");
        // The counters are static and outlive the objects, so they are zeroed here; the tests
        // compare exact counts.
        Probe::awakes = Probe::destroys = 0;
    }
    void TearDown() override {
        // Runs before the base tear-down, the reverse of SetUp, so the loaders are reset while
        // what the base fixture set up is still there.
        AssetLoaders::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(AssetLoadersTest, BuiltInKindsGiveTextAssets) {
    // The three kinds share one asset class. The input is 3 mark bytes plus 5 letters: Text()
    // drops the mark, while Bytes() keeps all 8.
    for (AssetKind kind : {AssetKind::Text, AssetKind::Bytes, AssetKind::Data}) {
        auto asset = AssetLoaders::Load(Data("a/b", kind, "\xEF\xBB\xBFhello"));
        auto text = std::dynamic_pointer_cast<TextAsset>(asset);
        ASSERT_TRUE(text) << engine::AssetKindName(kind);
        EXPECT_EQ(text->Path(), "a/b");
        EXPECT_EQ(text->Kind(), kind);
        EXPECT_EQ(text->Text(), "hello");  // the byte-order mark is not text
        EXPECT_EQ(text->Bytes().size(), 8u);
    }
}

TEST_F(AssetLoadersTest, KindsWithoutLoaderFailWithALogLine) {
    contenttest::LogCapture log;
    // Template is not in this list because it has a built-in loader, tested further down.
    for (AssetKind kind : {AssetKind::Layout, AssetKind::Atlas, AssetKind::Font, AssetKind::Scene, AssetKind::Manifest}) {
        EXPECT_FALSE(AssetLoaders::IsRegistered(kind));
        EXPECT_EQ(AssetLoaders::Load(Data("ui/x", kind, "{}")), nullptr);
    }
    EXPECT_TRUE(log.Contains("asset ui/x (layout) of package pkg cannot be loaded: no loader"));
}

TEST_F(AssetLoadersTest, AFailingOrThrowingLoaderGivesNullAndIsLogged) {
    contenttest::LogCapture log;
    // The return type is written out because a body that only throws would be deduced as returning
    // void, which does not fit a loader.
    AssetLoaders::Register(AssetKind::Font, [](AssetData&) -> std::shared_ptr<engine::Asset> {
        throw std::runtime_error("bad font");
    });
    EXPECT_EQ(AssetLoaders::Load(Data("fonts/f", AssetKind::Font, "x")), nullptr);
    EXPECT_TRUE(log.Contains("loading asset fonts/f (font) of package pkg threw: bad font"));

    // Replaces the throwing loader. A null result is logged in other words than an exception, and
    // the new path fonts/g keeps the two lines apart.
    AssetLoaders::Register(AssetKind::Font, [](AssetData&) { return std::shared_ptr<engine::Asset>(); });
    EXPECT_EQ(AssetLoaders::Load(Data("fonts/g", AssetKind::Font, "x")), nullptr);
    EXPECT_TRUE(log.Contains("asset fonts/g (font) of package pkg could not be loaded"));
}

TEST_F(AssetLoadersTest, RegisteredLoaderReplacesAndEmptyRestoresBuiltIn) {
    // Ignores the bytes it is given, so the text "X" can only come from this loader and "abc" only
    // from the built-in one.
    AssetLoaders::Register(AssetKind::Text, [](AssetData& d) {
        return std::make_shared<TextAsset>(d.path, d.kind, std::vector<uint8_t>{'X'});
    });
    auto a = std::dynamic_pointer_cast<TextAsset>(AssetLoaders::Load(Data("t", AssetKind::Text, "abc")));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Text(), "X");
    // An empty function takes the override away; it does not leave the kind without a loader.
    AssetLoaders::Register(AssetKind::Text, {});
    a = std::dynamic_pointer_cast<TextAsset>(AssetLoaders::Load(Data("t", AssetKind::Text, "abc")));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Text(), "abc");
}

TEST_F(AssetLoadersTest, TemplateBuilderMakesAKeptInactiveTemplateThatNeverWakes) {
    std::string seenPath;
    // The root has to be made under the given parent, the inactive holder, so that adding Probe
    // does not wake it. The lambda refers to the local seenPath and so must not run after this
    // test's body ends.
    AssetLoaders::RegisterTemplate(AssetKind::Layout, [&](const AssetData& d, engine::Transform* parent) {
        seenPath = d.path;
        GameObject* root = GameObject::CreateUI("Dialog", parent);
        root->AddComponent<Probe>()->value = 7;
        GameObject::CreateUI("Button", root->transform());
        return root;
    });
    auto asset = std::dynamic_pointer_cast<TemplateAsset>(AssetLoaders::Load(Data("ui/dialog", AssetKind::Layout, "{}")));
    ASSERT_TRUE(asset);
    EXPECT_EQ(seenPath, "ui/dialog");
    GameObject* root = asset->Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Probe::awakes, 0);
    EXPECT_FALSE(root->ActiveInHierarchy());
    EXPECT_EQ(root->transform()->Parent(), AssetLoaders::TemplateHolder());
    // A lookup by name must not return the template, or scene code could change the object that
    // later copies are made from.
    EXPECT_EQ(GameObject::Find("Dialog"), nullptr);

    // A scene load keeps the template.
    engine::SceneManager::AddScene("Other", [] { return true; });
    ASSERT_TRUE(engine::SceneManager::LoadScene("Other"));
    // The frame gives any work the scene load leaves to the frame loop its chance to run before
    // the template is checked.
    engine::Application::RunFrame(0.016f);
    ASSERT_EQ(asset->Root(), root);

    // A copy is an active object of the scene, awake, with the fields of the template.
    GameObject* copy = asset->Instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    // Probe's value starts at 0, so 7 shows that the copy took the template's field. The single
    // wake-up is the copy's own; the template still has none.
    EXPECT_EQ(copy->GetComponent<Probe>()->value, 7);
    EXPECT_EQ(Probe::awakes, 1);
    EXPECT_NE(copy->transform()->Find("Button"), nullptr);
}

TEST_F(AssetLoadersTest, TemplateGoesWithUnloadOrWithItsLastHolder) {
    AssetLoaders::RegisterTemplate(AssetKind::Layout, [](const AssetData&, engine::Transform* parent) {
        return GameObject::Create("T", parent);
    });
    auto first = std::dynamic_pointer_cast<TemplateAsset>(AssetLoaders::Load(Data("a", AssetKind::Layout, "")));
    ASSERT_TRUE(first);
    // A Ref, not a raw pointer, because the object is destroyed below and can still be asked
    // afterwards whether it is alive.
    engine::Ref<GameObject> root = first->Root();
    GameObject* copy = first->Instantiate();
    first->Unload();
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_FALSE(root.Alive());
    EXPECT_EQ(first->Root(), nullptr);
    EXPECT_EQ(first->Instantiate(), nullptr);
    EXPECT_FALSE(copy->IsDestroyed());  // copies are independent

    auto second = std::dynamic_pointer_cast<TemplateAsset>(AssetLoaders::Load(Data("b", AssetKind::Layout, "")));
    engine::Ref<GameObject> root2 = second->Root();
    ASSERT_TRUE(root2.Alive());
    // Drops the only pointer the test holds. The root dies at once, so the loaders must not keep
    // an owning pointer to what they return.
    second.reset();
    EXPECT_FALSE(root2.Alive());
}

TEST_F(AssetLoadersTest, BuiltInTemplateKindReadsObjectTrees) {
    auto asset = std::dynamic_pointer_cast<TemplateAsset>(AssetLoaders::Load(
        Data("model/guide", AssetKind::Template,
             R"({"name":"Guide","components":["AssetTestProbe"],"children":[{"name":"Arrow"}]})")));
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Root()->Name(), "Guide");
    EXPECT_EQ(Probe::awakes, 0);
    // Text that is not JSON gives null, not an empty template.
    EXPECT_EQ(AssetLoaders::Load(Data("model/bad", AssetKind::Template, "not json")), nullptr);
}

TEST_F(AssetLoadersTest, TemplateHolderIsMadeAgainAfterAWorldReset) {
    engine::Transform* holder = AssetLoaders::TemplateHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(AssetLoaders::TemplateHolder(), holder);
    EXPECT_FALSE(holder->gameObject()->ActiveSelf());
    EXPECT_EQ(holder->gameObject()->GetScene(), engine::SceneManager::KeptScene());
    engine::Application::Reset();
    engine::Transform* again = AssetLoaders::TemplateHolder();
    ASSERT_NE(again, nullptr);
    // Compared by name and not with the old pointer: holder may dangle after the reset, and a new
    // object could even get the same address.
    EXPECT_EQ(again->gameObject()->Name(), AssetLoaders::kTemplateHolderName);
}

}  // namespace
