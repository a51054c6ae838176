/*
 * Checks that JSON layouts packed into content packages become inactive templates that can be
 * copied, and that broken ones are refused without leaving anything behind. Tests install the
 * layout loader, then load either through a package written to a temporary folder or by handing
 * bytes straight to AssetLoaders. The loader registry is static, so the fixture resets it around
 * each test, and a test has to install the loader before it loads a layout. The result is a
 * TemplateAsset whose Instantiate makes the live copy.
 */
#include "engine/UI/LayoutContentLoader.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/Content/AssetLoaders.h"
#include "engine/Content/AssetTestSupport.h"
#include "engine/Content/ContentTestSupport.h"
#include "engine/Content/LoadedPackage.h"
#include "engine/Content/TemplateAsset.h"
#include "engine/UI/ComponentFields.h"
#include "engine/UI/Image.h"
#include "engine/UI/Layouts.h"
#include "engine/UI/RichText.h"
#include "support/EngineFixture.h"

namespace {

using engine::AssetKind;
using engine::GameObject;
using engine::TemplateAsset;

// Counts wake-ups; carries one field so that layouts can set it.
class LayoutProbe : public engine::ComponentT<LayoutProbe> {
public:
    // Static, because the instances are created inside the loader and a test has to count wake-ups
    // across all of them. It outlives a single test, hence the reset in SetUp.
    static inline int awakes = 0;
    int value = 0;
    // Starts at -1 so that "Awake has not run" differs from "Awake ran before the field was set",
    // which would leave 0.
    int valueAtAwake = -1;
    void SetValue(int v) { value = v; }

protected:
    void Awake() override {
        ++awakes;
        valueAtAwake = value;
    }
};

// The component type here is the registered name, which differs from the C++ class name; the two
// strings must stay equal to the one passed to Register.
const char* kDialog = R"({
  "root": {"name": "Dialog", "rect": {"sizeDelta": [400, 300]},
    "components": [{"type": "LayoutContentProbe", "fields": {"value": 7}}],
    "children": [
      {"name": "Bar", "components": [{"type": "Image", "fields": {"type": "Filled", "fillAmount": 0.25}}]},
      {"name": "Label", "components": [{"type": "RichText", "fields": {"text": "标题"}}]}]}})";

class LayoutContentLoaderTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AssetLoaders::ResetForTests();
        engine::ComponentFields::Register<LayoutProbe>("LayoutContentProbe").Field("value", &LayoutProbe::SetValue);
        LayoutProbe::awakes = 0;
    }
    void TearDown() override {
        engine::AssetLoaders::ResetForTests();
        EngineFixture::TearDown();
    }
    // A package "ui" holding the given assets, opened for loading.
    std::shared_ptr<engine::LoadedPackage> Package(const std::vector<assettest::AssetEntry>& assets) {
        const auto file = temp / "ui";
        assettest::WritePackage(file, "ui", assets);
        return engine::LoadedPackage::Open(file);
    }
    contenttest::TempDir temp;
};

// Only a leading "ui/" is dropped. A path in another folder, or "ui" with no slash after it, comes
// back unchanged.
TEST_F(LayoutContentLoaderTest, ResourceNamesDropTheLayoutFolder) {
    EXPECT_EQ(engine::LayoutNameOfAssetPath("ui/main/adddialog"), "main/adddialog");
    EXPECT_EQ(engine::LayoutNameOfAssetPath("ui/loading"), "loading");
    EXPECT_EQ(engine::LayoutNameOfAssetPath("screens/loading"), "screens/loading");
    EXPECT_EQ(engine::LayoutNameOfAssetPath("ui"), "ui");
}

TEST_F(LayoutContentLoaderTest, APackedLayoutLoadsAsATemplateThatNeverWakesAndCopiesActive) {
    engine::InstallLayoutContentLoader();
    engine::InstallLayoutContentLoader();  // harmless to repeat
    // The three bytes in front are a UTF-8 byte order mark, which the loader has to skip before it
    // parses the JSON.
    auto pkg = Package({{"ui/main/dialog", AssetKind::Layout, std::string("\xEF\xBB\xBF") + kDialog}});
    ASSERT_TRUE(pkg);
    // The path is asked for in mixed case although it was packed in lower case, so the lookup must
    // ignore case. The cast gives null for any other kind of asset.
    auto asset = std::dynamic_pointer_cast<TemplateAsset>(pkg->LoadAsset("UI/Main/Dialog"));
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->Kind(), AssetKind::Layout);
    GameObject* tpl = asset->Root();
    ASSERT_NE(tpl, nullptr);
    EXPECT_EQ(tpl->Name(), "Dialog");
    // The template is parked below the holder and is inactive there, which is why its probe has
    // not woken. Only the copy made further down raises the counter to one.
    EXPECT_EQ(tpl->transform()->Parent(), engine::AssetLoaders::TemplateHolder());
    EXPECT_FALSE(tpl->ActiveInHierarchy());
    EXPECT_EQ(LayoutProbe::awakes, 0);

    GameObject* copy = asset->Instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(LayoutProbe::awakes, 1);
    EXPECT_EQ(copy->GetComponent<LayoutProbe>()->valueAtAwake, 7);  // fields are set before Awake
    auto* bar = copy->transform()->Find("Bar")->gameObject()->GetComponent<engine::Image>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetType(), engine::Image::Type::Filled);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.25f);
    EXPECT_EQ(copy->transform()->Find("Label")->gameObject()->GetComponent<engine::RichText>()->GetText(), "标题");
}

TEST_F(LayoutContentLoaderTest, TheShippedLoadingLayoutLoadsFromAPackage) {
    engine::InstallLayoutContentLoader();
    // Read in binary mode so that the bytes reach the package unchanged. If the file cannot be
    // opened the text stays empty, and the load below then fails as an empty layout.
    std::ifstream in(LB_SOURCE_DIR "/content/ui/Loading.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    auto pkg = Package({{"ui/loading", AssetKind::Layout, text.str()}});
    ASSERT_TRUE(pkg);
    auto asset = std::dynamic_pointer_cast<TemplateAsset>(pkg->LoadAsset("ui/loading"));
    ASSERT_TRUE(asset);
    GameObject* copy = asset->Instantiate();
    ASSERT_NE(copy, nullptr);
    for (const char* path : {"ContentText", "Progress/Bar", "FirstNode"})
        EXPECT_NE(copy->transform()->Find(path), nullptr) << path;
}

TEST_F(LayoutContentLoaderTest, ARefusedLayoutLoadsNothingAndSaysWhy) {
    engine::InstallLayoutContentLoader();
    const struct {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"malformed JSON", "{\"root\": ", "Layout \"bad\" refused: malformed JSON"},
        {"unknown field", R"({"root": {"name": "A", "components": [{"type": "Image", "fields": {"nope": 1}}]}})",
         "Layout \"bad\" refused"},
        {"unknown component", R"({"root": {"name": "A", "components": [{"type": "NoSuchThing"}]}})",
         "Layout \"bad\" refused"},
        {"empty", "", "Layout \"bad\" refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The holder's child count is compared before and after, so a refusal halfway through
        // building must also remove the partial template.
        const int before = engine::AssetLoaders::TemplateHolder()->ChildCount();
        contenttest::LogCapture log;
        // Calls the loader registry directly with bytes, so no package file is needed. Two
        // messages are expected: the reason from the layout code and the name of the asset and its
        // package.
        auto asset = engine::AssetLoaders::Load({"ui/bad", AssetKind::Layout, "ui",
                                                 std::vector<uint8_t>(c.text.begin(), c.text.end())});
        EXPECT_EQ(asset, nullptr);
        EXPECT_TRUE(log.Contains(c.logged)) << log.All();
        EXPECT_TRUE(log.Contains("asset ui/bad (layout) of package ui could not be loaded")) << log.All();
        EXPECT_EQ(engine::AssetLoaders::TemplateHolder()->ChildCount(), before);
    }
}

TEST_F(LayoutContentLoaderTest, PackedLayoutsHoldOtherLayoutsOfTheirOwnPackage) {
    std::shared_ptr<engine::LoadedPackage> pkg;
    int reads = 0;
    // The reader holds pkg by reference because the package is opened only later. It may run once
    // pkg is assigned, and must not be called after the test body has ended.
    engine::InstallLayoutContentLoader([&](const std::string& package, const std::string& path) {
        ++reads;
        EXPECT_EQ(package, "ui");
        return pkg->ReadBytes(path);
    });
    // The package's layouts exist nowhere else: the file source would find none of them.
    engine::Layouts::SetSource([](const std::string&) { return std::optional<std::string>(); });
    pkg = Package({
        {"ui/main/shop", AssetKind::Layout,
         R"({"root": {"name": "Shop", "children": [{"layout": "Common/Icon", "name": "Gold"}, {"layout": "Common/Row", "template": "Line"}]}})"},
        {"ui/common/icon", AssetKind::Layout,
         R"({"root": {"name": "Icon", "components": [{"type": "Image"}], "children": [{"layout": "Common/Row", "template": "Line"}]}})"},
        {"ui/common/row", AssetKind::Layout,
         R"({"root": {"name": "Row"}, "templates": {"Line": {"name": "Line", "components": [{"type": "RichText", "fields": {"text": "line"}}]}}})"},
        {"ui/ring/a", AssetKind::Layout, R"({"root": {"name": "A", "children": [{"layout": "Ring/B"}]}})"},
        {"ui/ring/b", AssetKind::Layout, R"({"root": {"name": "B", "children": [{"layout": "Ring/A"}]}})"},
    });
    ASSERT_TRUE(pkg);
    auto shop = std::dynamic_pointer_cast<TemplateAsset>(pkg->LoadAsset("ui/main/shop"));
    ASSERT_TRUE(shop);
    GameObject* copy = shop->Instantiate();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->transform()->Find("Gold")->gameObject()->GetComponent<engine::Image>(), nullptr);
    EXPECT_EQ(copy->transform()->Find("Gold/Line")->gameObject()->GetComponent<engine::RichText>()->GetText(), "line");
    EXPECT_NE(copy->transform()->Find("Line"), nullptr);
    // The shop names Icon and Row, and Icon names Row again: three references but two reads, since
    // Row is kept after the first. The shop's own text does not pass through this reader.
    EXPECT_EQ(reads, 2);  // each nested layout read once

    contenttest::LogCapture log;
    EXPECT_EQ(pkg->LoadAsset("ui/ring/a"), nullptr);
    // The chain starts with the name taken from the asset path, in lower case, and goes on with
    // names as the layouts spell them. "Ring/A" must therefore be recognised as "ring/a" for the
    // cycle to be noticed.
    EXPECT_TRUE(log.Contains("nested layouts form a cycle: ring/a -> Ring/B -> Ring/A")) << log.All();
    // The source is static too, so the one that finds nothing is replaced by the default before
    // the test ends.
    engine::Layouts::SetSource({});
}

TEST_F(LayoutContentLoaderTest, WithoutTheInstallLayoutsHaveNoLoader) {
    EXPECT_FALSE(engine::AssetLoaders::IsRegistered(AssetKind::Layout));
    engine::InstallLayoutContentLoader();
    EXPECT_TRUE(engine::AssetLoaders::IsRegistered(AssetKind::Layout));
    engine::AssetLoaders::ResetForTests();
    EXPECT_FALSE(engine::AssetLoaders::IsRegistered(AssetKind::Layout));
}

}  // namespace
