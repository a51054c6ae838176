/*
 * Loads the real layout files and checks the parts of them that other code finds by name, type or
 * order. The fixture points the global content root at the source tree and drops the layout
 * source, so that instantiating a layout reads the shipped content. The tests then walk the
 * resulting objects by path or tap them through the driver. Renaming, reordering or switching off
 * a node in those layouts can therefore fail a test here without a change to the code.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Rendering/Camera.h"
#include "engine/Platform/Paths.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasScaler.h"
#include "engine/UI/RichText.h"
#include "UITestSupport.h"

using namespace engine;

namespace {

// The layouts shipped in content/ui, read through the default source.
class ContentLayoutsTest : public uitest::UIFixture {
public:
    void SetUp() override {
        UIFixture::SetUp();
        // The path is joined from two string literals at compile time, so the macro must expand to
        // a string literal. It is set after the base set-up and before a layout is loaded.
        Paths::SetContentRoot(LB_SOURCE_DIR "/content");
        Layouts::SetSource({});
    }
    void TearDown() override {
        UIFixture::TearDown();
        // The content root is global state, so it goes back to its default for whichever test runs
        // next.
        Paths::ResetToDefaults();
    }
};

TEST_F(ContentLayoutsTest, UIRootHasTheCameraTheCanvasAndTheLayerRootsInOrder) {
    GameObject* root = Layouts::Instantiate("UIRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(GameObject::Find("UIRoot"), root);
    GameObject* camGo = GameObject::Find("UIRoot/UICamera");
    // The fatal checks guard the pointers that the following lines go through; plain expectations
    // would carry on and dereference null.
    ASSERT_NE(camGo, nullptr);
    Camera* cam = camGo->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_TRUE(cam->Orthographic());

    GameObject* canvasGo = GameObject::Find("UIRoot/UICanvas");
    ASSERT_NE(canvasGo, nullptr);
    auto* canvas = canvasGo->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetRenderMode(), RenderMode::ScreenSpaceCamera);
    // The link from canvas to camera is made inside the layout, so this shows that references
    // between its nodes are resolved on loading.
    EXPECT_EQ(canvas->WorldCamera(), cam);
    auto* scaler = canvasGo->GetComponent<CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->ReferenceResolution(), (Vector2{1080, 1920}));
    EXPECT_EQ(scaler->UIScaleMode(), CanvasScaler::ScaleMode::ScaleWithScreenSize);

    std::vector<std::string> names;
    for (int i = 0; i < canvasGo->transform()->ChildCount(); ++i)
        names.push_back(canvasGo->transform()->GetChild(i)->gameObject()->Name());
    // The order of the children is the drawing order, with later siblings on top. Black and
    // Loading come last and so cover the five layer roots.
    EXPECT_EQ(names, (std::vector<std::string>{"BottomRoot", "MiddleRoot", "TopRoot", "GuideRoot", "TipRoot", "Black",
                                               "Loading"}));
    for (const char* layer : {"BottomRoot", "MiddleRoot", "TopRoot", "GuideRoot", "TipRoot"}) {
        // The cast is unchecked and relies on the layer being a UI node with a RectTransform.
        auto* rt = static_cast<RectTransform*>(canvasGo->transform()->Find(layer));
        EXPECT_EQ(rt->GetRect().width, 1080) << layer;
        EXPECT_EQ(rt->GetRect().height, 1920) << layer;
        EXPECT_EQ(rt->gameObject()->Layer(), 5) << layer;
    }
}

TEST_F(ContentLayoutsTest, TheLoadingViewHasItsTextBarAndFirstNode) {
    // The view is instantiated under a canvas of the test's own, which is why the paths below
    // start at Canvas and not at UIRoot.
    GameObject* loading = Layouts::Instantiate("Loading", MakeCanvas());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->Name(), "Loading");
    UITestDriver driver;
    EXPECT_NE(loading->transform()->Find("ContentText")->gameObject()->GetComponent<RichText>(), nullptr);
    auto* bar = loading->transform()->Find("Progress/Bar")->gameObject()->GetComponent<Image>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetType(), Image::Type::Filled);
    EXPECT_EQ(bar->GetFillMethod(), Image::FillMethod::Horizontal);
    // The bar must start empty, and its fill amount only shows because the image is of the filled
    // type checked above.
    EXPECT_EQ(driver.Fill("Canvas/Loading/Progress/Bar"), 0.0f);
    EXPECT_TRUE(driver.IsShown("Canvas/Loading/FirstNode"));
    EXPECT_EQ(driver.Text("Canvas/Loading/ContentText"), "");
}

// Peels the covers off one at a time. Both are active in the layout as loaded, and the driver's
// error names the topmost one, so Loading is reported first and Black only once Loading is
// inactive. The button gets the tap after both are gone.
TEST_F(ContentLayoutsTest, TheLoadingViewCoversTheLayersBelowIt) {
    ASSERT_NE(Layouts::Instantiate("UIRoot"), nullptr);
    GameObject* top = UITestDriver::Find("UIRoot/UICanvas/TopRoot");
    RectTransform* btn = Element("Btn", top->transform(), {0, 0}, {300, 120});
    btn->gameObject()->AddComponent<Button>();
    UITestDriver driver;
    EXPECT_FALSE(driver.TapPath("UIRoot/UICanvas/TopRoot/Btn"));
    EXPECT_NE(driver.LastError().find("covered by \"UIRoot/UICanvas/Loading\""), std::string::npos) << driver.LastError();
    UITestDriver::Find("UIRoot/UICanvas/Loading")->SetActive(false);
    EXPECT_FALSE(driver.TapPath("UIRoot/UICanvas/TopRoot/Btn"));
    EXPECT_NE(driver.LastError().find("covered by \"UIRoot/UICanvas/Black\""), std::string::npos) << driver.LastError();
    UITestDriver::Find("UIRoot/UICanvas/Black")->SetActive(false);
    EXPECT_TRUE(driver.TapPath("UIRoot/UICanvas/TopRoot/Btn")) << driver.LastError();
}

}  // namespace
