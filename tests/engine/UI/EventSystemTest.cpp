/*
 * Sends pointer input at a canvas and checks which objects receive the events, and in what order.
 * Tests lay out elements around the canvas centre, feed input through the driver or straight into
 * Input, and compare either the raycast result or the log filled by the recorder components. Those
 * components write through static pointers to the fixture's log, which is valid only between
 * set-up and tear-down. A second fixture adds nested and separate canvases with sorting orders of
 * their own, and reuses the same log, canvas and driver.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/FrameLoop/Application.h"
#include "engine/Core/ComponentT.h"
#include "engine/Input/Input.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventSystem.h"
#include "engine/UI/RectMask2D.h"
#include "EventRecorder.h"
#include "UITestSupport.h"

using namespace engine;
using uitest::ClickRecorder;
using uitest::DragRecorder;
using uitest::EventRecorder;

namespace {

class EventSystemTest : public uitest::UIFixture {
protected:
    // The base set-up runs first, and the canvas is made on top of it. The three recorder classes
    // each have their own static pointer, so all three are aimed at the one log here.
    void SetUp() override {
        UIFixture::SetUp();
        EventRecorder::s_log = &log;
        ClickRecorder::s_log = &log;
        DragRecorder::s_log = &log;
        canvas = MakeCanvas();
    }
    void TearDown() override {
        // The objects are torn down while the log is still set, so anything they record on the way
        // out goes into a live vector. The pointers are cleared afterwards because the log dies
        // with the fixture.
        UIFixture::TearDown();
        EventRecorder::s_log = nullptr;
        ClickRecorder::s_log = nullptr;
        DragRecorder::s_log = nullptr;
    }
    // Returns a fixed text when nothing is hit, so a miss can be compared like a name and the null
    // object is never dereferenced.
    static std::string TopName(Vector2 screen) {
        RaycastResult r = EventSystem::RaycastTop(screen);
        return r.IsValid() ? r.gameObject->Name() : std::string("(nothing)");
    }
    // Receives the entries of all recorder types, which makes the order of events across objects
    // visible.
    std::vector<std::string> log;
    RectTransform* canvas = nullptr;
    UITestDriver driver;
};

TEST_F(EventSystemTest, TapOnAButtonClicksIt) {
    auto* btn = Element("Btn", canvas, {0, 0}, {200, 100})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    btn->OnClick().AddListener(std::function<void()>([&] { ++clicks; }));
    // Screen turns an offset from the canvas centre into a screen point. The button is 200 wide
    // and reaches 100 to each side, so the tap at 150 below misses it.
    driver.Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    driver.Tap(Screen({150, 0}));  // beside it
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AButtonUnderAFullScreenMaskDoesNotGetTheTap) {
    auto* btn = Element("Btn", canvas, {0, 0}, {200, 100})->gameObject()->AddComponent<Button>();
    int clicks = 0;
    btn->OnClick().AddListener(std::function<void()>([&] { ++clicks; }));
    RectTransform* dialog = FullScreen("Dialog", canvas, false);
    // The dialog itself is made without a graphic; its mask child is what catches the touch.
    FullScreen("Mask", dialog)->gameObject()->GetComponent<Image>()->SetColor({0, 0, 0, 0.6f});
    driver.Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
    // A tap by path checks that the element would really be reached. It fails without clicking and
    // names the object on top, so the count is still 0 afterwards.
    EXPECT_FALSE(driver.TapPath("Canvas/Btn"));
    EXPECT_NE(driver.LastError().find("covered by \"Canvas/Dialog/Mask\""), std::string::npos) << driver.LastError();
    // Without the mask the same tap gets through.
    dialog->gameObject()->SetActive(false);
    EXPECT_TRUE(driver.TapPath("Canvas/Btn")) << driver.LastError();
    EXPECT_EQ(clicks, 1);
}

// The icon is the topmost hit but has no handlers, so press, release and click all go up to the
// panel.
TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorThatHandlesThem) {
    RectTransform* panel = Element("Panel", canvas, {0, 0}, {600, 600});
    panel->gameObject()->AddComponent<EventRecorder>();
    Element("Icon", panel, {0, 0}, {100, 100});  // an image without handlers
    driver.Tap(Screen({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"Panel:Down", "Panel:Up", "Panel:Click"}));
}

TEST_F(EventSystemTest, EveryHandlerOnTheObjectGetsTheEvent) {
    GameObject* go = Element("Btn", canvas, {0, 0}, {200, 100})->gameObject();
    go->AddComponent<ClickRecorder>();
    auto* second = go->AddComponent<ClickRecorder>();
    driver.Tap(Screen({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"Btn:Click", "Btn:Click"}));
    // Only the component is disabled; the object is still hit, and its other handler still gets
    // the click.
    second->SetEnabled(false);  // a disabled handler is skipped
    log.clear();
    driver.Tap(Screen({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"Btn:Click"}));
}

TEST_F(EventSystemTest, LaterSiblingsAreOnTopAndChildrenAboveParents) {
    Element("A", canvas, {0, 0}, {300, 300})->gameObject()->AddComponent<ClickRecorder>();
    // At x = 50 all three overlap: A spans -150 to 150, B spans -100 to 200, and C, centred in B,
    // spans 25 to 75.
    RectTransform* b = Element("B", canvas, {50, 0}, {300, 300});
    b->gameObject()->AddComponent<ClickRecorder>();
    Element("C", b, {0, 0}, {50, 50})->gameObject()->AddComponent<ClickRecorder>();
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(Screen({50, 0}), hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->Name(), "C");
    EXPECT_EQ(hits[1].gameObject->Name(), "B");
    EXPECT_EQ(hits[2].gameObject->Name(), "A");
    // Moving B to the front of the sibling list puts its whole subtree underneath, so A now beats
    // C as well.
    b->SetAsFirstSibling();
    EventSystem::RaycastAll(Screen({50, 0}), hits);
    EXPECT_EQ(hits[0].gameObject->Name(), "A");
}

TEST_F(EventSystemTest, HitTestSkipsWhatAPlayerCannotTouch) {
    struct Case {
        const char* what;
        // Each case changes either the top element or the group above it, and ignores the
        // parameter it doesn't need.
        std::function<void(GameObject* top, GameObject* group)> setup;
    };
    const Case cases[] = {
        {"inactive", [](GameObject* top, GameObject*) { top->SetActive(false); }},
        {"not a raycast target", [](GameObject* top, GameObject*) { top->GetComponent<Image>()->SetRaycastTarget(false); }},
        {"graphic disabled", [](GameObject* top, GameObject*) { top->GetComponent<Image>()->SetEnabled(false); }},
        {"nested canvas switched off",
         [](GameObject*, GameObject* group) { group->AddComponent<Canvas>()->SetEnabled(false); }},
        {"group does not block",
         [](GameObject*, GameObject* group) { group->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
    };
    for (const Case& c : cases) {
        // The reset discards the canvas from the fixture or the previous case, so the member is
        // set again before anything is built on it.
        Application::Reset();
        canvas = MakeCanvas();
        Element("Below", canvas, {0, 0}, {300, 300});
        // The group has no graphic and is never a hit itself; it is only there as a parent to
        // carry a canvas or a canvas group. Once Top is ruled out, the next hit must be Below.
        RectTransform* group = Element("Group", canvas, {0, 0}, {300, 300}, false);
        GameObject* top = Element("Top", group, {0, 0}, {300, 300})->gameObject();
        c.setup(top, group->gameObject());
        RaycastResult r = EventSystem::RaycastTop(Screen({0, 0}));
        ASSERT_TRUE(r.IsValid()) << c.what;
        EXPECT_EQ(r.gameObject->Name(), "Below") << c.what;
    }
}

// Being invisible doesn't matter to the hit test. Neither a group alpha of 0 nor a clear image
// colour lets the touch through; that takes one of the switches in the test above.
TEST_F(EventSystemTest, ClearImagesAndFadedGroupsStillCatchTouches) {
    Element("Below", canvas, {0, 0}, {300, 300});
    RectTransform* group = Element("Group", canvas, {0, 0}, {300, 300}, false);
    group->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    Element("Top", group, {0, 0}, {300, 300})->gameObject()->GetComponent<Image>()->SetColor(Color::Clear());
    EXPECT_EQ(TopName(Screen({0, 0})), "Top");
}

TEST_F(EventSystemTest, AMaskHidesItsChildrenOutsideItsRectangle) {
    RectTransform* view = Element("View", canvas, {0, 0}, {200, 200}, false);
    view->gameObject()->AddComponent<RectMask2D>();
    Element("Row", view, {0, 100}, {200, 100});  // half outside: y 50..150, the view ends at 100
    // y = 120 is inside the row but past the view's edge at 100, so the mask cuts it off; y = 90
    // is inside both. With the mask disabled, the row is hit over its full height again.
    EXPECT_EQ(TopName(Screen({0, 120})), "(nothing)");
    EXPECT_EQ(TopName(Screen({0, 90})), "Row");
    view->gameObject()->GetComponent<RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(TopName(Screen({0, 120})), "Row");
}

TEST_F(EventSystemTest, RaycastAllListsEverythingUnderThePointTopmostFirst) {
    FullScreen("Back", canvas);
    Element("Mid", canvas, {0, 0}, {400, 400});
    Element("Front", canvas, {0, 0}, {100, 100});
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(Screen({0, 0}), hits);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.gameObject->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Front", "Mid", "Back"}));
    // x = 300 lies beyond Mid, which reaches 200, and Front, which reaches 50. The vector is used
    // again without clearing, and the single hit shows that the call replaces its contents.
    EventSystem::RaycastAll(Screen({300, 0}), hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->Name(), "Back");
}

TEST_F(EventSystemTest, APressHandlerSeesEverythingUnderThePress) {
    // A handler can repeat the raycast from its own event data. The list must agree with the hits
    // stored in the event, and its first entry with the object recorded for the press.
    struct Lister : ComponentT<Lister>, IPointerDownHandler {
        std::vector<std::string> seen;
        void OnPointerDown(PointerEventData& e) override {
            std::vector<RaycastResult> all;
            EventSystem::RaycastAll(e, all);
            for (auto& r : all) seen.push_back(r.gameObject->Name());
            EXPECT_EQ(all.size(), e.hits.size());
            EXPECT_EQ(e.pointerPressRaycast.gameObject, all.front().gameObject);
        }
    };
    FullScreen("Back", canvas);
    auto* lister = Element("Btn", canvas, {0, 0}, {100, 100})->gameObject()->AddComponent<Lister>();
    // The icon is hit first and the press bubbles to the button, so the handler sees an object
    // above its own in the list.
    Element("Icon", lister->transform(), {0, 0}, {50, 50});
    driver.Tap(Screen({0, 0}));
    EXPECT_EQ(lister->seen, (std::vector<std::string>{"Icon", "Btn", "Back"}));
}

TEST_F(EventSystemTest, HigherSortingOrderCanvasIsOnTop) {
    Element("Low", canvas, {0, 0}, {300, 300});
    RectTransform* other = MakeCanvas("Overlay");
    Element("High", other, {0, 0}, {300, 300});
    // Orders of 10 and -1 lie on either side of the first canvas's default, so the same element
    // moves from above Low to below it.
    other->gameObject()->GetComponent<Canvas>()->SetSortingOrder(10);
    EXPECT_EQ(TopName(Screen({0, 0})), "High");
    other->gameObject()->GetComponent<Canvas>()->SetSortingOrder(-1);
    EXPECT_EQ(TopName(Screen({0, 0})), "Low");
}

// A home window whose top bar is a nested canvas with its own sort order, a dialog drawn after the
// window in the tree, and a second root canvas: what lies under one point, topmost first.
class NestedSortingCanvasTest : public EventSystemTest {
protected:
    // Everything is centred on one point, and the sizes differ so that a test can move sideways
    // and leave elements behind one by one. Measured from the centre, Coin reaches 50, Tip 100,
    // TopBar 200 and Dialog 300, while Home fills the screen.
    void SetUp() override {
        EventSystemTest::SetUp();
        RectTransform* home = FullScreen("Home", canvas);
        RectTransform* bar = Element("TopBar", home, {0, 0}, {400, 400});
        barCanvas = bar->gameObject()->AddComponent<Canvas>();
        // Without this flag the sorting order of a nested canvas has no effect, as the last case
        // of the first test below shows.
        barCanvas->SetOverrideSorting(true);
        barCanvas->SetSortingOrder(10);
        Element("Coin", bar, {0, 0}, {100, 100});
        Element("Dialog", canvas, {0, 0}, {600, 600});
        other = MakeCanvas("Tips")->gameObject()->GetComponent<Canvas>();
        other->SetSortingOrder(5);
        Element("Tip", other->transform(), {0, 0}, {200, 200});
    }
    // Lists the names of all hits under the point, topmost first, so one comparison checks both
    // the set and the order.
    static std::vector<std::string> Under(Vector2 screen) {
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(screen, hits);
        std::vector<std::string> names;
        for (const RaycastResult& h : hits) names.push_back(h.gameObject->Name());
        return names;
    }
    using Names = std::vector<std::string>;
    Canvas* barCanvas = nullptr;
    Canvas* other = nullptr;
};

// A nested canvas that overrides sorting is placed as a whole: Coin stays above TopBar wherever
// the pair ends up. With an order equal to its root's it still lies above the root's tree, and
// with -1 it drops below even Home, its own parent. When it doesn't override, its order of 10 is
// ignored and Dialog, the later sibling of Home, covers it.
TEST_F(NestedSortingCanvasTest, ACanvasThatOverridesSortingIsHitByItsOwnOrder) {
    struct Case {
        const char* what;
        bool override;
        int barOrder;
        int tipsOrder;
        Names under;
    };
    const Case cases[] = {
        {"above the dialog and the other canvas", true, 10, 5, {"Coin", "TopBar", "Tip", "Dialog", "Home"}},
        {"between the other canvas and its own", true, 3, 5, {"Tip", "Coin", "TopBar", "Dialog", "Home"}},
        {"at its root's order: above the root's tree", true, 0, 5, {"Tip", "Coin", "TopBar", "Dialog", "Home"}},
        {"below its root's tree", true, -1, 5, {"Tip", "Dialog", "Home", "Coin", "TopBar"}},
        {"not overriding: in its parent's tree order", false, 10, 5, {"Tip", "Dialog", "Coin", "TopBar", "Home"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one tree and need no reset, because each sets all three values that it
        // depends on.
        barCanvas->SetOverrideSorting(c.override);
        barCanvas->SetSortingOrder(c.barOrder);
        other->SetSortingOrder(c.tipsOrder);
        EXPECT_EQ(Under(Screen({0, 0})), c.under);
    }
}

TEST_F(NestedSortingCanvasTest, ATapReachesTheTopBarFirst) {
    int clicks = 0;
    // The coin is picked because it lies under Dialog in the tree and under Tip in the plain
    // canvas order. It gets the click only through the bar's order of 10, which beats the 5 of the
    // other canvas.
    auto* coin = UITestDriver::Find("Canvas/Home/TopBar/Coin")->AddComponent<Button>();
    coin->OnClick().AddListener(std::function<void()>([&] { ++clicks; }));
    driver.Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
}

// Overriding the sorting changes only the order of hits. Groups, masks and disabled canvases on an
// ancestor still apply to the nested canvas.
TEST_F(NestedSortingCanvasTest, GroupsMasksAndSwitchedOffCanvasesAboveItStillCount) {
    GameObject* home = UITestDriver::Find("Canvas/Home");
    auto* group = home->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    // Home drops out together with the bar and coin below it, though the bar sorts on its own.
    EXPECT_EQ(Under(Screen({0, 0})), (Names{"Tip", "Dialog"}));
    group->SetBlocksRaycasts(true);

    // A mask on the window smaller than the bar: the bar is hit only inside it.
    RectTransform* homeRect = Rect(home);
    // Both anchors go to the centre so that the size delta is the size itself. With the stretched
    // anchors of a full-screen element, it would be added to the parent's size.
    homeRect->SetAnchorMin({0.5f, 0.5f});
    homeRect->SetAnchorMax({0.5f, 0.5f});
    homeRect->SetSizeDelta({300, 300});
    home->AddComponent<RectMask2D>();
    EXPECT_EQ(Under(Screen({0, 0})), (Names{"Coin", "TopBar", "Tip", "Dialog", "Home"}));
    // x = 180 is inside the bar, which reaches 200, but outside the mask, which reaches 150. Tip
    // ends at 100, so only Dialog is left.
    EXPECT_EQ(Under(Screen({180, 0})), (Names{"Dialog"}));
    home->GetComponent<RectMask2D>()->SetEnabled(false);
    // With the mask off the bar is hit again, but Home is not, since its own rectangle still ends
    // at 150.
    EXPECT_EQ(Under(Screen({180, 0})), (Names{"TopBar", "Dialog"}));

    // A canvas switched off above it hides it like the rest of the subtree.
    home->AddComponent<Canvas>()->SetEnabled(false);
    EXPECT_EQ(Under(Screen({0, 0})), (Names{"Tip", "Dialog"}));
}

TEST_F(NestedSortingCanvasTest, ItsCanvasSwitchedOffHidesItsSubtree) {
    barCanvas->SetEnabled(false);
    EXPECT_EQ(Under(Screen({0, 0})), (Names{"Tip", "Dialog", "Home"}));
    // The canvas kept its override and its order of 10 while disabled, so the earlier sequence
    // comes back unchanged.
    barCanvas->SetEnabled(true);
    EXPECT_EQ(Under(Screen({0, 0})), (Names{"Coin", "TopBar", "Tip", "Dialog", "Home"}));
}

TEST_F(EventSystemTest, ADragPastTheThresholdStartsADragAndNoClick) {
    RectTransform* list = Element("List", canvas, {0, 0}, {600, 800});
    list->gameObject()->AddComponent<DragRecorder>();
    RectTransform* item = Element("Btn", list, {0, 0}, {400, 100});
    item->gameObject()->AddComponent<ClickRecorder>();

    // 9 pixels stay under the threshold, so the gesture still counts as a tap and the button gets
    // its click.
    driver.Drag(Screen({0, 0}), Screen({0, 9}), 3);  // below the 10 px threshold
    EXPECT_EQ(log, (std::vector<std::string>{"Btn:Click"}));
    log.clear();
    // Three steps of 20 pixels: the first one already passes the threshold and yields both
    // BeginDrag and a Drag, hence three drags in all. The drag goes to the list, the nearest
    // ancestor with drag handlers, and the button gets no click.
    driver.Drag(Screen({0, 0}), Screen({0, 60}), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"List:BeginDrag", "List:Drag", "List:Drag", "List:Drag", "List:EndDrag"}));
}

TEST_F(EventSystemTest, PressTargetGetsUpWhenADragTakesOver) {
    RectTransform* list = Element("List", canvas, {0, 0}, {600, 800});
    list->gameObject()->AddComponent<DragRecorder>();
    // Records the release as well, which the click recorder can't do. The pointer to the log must
    // be set before input arrives, because the handlers use it without a check.
    struct DownUp : ComponentT<DownUp>, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
        std::vector<std::string>* out = nullptr;
        void OnPointerDown(PointerEventData&) override { out->push_back("Btn:Down"); }
        void OnPointerUp(PointerEventData&) override { out->push_back("Btn:Up"); }
        void OnPointerClick(PointerEventData&) override { out->push_back("Btn:Click"); }
    };
    Element("Btn", list, {0, 0}, {400, 100})->gameObject()->AddComponent<DownUp>()->out = &log;
    driver.Drag(Screen({0, 0}), Screen({0, 40}), 2);
    // The button gets its release as soon as the list takes over the drag, before the first Drag
    // event. It is not told again at the real release, and no click follows.
    EXPECT_EQ(log, (std::vector<std::string>{"Btn:Down", "List:BeginDrag", "Btn:Up", "List:Drag", "List:Drag",
                                             "List:EndDrag"}));
}

TEST_F(EventSystemTest, ThresholdIsASetting) {
    EventSystem::SetPixelDragThreshold(50);
    Element("Pad", canvas, {0, 0}, {600, 600})->gameObject()->AddComponent<EventRecorder>();
    // 30 pixels would start a drag under the usual threshold of 10, but stay below 50 and so end
    // in a click.
    driver.Drag(Screen({0, 0}), Screen({30, 0}), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:Down", "Pad:Up", "Pad:Click"}));
}

TEST_F(EventSystemTest, ReleaseElsewhereGivesUpWithoutClick) {
    Element("A", canvas, {0, 0}, {100, 100})->gameObject()->AddComponent<EventRecorder>();
    Element("B", canvas, {300, 0}, {100, 100})->gameObject()->AddComponent<ClickRecorder>();
    // The pad's recorder also handles drags, so a move of 300 pixels would otherwise start one.
    // With the limit out of reach, only the press and release rules are tested.
    EventSystem::SetPixelDragThreshold(1000);  // no drag
    driver.Press(Screen({0, 0}));
    driver.MoveTo(Screen({300, 0}));
    driver.Release(Screen({300, 0}));
    // The release goes to the object that was pressed, not to the one under the pointer. B gets no
    // click because the press didn't begin there.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Down", "A:Up"}));
}

TEST_F(EventSystemTest, PressMoveAndReleaseInOneFrameKeepTheirOrder) {
    Element("Pad", canvas, {0, 0}, {600, 600})->gameObject()->AddComponent<EventRecorder>();
    // All three inputs are queued before a single frame runs. Each must still be handled in turn,
    // or the move of 100 pixels would be lost and the gesture taken for a tap.
    Input::FeedPointerDown(0, Screen({0, 0}));
    Input::FeedPointerMove(0, Screen({0, 100}));
    Input::FeedPointerUp(0, Screen({0, 100}));
    driver.RunFrames(1);
    // Here the pressed object is also the one being dragged, so it keeps the press during the drag
    // and gets Up at the release, just before EndDrag.
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:Down", "Pad:BeginDrag", "Pad:Drag", "Pad:Up", "Pad:EndDrag"}));
}

TEST_F(EventSystemTest, CancelledPointerNeverClicks) {
    Element("Pad", canvas, {0, 0}, {600, 600})->gameObject()->AddComponent<EventRecorder>();
    driver.Press(Screen({0, 0}));
    // A cancel ends the press with Up, so the object can drop its pressed state, but the pointer
    // never having left it doesn't make this a click.
    Input::FeedPointerCancel(0);
    driver.RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:Down", "Pad:Up"}));
}

TEST_F(EventSystemTest, EventsComeBeforeTheFrameUpdates) {
    struct Watcher : ComponentT<Watcher> {
        std::vector<std::string>* out = nullptr;
        void Update() override {
            // The query is true during the frame of the press. Its entry must come after the
            // pad's, which shows that events are sent out before the components' updates in the
            // same frame.
            if (Input::GetMouseButtonDown(0)) out->push_back("Update sees press");
        }
    };
    Element("Pad", canvas, {0, 0}, {600, 600})->gameObject()->AddComponent<EventRecorder>();
    canvas->gameObject()->AddComponent<Watcher>()->out = &log;
    driver.Press(Screen({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:Down", "Update sees press"}));
}

TEST_F(EventSystemTest, MultiTouchSwitch) {
    Element("L", canvas, {-300, 0}, {200, 200})->gameObject()->AddComponent<ClickRecorder>();
    Element("R", canvas, {300, 0}, {200, 200})->gameObject()->AddComponent<ClickRecorder>();
    // Both fingers go down in one frame and up in the next, each with its own pointer id.
    auto twoFingers = [&] {
        Input::FeedPointerDown(0, Screen({-300, 0}));
        Input::FeedPointerDown(1, Screen({300, 0}));
        driver.RunFrames(1);
        Input::FeedPointerUp(0, Screen({-300, 0}));
        Input::FeedPointerUp(1, Screen({300, 0}));
        driver.RunFrames(1);
    };
    twoFingers();
    EXPECT_EQ(log, (std::vector<std::string>{"L:Click", "R:Click"}));
    log.clear();
    Input::SetMultiTouchEnabled(false);
    twoFingers();
    // With multi-touch off, the second finger is ignored from its press on, so its release doesn't
    // click either.
    EXPECT_EQ(log, (std::vector<std::string>{"L:Click"}));
}

TEST_F(EventSystemTest, WheelScrollGoesToTheElementUnderThePointer) {
    auto* rec = Element("Pad", canvas, {0, 0}, {600, 600})->gameObject()->AddComponent<EventRecorder>();
    driver.Scroll(Screen({0, 0}), {0, 3});
    EXPECT_EQ(log, (std::vector<std::string>{"Pad:Scroll"}));
    EXPECT_EQ(rec->lastScroll, (Vector2{0, 3}));
    // The pad reaches 300 from the centre, so at 400 nothing takes the scroll and the log keeps
    // its one entry.
    driver.Scroll(Screen({400, 0}), {0, 3});  // beside it
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(EventSystemTest, AHandlerThatDestroysItsObjectIsSafe) {
    struct Killer : ComponentT<Killer>, IPointerDownHandler, IPointerClickHandler {
        // The object is gone before the handler returns, while the tap is still under way. The
        // release that follows must find no target to click.
        void OnPointerDown(PointerEventData&) override { DestroyImmediate(gameObject()); }
        void OnPointerClick(PointerEventData&) override { ADD_FAILURE() << "click after destruction"; }
    };
    Element("Pad", canvas, {0, 0}, {600, 600})->gameObject()->AddComponent<Killer>();
    driver.Tap(Screen({0, 0}));
    EXPECT_EQ(UITestDriver::Find("Canvas/Pad"), nullptr);
}

TEST_F(EventSystemTest, NoEventsWhileSwitchedOff) {
    Element("Pad", canvas, {0, 0}, {600, 600})->gameObject()->AddComponent<EventRecorder>();
    // Input is still fed and frames still run; only the sending of events to objects is off.
    EventSystem::SetEnabled(false);
    driver.Tap(Screen({0, 0}));
    EXPECT_TRUE(log.empty());
}

}  // namespace
