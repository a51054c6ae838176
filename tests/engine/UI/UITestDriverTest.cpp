#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/Text.h"
#include "support/LogCapture.h"
#include "UITestSupport.h"

using namespace engine;

namespace {

// Canvas / Panel / Btn, with a label under the button.
class UITestDriverTest : public uitest::UIFixture {
public:  // the case tables' set-ups reach in
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
        panel = Element("Panel", canvas, {0, 0}, {600, 600}, false);
        btn = Element("Btn", panel, {0, 0}, {200, 100});
        btn->gameObject()->AddComponent<Button>()->OnClick().AddListener(std::function<void()>([this] { ++clicks; }));
        label = Element("Label", btn, {0, 0}, {200, 100}, false)->gameObject()->AddComponent<Text>();
        label->SetText("OK");
        label->SetRaycastTarget(false);
    }
    RectTransform* canvas = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* btn = nullptr;
    Text* label = nullptr;
    int clicks = 0;
    UITestDriver driver;
};

TEST_F(UITestDriverTest, TapsThatAPlayerCouldNotMakeAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        const char* path;
        std::function<void(UITestDriverTest&)> setup;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", "Canvas/Panel/Nope", nullptr, "no object at this path"},
        {"inactive itself", "Canvas/Panel/Btn", [](UITestDriverTest& t) { t.btn->gameObject()->SetActive(false); },
         "it is inactive"},
        {"inactive parent", "Canvas/Panel/Btn", [](UITestDriverTest& t) { t.panel->gameObject()->SetActive(false); },
         "inactive parent \"Canvas/Panel\""},
        {"faded out", "Canvas/Panel/Btn",
         [](UITestDriverTest& t) { t.panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0); },
         "hidden: canvas group alpha 0 at \"Canvas/Panel\""},
        {"passes touches", "Canvas/Panel/Btn",
         [](UITestDriverTest& t) { t.panel->gameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         "touches pass through it: canvas group at \"Canvas/Panel\" does not block raycasts"},
        {"canvas off", "Canvas/Panel/Btn",
         [](UITestDriverTest& t) { t.canvas->gameObject()->GetComponent<Canvas>()->SetEnabled(false); },
         "not on an enabled canvas"},
        {"off screen", "Canvas/Panel/Btn", [](UITestDriverTest& t) { t.btn->SetAnchoredPosition({2000, 0}); },
         "off the screen"},
        {"clipped", "Canvas/Panel/Btn",
         [](UITestDriverTest& t) {
             t.panel->gameObject()->AddComponent<RectMask2D>();
             t.btn->SetAnchoredPosition({0, 400});
         },
         "is outside the mask \"Canvas/Panel\""},
        {"covered", "Canvas/Panel/Btn",
         [](UITestDriverTest& t) { t.FullScreen("Mask", t.canvas); }, "covered by \"Canvas/Mask\""},
        {"catches nothing", "Canvas/Panel/Btn/Label",
         [](UITestDriverTest& t) { t.FullScreen("Back", t.canvas)->SetAsFirstSibling(); },
         "it does not catch touches; the touch lands on \"Canvas/Panel/Btn\""},
        {"nothing there", "Canvas/Panel",
         [](UITestDriverTest& t) { t.btn->gameObject()->SetActive(false); }, "nothing catches touches at its centre"},
    };
    for (const Case& c : cases) {
        Application::Reset();
        SetUp();
        if (c.setup) c.setup(*this);
        testsupport::LogCapture log;
        EXPECT_FALSE(driver.TapPath(c.path)) << c.what;
        EXPECT_NE(driver.LastError().find(c.reason), std::string::npos) << c.what << ": " << driver.LastError();
        EXPECT_EQ(driver.LastError().rfind("TapPath(\"" + std::string(c.path) + "\") refused: ", 0), 0u) << driver.LastError();
        EXPECT_TRUE(log.Contains(driver.LastError()));
        EXPECT_EQ(clicks, 0) << c.what;
    }
}

TEST_F(UITestDriverTest, ATapOnAChildWithoutGraphicReachesItsButton) {
    label->SetRaycastTarget(true);
    EXPECT_TRUE(driver.TapPath("Canvas/Panel/Btn/Label")) << driver.LastError();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(driver.TapPath("/Canvas/Panel/Btn")) << "a leading slash is allowed";
    EXPECT_EQ(clicks, 2);
}

TEST_F(UITestDriverTest, VisibilityPredicatesAreKeptApart) {
    struct Case {
        const char* what;
        std::function<void(UITestDriverTest&)> setup;
        bool activeSelf, shown, visible;
    };
    const Case cases[] = {
        {"plain", nullptr, true, true, true},
        {"own flag off", [](UITestDriverTest& t) { t.label->gameObject()->SetActive(false); }, false, false, false},
        {"parent off", [](UITestDriverTest& t) { t.panel->gameObject()->SetActive(false); }, true, false, false},
        {"group alpha 0", [](UITestDriverTest& t) { t.panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0); },
         true, true, false},
        {"group alpha 0.1", [](UITestDriverTest& t) { t.panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.1f); },
         true, true, true},
        {"clear text", [](UITestDriverTest& t) { t.label->SetColor(Color::Clear()); }, true, true, false},
        {"text disabled", [](UITestDriverTest& t) { t.label->SetEnabled(false); }, true, true, false},
        {"canvas off", [](UITestDriverTest& t) { t.canvas->gameObject()->GetComponent<Canvas>()->SetEnabled(false); },
         true, true, false},
    };
    for (const Case& c : cases) {
        Application::Reset();
        SetUp();
        if (c.setup) c.setup(*this);
        const char* p = "Canvas/Panel/Btn/Label";
        EXPECT_EQ(driver.ActiveSelf(p), c.activeSelf) << c.what;
        EXPECT_EQ(driver.IsShown(p), c.shown) << c.what;
        EXPECT_EQ(driver.IsVisible(p), c.visible) << c.what;
    }
    EXPECT_FALSE(driver.IsShown("Canvas/Nope"));
}

TEST_F(UITestDriverTest, GettersReadWhatTheScreenShows) {
    auto* img = btn->gameObject()->GetComponent<Image>();
    img->SetSprite(std::make_shared<const Sprite>("Common", "btn", Vector2{200, 100}));
    img->SetColor({1, 0, 0, 1});
    img->SetFillAmount(0.25f);
    EXPECT_EQ(driver.Text("Canvas/Panel/Btn/Label"), "OK");
    EXPECT_EQ(driver.Text("Canvas/Panel"), std::nullopt);
    EXPECT_EQ(driver.SpriteName("Canvas/Panel/Btn"), "Common/btn");
    EXPECT_EQ(driver.Fill("Canvas/Panel/Btn"), 0.25f);
    EXPECT_EQ(driver.GetColor("Canvas/Panel/Btn"), (Color{1, 0, 0, 1}));
    btn->SetAnchoredPosition({100, 50});
    EXPECT_EQ(driver.AnchoredPosition("Canvas/Panel/Btn"), (Vector2{100, 50}));
    EXPECT_EQ(driver.ScreenPoint("Canvas/Panel/Btn"), (Vector2{640, 1010}));
    EXPECT_EQ(driver.Size("Canvas/Panel/Btn"), (Vector2{200, 100}));
    EXPECT_EQ(driver.WorldPosition("Canvas/Panel/Btn"), (Vector3{640, 1010, 0}));
}

TEST_F(UITestDriverTest, PressHoldsUntilRelease) {
    ASSERT_TRUE(driver.PressPath("Canvas/Panel/Btn"));
    EXPECT_TRUE(btn->gameObject()->GetComponent<Button>()->IsPressed());
    driver.RunFrames(5);
    EXPECT_EQ(clicks, 0);
    driver.Release(*driver.ScreenPoint("Canvas/Panel/Btn"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
