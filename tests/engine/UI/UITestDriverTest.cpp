/*
 * Drives UITestDriver by object paths over a small tree, checking which taps it accepts, why it
 * refuses the others and what its readers report. The fixture builds the tree in SetUp and counts
 * clicks through a listener on the button, so a tap is judged by its effect as well as by its
 * return value. Tests that run a table call Application::Reset and SetUp again for each row,
 * because a row's set-up changes the tree. The driver member lives through those rebuilds, and so
 * does the click counter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/ParticleSystem.h"
#include "engine/Animation/SkeletonAnimation.h"
#include "engine/Rendering/Material.h"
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
    // Runs once before each test and again for each table row. It assigns the tree pointers anew
    // but leaves clicks as it was.
    void SetUp() override {
        UIFixture::SetUp();
        canvas = MakeCanvas();
        // No image here: the panel catches no touches itself, and readers that need a graphic have
        // an object without one to be tried on.
        panel = Element("Panel", canvas, {0, 0}, {600, 600}, false);
        btn = Element("Btn", panel, {0, 0}, {200, 100});
        btn->gameObject()->AddComponent<Button>()->OnClick().AddListener(std::function<void()>([this] { ++clicks; }));
        label = Element("Label", btn, {0, 0}, {200, 100}, false)->gameObject()->AddComponent<Text>();
        label->SetText("OK");
        // With the label out of the hit test, a touch at the centre lands on the button's image
        // instead of the text above it.
        label->SetRaycastTarget(false);
    }
    // Plain pointers into the current tree. They must be read again after a rebuild and not kept
    // from one table row to the next.
    RectTransform* canvas = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* btn = nullptr;
    Text* label = nullptr;
    // Not cleared by SetUp, so a table with accepted taps has to zero it for each row.
    int clicks = 0;
    UITestDriver driver;
};

// Each row spoils one condition for a tap and expects the refusal to name it, with the path of the
// object at fault where there is one.
TEST_F(UITestDriverTest, TapsThatAPlayerCouldNotMakeAreRefusedWithTheReason) {
    struct Case {
        const char* what;
        const char* path;
        std::function<void(UITestDriverTest&)> setup;
        const char* reason;
    };
    // Positions are canvas units from the screen centre: the button moved to x = 2000 is centred
    // at 2000 + 540 = 2540, beyond the 1080-wide screen. "Mask" is added after the panel and so
    // lies over it, while "Back" is moved to first place and lies under it. In the last row the
    // button is off and the panel has no image, so nothing is left to hit.
    const Case cases[] = {
        {"missing", "Canvas/Panel/Nope", nullptr, "no object at this path"},
        {"inactive itself", "Canvas/Panel/Btn", [](UITestDriverTest& t) { t.btn->gameObject()->SetActive(false); },
         "it is inactive"},
        {"inactive parent", "Canvas/Panel/Btn", [](UITestDriverTest& t) { t.panel->gameObject()->SetActive(false); },
         "inactive parent \"Canvas/Panel\""},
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
             // The panel reaches from -300 to 300 in height and the moved button from 350 to 450,
             // wholly outside the mask. Its screen height of 400 + 960 = 1360 is still below 1920,
             // so the mask is the reason and not the screen edge.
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
        // Starts the row from a new tree; otherwise an inactive panel or an extra cover from the
        // row before would change the reason reported.
        Application::Reset();
        SetUp();
        if (c.setup) c.setup(*this);
        // Created after the set-up, so that it records the tap and not the preparation.
        testsupport::LogCapture log;
        EXPECT_FALSE(driver.TapPath(c.path)) << c.what;
        EXPECT_NE(driver.LastError().find(c.reason), std::string::npos) << c.what << ": " << driver.LastError();
        // rfind with start position 0 can match only at the beginning, which makes this a
        // starts-with test. The message quotes the path as the caller gave it.
        EXPECT_EQ(driver.LastError().rfind("TapPath(\"" + std::string(c.path) + "\") refused: ", 0), 0u) << driver.LastError();
        EXPECT_TRUE(log.Contains(driver.LastError()));
        // No row may click, so the counter can stay at 0 through the whole table without being
        // cleared.
        EXPECT_EQ(clicks, 0) << c.what;
    }
}

TEST_F(UITestDriverTest, ATapOnAChildWithoutGraphicReachesItsButton) {
    // Now the text itself is hit. It has no click handler of its own, and the click goes up to the
    // Button on its parent; with the flag off, the same path is refused in the table above.
    label->SetRaycastTarget(true);
    EXPECT_TRUE(driver.TapPath("Canvas/Panel/Btn/Label")) << driver.LastError();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(driver.TapPath("/Canvas/Panel/Btn")) << "a leading slash is allowed";
    EXPECT_EQ(clicks, 2);
}

// The three answers narrow step by step. ActiveSelf looks at the object's own flag, IsShown also
// needs active parents, and IsVisible also needs something that is really drawn.
TEST_F(UITestDriverTest, VisibilityPredicatesAreKeptApart) {
    struct Case {
        const char* what;
        std::function<void(UITestDriverTest&)> setup;
        bool activeSelf, shown, visible;
    };
    // All rows ask about the label, while the change is often made further up. With the panel off,
    // for instance, the label keeps its own flag (true) but is neither shown nor visible. An alpha
    // of 0.1 still counts as visible; 0 does not.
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
    // A path that leads nowhere answers false.
    EXPECT_FALSE(driver.IsShown("Canvas/Nope"));
}

TEST_F(UITestDriverTest, GettersReadWhatTheScreenShows) {
    // The Image that Element adds by default.
    auto* img = btn->gameObject()->GetComponent<Image>();
    // The atlas and sprite names given here are joined with a slash in the name the driver
    // reports.
    img->SetSprite(std::make_shared<const Sprite>("Common", "btn", Vector2{200, 100}));
    img->SetColor({1, 0, 0, 1});
    img->SetFillAmount(0.25f);
    EXPECT_EQ(driver.Text("Canvas/Panel/Btn/Label"), "OK");
    // An object without a Text gives no value, which differs from a Text that is empty.
    EXPECT_EQ(driver.Text("Canvas/Panel"), std::nullopt);
    EXPECT_EQ(driver.SpriteName("Canvas/Panel/Btn"), "Common/btn");
    EXPECT_EQ(driver.Fill("Canvas/Panel/Btn"), 0.25f);
    EXPECT_EQ(driver.GetColor("Canvas/Panel/Btn"), (Color{1, 0, 0, 1}));
    btn->SetAnchoredPosition({100, 50});
    EXPECT_EQ(driver.AnchoredPosition("Canvas/Panel/Btn"), (Vector2{100, 50}));
    // The canvas centre is the screen point (540, 960), so an offset of (100, 50) gives (640,
    // 1010).
    EXPECT_EQ(driver.ScreenPoint("Canvas/Panel/Btn"), (Vector2{640, 1010}));
    EXPECT_EQ(driver.Size("Canvas/Panel/Btn"), (Vector2{200, 100}));
    // On this overlay canvas at scale 1, world units are screen pixels, so the world position
    // repeats the screen point with z = 0.
    EXPECT_EQ(driver.WorldPosition("Canvas/Panel/Btn"), (Vector3{640, 1010, 0}));
}

// The click belongs to the release: five frames with the finger down leave the counter at 0.
TEST_F(UITestDriverTest, PressHoldsUntilRelease) {
    ASSERT_TRUE(driver.PressPath("Canvas/Panel/Btn"));
    EXPECT_TRUE(btn->gameObject()->GetComponent<Button>()->IsPressed());
    driver.RunFrames(5);
    EXPECT_EQ(clicks, 0);
    // Release takes a screen point, not a path. The button has not moved, so its centre is still
    // the place that was pressed.
    driver.Release(*driver.ScreenPoint("Canvas/Panel/Btn"));
    EXPECT_EQ(clicks, 1);
}

// A driver that only looks, made while a finger is down, leaves the press as it is: the release
// still clicks.
TEST_F(UITestDriverTest, ALookOnlyDriverLeavesAHeldPressAlone) {
    ASSERT_TRUE(driver.PressPath("Canvas/Panel/Btn"));
    // The tag selects the constructor that leaves input alone, and const limits this driver to
    // questions.
    const UITestDriver look{UITestDriver::LookOnly{}};
    // An empty reason means that a tap would be accepted, here even while a finger is held on the
    // button.
    EXPECT_EQ(look.WhyNotTappable("Canvas/Panel/Btn"), "");
    // Frames are run with the first driver, to show that the press also lasts beyond the moment
    // the second one was made.
    driver.RunFrames(2);
    EXPECT_TRUE(btn->gameObject()->GetComponent<Button>()->IsPressed());
    driver.Release(*driver.ScreenPoint("Canvas/Panel/Btn"));
    EXPECT_EQ(clicks, 1);
}

// The hit test decides, not the opacity: a faded-out element that still takes touches is what a
// player taps; one faded out and not taking touches lets the touch through to what lies below.
TEST_F(UITestDriverTest, FadedOutElementsAreTappedWhenTheyStillTakeTouches) {
    struct Case {
        const char* what;
        std::function<void(UITestDriverTest&)> setup;
        bool tapped;
        const char* reason;  // when refused
    };
    // The button's centre is tapped in each row, and each row makes the button invisible. Only the
    // raycast settings separate the accepted rows from the refused ones.
    const Case cases[] = {
        {"group alpha 0, blocking", [](UITestDriverTest& t) { t.panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0); },
         true, ""},
        {"own colour clear", [](UITestDriverTest& t) { t.btn->gameObject()->GetComponent<Image>()->SetColor(Color::Clear()); },
         true, ""},
        {"group alpha 0, not blocking",
         [](UITestDriverTest& t) {
             // Alpha 0 alone does not stop touches, as the first row shows; the second setting is
             // what lets them through.
             auto* g = t.panel->gameObject()->AddComponent<CanvasGroup>();
             g->SetAlpha(0);
             g->SetBlocksRaycasts(false);
         },
         false, "does not block raycasts"},
        {"group alpha 0, raycast target off",
         [](UITestDriverTest& t) {
             t.panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
             t.btn->gameObject()->GetComponent<Image>()->SetRaycastTarget(false);
             // Gives the touch something to land on below the button; without it nothing would be
             // hit. The object hit is reported as covering the button although it lies underneath,
             // because it is what receives the touch.
             t.FullScreen("Back", t.canvas)->SetAsFirstSibling();
         },
         false, "covered by \"Canvas/Back\""},
    };
    for (const Case& c : cases) {
        Application::Reset();
        SetUp();
        // Accepted rows each add a click and SetUp does not clear the count, so the second
        // accepted row would otherwise see 2.
        clicks = 0;
        if (c.setup) c.setup(*this);
        testsupport::LogCapture log;
        EXPECT_EQ(driver.TapPath("Canvas/Panel/Btn"), c.tapped) << c.what << ": " << driver.LastError();
        EXPECT_EQ(clicks, c.tapped ? 1 : 0) << c.what << ": the tap reaches the button exactly when accepted";
        // Accepted rows carry no reason, so there is no message to compare.
        if (!c.tapped) {
            EXPECT_NE(driver.LastError().find(c.reason), std::string::npos) << c.what << ": " << driver.LastError();
        }
        // Holds for the tapped rows too: being tappable does not make an element visible.
        EXPECT_FALSE(driver.IsVisible("Canvas/Panel/Btn")) << c.what << ": visibility is a separate question";
    }
}

TEST_F(UITestDriverTest, PathsUnderAViewRootAndNestedScopes) {
    GameObject* view = panel->gameObject();
    EXPECT_EQ(driver.Resolve("Btn"), nullptr) << "no scope: paths start at a scene root";
    {
        // The scope lasts as long as this object does. While it lives, paths given to the driver
        // start below the view, and leaving the block restores the earlier root.
        UITestDriver::Scope scope = driver.Under(view);
        // The empty path stands for the scope's root itself.
        EXPECT_EQ(driver.Resolve(""), view);
        EXPECT_EQ(driver.Resolve("Btn/Label"), label->gameObject());
        EXPECT_EQ(driver.Text("Btn/Label"), "OK");
        EXPECT_TRUE(driver.TapPath("Btn")) << driver.LastError();
        EXPECT_EQ(clicks, 1);
        {
            // Scopes nest, and the innermost one decides alone: "Btn" is not found from inside the
            // button, though the outer scope could resolve it.
            UITestDriver::Scope inner = driver.Under(btn->gameObject());
            EXPECT_EQ(driver.Text("Label"), "OK");
            EXPECT_FALSE(driver.TapPath("Btn"));
            EXPECT_NE(driver.LastError().find("TapPath(\"Btn\") refused: no object at this path"), std::string::npos);
        }
        EXPECT_TRUE(driver.IsShown("Btn")) << "the outer scope is back";
        // The static form takes its root as an argument.
        EXPECT_EQ(UITestDriver::Find(view, "Btn/Label"), label->gameObject());
        EXPECT_EQ(UITestDriver::Find("Canvas/Panel/Btn"), btn->gameObject()) << "the static form ignores the scope";
    }
    // With both scopes gone, paths start at the scene roots again.
    EXPECT_EQ(driver.Resolve("Canvas/Panel/Btn"), btn->gameObject());
    {
        GameObject* gone = Element("Gone", canvas, {0, 0}, {10, 10})->gameObject();
        UITestDriver::Scope scope = driver.Under(gone);
        // The root is destroyed while the scope is still in force. Lookups must then find nothing,
        // rather than touch the dead object or fall back to the scene roots.
        DestroyImmediate(gone);
        EXPECT_EQ(driver.Resolve(""), nullptr) << "a destroyed root finds nothing";
        EXPECT_FALSE(driver.TapPath(""));
    }
}

// A pooled copy kept inactive before the live one under the same name: a path reaches the live
// one, as a player's eye does; with no active one it still finds the first.
TEST_F(UITestDriverTest, APathGoesThroughTheActiveOneOfSiblingsThatShareAName) {
    RectTransform* pooled = Element("Panel", canvas, {0, 0}, {600, 600}, false);
    // The new panel would come after the live one. Placing it first makes a plain first-match
    // search return the wrong object.
    pooled->SetSiblingIndex(0);
    Element("Btn", pooled, {0, 0}, {200, 100});
    // Only the pooled panel is switched off. Its own Btn keeps its active flag, so the choice has
    // to be made at the panel's step of the path.
    pooled->gameObject()->SetActive(false);
    EXPECT_EQ(UITestDriver::Find("Canvas/Panel/Btn"), btn->gameObject());
    EXPECT_EQ(UITestDriver::Find(canvas->gameObject(), "Panel/Btn"), btn->gameObject());
    // Both buttons have the same path text, so going from object to path and back works only
    // because the active branch is preferred.
    EXPECT_EQ(UITestDriver::Find(UITestDriver::PathOf(btn->gameObject())), btn->gameObject()) << "a path of an object finds it again";
    EXPECT_TRUE(driver.TapPath("Canvas/Panel/Btn")) << driver.LastError();
    EXPECT_EQ(clicks, 1);
    // Both panels are inactive now, so sibling order decides and the pooled one at index 0 is
    // found.
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(UITestDriver::Find("Canvas/Panel"), pooled->gameObject()) << "none active: the first";
}

// The readers share one convention: no value means that the object lacks the component asked
// about, while an empty or default value means that the component is there with nothing set. The
// sections run on one tree, so the nested canvas added for the sorting checks stays on the panel
// afterwards.
TEST_F(UITestDriverTest, ReadersOfMaterialsSortingFiguresAnimatorsEffectsAndSelectables) {
    // Material.
    auto* img = btn->gameObject()->GetComponent<Image>();
    EXPECT_EQ(driver.MaterialName("Canvas/Panel/Btn"), "") << "the default material";
    img->SetMaterial(std::make_shared<Material>("UIGray"));
    EXPECT_EQ(driver.MaterialName("Canvas/Panel/Btn"), "UIGray");
    EXPECT_EQ(driver.MaterialName("Canvas/Panel"), std::nullopt) << "no graphic";

    // Sorting order: the root's, unless a canvas on the way up has its own.
    canvas->gameObject()->GetComponent<Canvas>()->SetSortingOrder(5);
    EXPECT_EQ(driver.SortingOrder("Canvas/Panel/Btn/Label"), 5);
    auto* nested = panel->gameObject()->AddComponent<Canvas>();
    nested->SetSortingOrder(40);
    // A sorting order on a nested canvas has no effect until overriding is switched on: the label
    // reads 5 first and 40 only afterwards.
    EXPECT_EQ(driver.SortingOrder("Canvas/Panel/Btn/Label"), 5) << "a nested canvas draws in its root's order";
    nested->SetOverrideSorting(true);
    EXPECT_EQ(driver.SortingOrder("Canvas/Panel/Btn/Label"), 40);
    // The override works downwards only; the root keeps its own order.
    EXPECT_EQ(driver.SortingOrder("Canvas"), 5);
    // The nested canvas is still enabled and overriding, yet switching off the root leaves the
    // label without an order.
    canvas->gameObject()->GetComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(driver.SortingOrder("Canvas/Panel/Btn/Label"), std::nullopt) << "not drawn at all";
    canvas->gameObject()->GetComponent<Canvas>()->SetEnabled(true);

    // Skeletal figure, track 0.
    auto* figure = Element("Figure", panel, {0, 0}, {10, 10}, false)->gameObject()->AddComponent<SkeletonAnimation>();
    auto data = std::make_shared<SkeletonData>("hero");
    data->AddAnimation("idle", 1.0f);
    data->AddAnimation("attack", 0.5f);
    figure->SetSkeletonData(data);
    // Data is set but no animation has started, so the reading exists with its default contents.
    EXPECT_EQ(driver.SkeletonTrack0("Canvas/Panel/Figure"), UITestDriver::TrackReading{});
    figure->State()->SetAnimation(0, "attack", false);
    // A different animation on track 1, which must not show up in the reading of track 0.
    figure->State()->SetAnimation(1, "idle", true);
    EXPECT_EQ(driver.SkeletonTrack0("Canvas/Panel/Figure"), (UITestDriver::TrackReading{"attack", false}));
    figure->State()->SetAnimation(0, "idle", true);
    EXPECT_EQ(driver.SkeletonTrack0("Canvas/Panel/Figure"), (UITestDriver::TrackReading{"idle", true}));
    EXPECT_EQ(driver.SkeletonTrack0("Canvas/Panel"), std::nullopt);

    // Animator.
    auto* animator = figure->gameObject()->AddComponent<Animator>();
    EXPECT_EQ(driver.AnimatorState("Canvas/Panel/Figure"), "") << "no controller";
    animator->SetController(AnimatorController::Parse(R"({"defaultState": "idle",
        "states": [{"name": "idle", "length": 1, "loop": true}, {"name": "open", "length": 1, "loop": false}]})"));
    // "open" is not the default state, so reading it back shows that the Play call took effect.
    ASSERT_TRUE(animator->Play("open"));
    EXPECT_EQ(driver.AnimatorState("Canvas/Panel/Figure"), "open");
    EXPECT_EQ(driver.AnimatorState("Canvas/Panel"), std::nullopt);

    // Particle system: starts from the beginning are counted; a Play while playing is not one.
    auto* effect = Element("Effect", panel, {0, 0}, {10, 10}, false)->gameObject()->AddComponent<ParticleSystem>();
    // Brings the effect to a stopped state, so that the first Play below is a real start.
    effect->SetPlayOnAwake(false);
    effect->Stop();
    // Later counts are compared with this one, so the test does not rely on the counter being zero
    // after creation.
    const int before = *driver.ParticlePlayCount("Canvas/Panel/Effect");
    effect->Play();
    effect->Play();
    EXPECT_EQ(driver.ParticlePlayCount("Canvas/Panel/Effect"), before + 1);
    // Clearing ends the run completely, and the next Play counts as a new start: before + 2 after
    // three Play calls.
    effect->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    effect->Play();
    EXPECT_EQ(driver.ParticlePlayCount("Canvas/Panel/Effect"), before + 2);
    EXPECT_EQ(driver.ParticlePlayCount("Canvas/Panel"), std::nullopt);

    // Selectable: its own flag and the canvas groups above.
    auto* button = btn->gameObject()->GetComponent<Button>();
    EXPECT_EQ(driver.Interactable("Canvas/Panel/Btn"), true);
    button->SetInteractable(false);
    EXPECT_EQ(driver.Interactable("Canvas/Panel/Btn"), false);
    // The button's own flag is put back on, so the false answer after the next step can come only
    // from the group above.
    button->SetInteractable(true);
    panel->gameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    EXPECT_EQ(driver.Interactable("Canvas/Panel/Btn"), false);
    // The panel carries the canvas group but nothing selectable, so there is no answer for it.
    EXPECT_EQ(driver.Interactable("Canvas/Panel"), std::nullopt);
}

}  // namespace
