/*
 * Feeds pointer input to a listener on a 300 x 200 pad and checks which callbacks it makes, in
 * which order and with which positions. The callbacks of the fixture's listener append to one
 * shared list; Run feeds a frame's events and then runs that frame, and Sequence joins the
 * recorded touch kinds into a string to compare. The list grows through a whole test, so a test
 * with several gestures clears it between them. The later tests call the press handler, the hit
 * query and the rectangle check directly, and the last one works on a bare canvas without the UI
 * root.
 */
#include "BaseLib/UI/UITouchListener.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UIRootFixture.h"
#include "engine/Rendering/Camera.h"
#include "engine/Input/Input.h"
#include "engine/UI/PointerEventData.h"

namespace {

using BaseLib::UITouchListener;
using engine::Input;
using engine::Vector2;
using engine::Vector3;

// Must match the name and parent given to the pad in SetUp, because the looked-up screen point is
// dereferenced unchecked.
constexpr const char* kPad = "UIRoot/UICanvas/TopRoot/Pad";

// One recorded callback. Forwarded pointer events carry no positions here, so their two vectors
// are left empty and only the kind counts.
struct Call {
    std::string kind;
    Vector3 screen;
    Vector3 world;
};

// One frame of input: the events fed before the frame runs.
struct Frame {
    // Still feeds nothing but its frame runs all the same, and Cancel ignores the point stored
    // beside it.
    enum Kind { Down, Move, Up, Cancel, Still };
    std::vector<std::pair<Kind, Vector2>> events;
};

class UITouchListenerTest : public baselibui::UIRootFixture {
public:
    // The covers go first, since they lie above the pad and would take the press. A frame runs
    // before the pad is measured. The outside point is 400 px right of the centre, 250 px beyond
    // the edge at 150.
    void SetUp() override {
        UIRootFixture::SetUp();
        Uncover();
        pad = Element("Pad", TopRoot(), {0, 0}, {300, 200});
        listener = pad->gameObject()->AddComponent<UITouchListener>();
        Listen(listener);
        driver.RunFrames(1);  // Start
        centre = *driver.ScreenPoint(kPad);
        outside = centre + Vector2{400, 0};
    }
    // Takes the listener as a parameter so that a test can attach a second one that writes into
    // the same list.
    void Listen(UITouchListener* l) {
        l->OnTouchBegin = [this](Vector3 s, Vector3 w) { calls.push_back({"begin", s, w}); };
        l->OnTouchMove = [this](Vector3 s, Vector3 w) { calls.push_back({"move", s, w}); };
        l->OnTouchEnd = [this](Vector3 s, Vector3 w) { calls.push_back({"end", s, w}); };
        l->OnTouchCancel = [this](Vector3 s, Vector3 w) { calls.push_back({"cancel", s, w}); };
        l->PointerClickHandler = [this](engine::PointerEventData&) { calls.push_back({"click", {}, {}}); };
        l->PointerDownHandler = [this](engine::PointerEventData&) { calls.push_back({"down", {}, {}}); };
    }
    // All events of a frame are fed before it runs, so the listener meets them together: a press
    // and release in one entry are both over by the time it updates. Pointer 0 is used throughout,
    // which makes it a single touch.
    void Run(const std::vector<Frame>& frames) {
        for (const Frame& f : frames) {
            for (const auto& [kind, p] : f.events) {
                switch (kind) {
                    case Frame::Down: Input::FeedPointerDown(0, p); break;
                    case Frame::Move: Input::FeedPointerMove(0, p); break;
                    case Frame::Up: Input::FeedPointerUp(0, p); break;
                    case Frame::Cancel: Input::FeedPointerCancel(0); break;
                    case Frame::Still: break;
                }
            }
            driver.RunFrames(1);
        }
    }
    // The kinds of the touch sequence calls, without the forwarded pointer events.
    std::string Sequence() const {
        // A space goes before each kind but the first, so a begin and an end give "begin end" and
        // no touch calls give an empty string.
        std::string s;
        for (const Call& c : calls) {
            if (c.kind == "click" || c.kind == "down") continue;
            s += (s.empty() ? "" : " ") + c.kind;
        }
        return s;
    }
    engine::Camera* UICamera() const { return Find("UIRoot/UICamera")->GetComponent<engine::Camera>(); }

    engine::UITestDriver driver;
    engine::RectTransform* pad = nullptr;
    UITouchListener* listener = nullptr;
    // Both in screen pixels, the unit in which input is fed.
    Vector2 centre, outside;
    std::vector<Call> calls;
};

using F = Frame;

// Each row is a complete gesture on the same pad. Where the release falls decides between end and
// cancel, wherever the pointer went in between.
TEST_F(UITouchListenerTest, BeginMoveEndCancelTable) {
    // The pad is 300 wide, so an offset of 150 lies exactly on its right edge, which counts as
    // inside.
    const Vector2 in = centre, in2 = centre + Vector2{30, -20}, out = outside, edge = centre + Vector2{150, 0};
    // There is no drag threshold: 0.01 px is already a move. Floats near 1080 are about 0.0001
    // apart, so the offset survives the addition.
    const Vector2 tiny = centre + Vector2{0.01f, 0};
    const struct {
        const char* what;
        std::vector<Frame> frames;
        // Empty means that no touch sequence began. A press and release within one frame leave out
        // the move between them, even when the position changed.
        const char* sequence;
    } cases[] = {
        {"tap inside", {F{{{F::Down, in}}}, F{{{F::Up, in}}}}, "begin end"},
        {"release outside is a cancel", {F{{{F::Down, in}}}, F{{{F::Move, out}}}, F{{{F::Up, out}}}}, "begin move cancel"},
        {"out and back in ends", {F{{{F::Down, in}}}, F{{{F::Move, out}}}, F{{{F::Move, in2}}}, F{{{F::Up, in2}}}},
         "begin move move end"},
        {"release on the edge is inside", {F{{{F::Down, in}}}, F{{{F::Move, edge}}}, F{{{F::Up, edge}}}}, "begin move end"},
        {"press outside dragged onto the element", {F{{{F::Down, out}}}, F{{{F::Move, in}}}, F{{{F::Up, in}}}}, ""},
        {"holding still gives no move", {F{{{F::Down, in}}}, F{{{F::Still, {}}}}, F{{{F::Still, {}}}}, F{{{F::Up, in}}}},
         "begin end"},
        {"the smallest change is a move", {F{{{F::Down, in}}}, F{{{F::Move, tiny}}}, F{{{F::Up, tiny}}}}, "begin move end"},
        {"press move release in one frame", {F{{{F::Down, in}, {F::Move, in2}, {F::Up, in2}}}}, "begin end"},
        {"press, move out, release in one frame", {F{{{F::Down, in}, {F::Move, out}, {F::Up, out}}}}, "begin cancel"},
        {"a system cancel inside is a cancel", {F{{{F::Down, in}}}, F{{{F::Cancel, {}}}}}, "begin cancel"},
        {"press and release elsewhere", {F{{{F::Down, out}}}, F{{{F::Up, out}}}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        Run(c.frames);
        // Two idle frames show that nothing arrives late after the release.
        driver.RunFrames(2);
        EXPECT_EQ(Sequence(), c.sequence);
        // Holds for the rows that began nothing as well: no row may leave a touch open for the
        // next one.
        EXPECT_FALSE(listener->TouchBegan());
    }
}

TEST_F(UITouchListenerTest, PositionsAreScreenPixelsAndTheirUICameraWorldPoints) {
    // 40 is under the half width of 150 and 25 under the half height of 100, so the release is
    // inside and the sequence finishes with an end.
    const Vector2 to = centre + Vector2{40, 25};
    Run({F{{{F::Down, centre}}}, F{{{F::Move, to}}}, F{{{F::Up, to}}}});
    ASSERT_EQ(Sequence(), "begin move end");
    // Without the forwarded events the indices 0, 1 and 2 are the begin, the move and the end.
    std::vector<Call> seq;
    for (const Call& c : calls)
        if (c.kind != "down" && c.kind != "click") seq.push_back(c);
    EXPECT_EQ(seq[0].screen, (Vector3{centre.x, centre.y, 0}));
    EXPECT_EQ(seq[1].screen, (Vector3{to.x, to.y, 0}));
    EXPECT_EQ(seq[2].screen, (Vector3{to.x, to.y, 0}));
    for (const Call& c : seq) {
        // The expected point comes from the recorded screen position through the same camera, so
        // this checks the conversion and not a fixed world coordinate.
        const Vector3 expected = UICamera()->ScreenToWorldPoint(c.screen);
        EXPECT_NEAR(c.world.x, expected.x, 1e-4f);
        EXPECT_NEAR(c.world.y, expected.y, 1e-4f);
        EXPECT_NEAR(c.world.z, expected.z, 1e-4f);
    }
}

TEST_F(UITouchListenerTest, ClicksAndPressesAreForwardedAsTheEventSystemDecides) {
    // The fixture records two kinds per side of the tap: the forwarded event and the listener's
    // own touch call, four in all.
    driver.Tap(centre);
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, "down");  // the event comes before the frame updates
    EXPECT_EQ(calls[1].kind, "begin");
    EXPECT_EQ(calls[2].kind, "click");
    EXPECT_EQ(calls[3].kind, "end");

    // Released on another object: no click, and the sequence is cancelled.
    calls.clear();
    // Six steps give six moves. They keep coming after the pointer has left the pad, and only the
    // release turns the sequence into a cancel.
    driver.Drag(centre, outside, 6);
    EXPECT_EQ(calls.front().kind, "down");
    for (const Call& c : calls) EXPECT_NE(c.kind, "click");
    EXPECT_EQ(Sequence(), "begin move move move move move move cancel");
}

TEST_F(UITouchListenerTest, APressOnAChildOfTheElementBeginsAPressOnACoverDoesNot) {
    // The icon covers the centre and takes the hit, yet the press still counts for the pad, its
    // parent.
    Element("Icon", pad, {0, 0}, {80, 80});
    Run({F{{{F::Down, centre}}}, F{{{F::Up, centre}}}});
    EXPECT_EQ(Sequence(), "begin end");

    calls.clear();
    auto* cover = Element("Cover", TopRoot(), {0, 0}, {1000, 1000});
    // A later sibling is drawn above and is hit first. The assertion makes sure that the cover
    // really lies over the pad before its effect is judged.
    ASSERT_EQ(cover->GetSiblingIndex(), pad->GetSiblingIndex() + 1);
    Run({F{{{F::Down, centre}}}, F{{{F::Up, centre}}}});
    EXPECT_EQ(Sequence(), "");
    EXPECT_TRUE(calls.empty());  // not even the press reached the element
}

TEST_F(UITouchListenerTest, AnElementWithoutAGraphicOfItsOwnNeverBegins) {
    // The press reaches it through its child, but its own object is not among the elements hit.
    auto* holder = Element("Holder", TopRoot(), {0, 500}, {300, 200}, false);
    // As large as the holder, so a press at the holder's centre lands on this child.
    Element("Icon", holder, {0, 0}, {300, 200});
    auto* l = holder->gameObject()->AddComponent<UITouchListener>();
    calls.clear();
    Listen(l);
    driver.RunFrames(1);
    const Vector2 p = *driver.ScreenPoint("UIRoot/UICanvas/TopRoot/Holder");
    Run({F{{{F::Down, p}}}, F{{{F::Up, p}}}});
    EXPECT_EQ(Sequence(), "");
    // The event system still passes the press and the click up to the holder; only the touch
    // sequence stays away.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, "down");
    EXPECT_EQ(calls[1].kind, "click");
}

TEST_F(UITouchListenerTest, RemoveAllListenersClearsEverySlotAndACallbackMayClearItsOwn) {
    listener->RemoveAllListeners();
    driver.Tap(centre);
    EXPECT_TRUE(calls.empty());

    listener->OnTouchBegin = [this](Vector3, Vector3) {
        calls.push_back({"begin", {}, {}});
        // Clears the slot that is being called, and the end slot set below with it. That is why
        // the same tap records a begin but no end.
        listener->RemoveAllListeners();
    };
    listener->OnTouchEnd = [this](Vector3, Vector3) { calls.push_back({"end", {}, {}}); };
    driver.Tap(centre);
    EXPECT_EQ(Sequence(), "begin");
}

TEST_F(UITouchListenerTest, DisablingDuringATouchDropsIt) {
    Run({F{{{F::Down, centre}}}});
    ASSERT_TRUE(listener->TouchBegan());
    // The touch is forgotten at once and no cancel is reported, so the expected sequence stays at
    // "begin".
    listener->SetEnabled(false);
    EXPECT_FALSE(listener->TouchBegan());
    // Enabling again does not pick up the pointer that is still down: its move and release give
    // nothing.
    listener->SetEnabled(true);
    Run({F{{{F::Move, outside}}}, F{{{F::Up, outside}}}});
    EXPECT_EQ(Sequence(), "begin");
}

TEST_F(UITouchListenerTest, TouchInvalidEmptiesTheHitsOnlyWhenItsObjectWasHit) {
    engine::PointerEventData e;
    e.position = centre;
    // With an empty slot the hand-made presses below collect their hits without forwarding
    // anything.
    listener->PointerDownHandler = nullptr;
    // A press gathers the objects under its position. Despite its name, TouchInvalid answers true
    // when the listener's own object is among them.
    listener->OnPointerDown(e);
    EXPECT_TRUE(listener->TouchInvalid());
    EXPECT_FALSE(listener->TouchInvalid());  // emptied by the first answer

    e.position = outside;
    listener->OnPointerDown(e);
    EXPECT_FALSE(listener->TouchInvalid());
    e.position = centre;
    listener->OnPointerDown(e);  // replaces the list
    EXPECT_TRUE(listener->TouchInvalid());
}

TEST_F(UITouchListenerTest, TouchInsideMeasuresTheRectangleThroughTheCamera) {
    const engine::Camera* cam = UICamera();
    // Offsets in pixels from the centre of a 300 x 200 element: half a pixel within 150 or 100 is
    // inside, half a pixel beyond is outside.
    const struct {
        Vector2 offset;
        bool inside;
    } cases[] = {{{0, 0}, true},      {{149.5f, 99.5f}, true}, {{-149.5f, -99.5f}, true}, {{150.5f, 0}, false},
                 {{0, -100.5f}, false}, {{-150.5f, 0}, false},  {{400, 0}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
        const Vector2 p = centre + c.offset;
        EXPECT_EQ(UITouchListener::TouchInside(cam, pad, {p.x, p.y, 0}), c.inside);
    }
    // A missing camera or rectangle answers false, even for a point in the middle of the pad.
    EXPECT_FALSE(UITouchListener::TouchInside(nullptr, pad, {centre.x, centre.y, 0}));
    EXPECT_FALSE(UITouchListener::TouchInside(cam, nullptr, {centre.x, centre.y, 0}));
}

// With the pivot at a corner, the rectangle still is the element: a point beyond the pivot is
// outside, the far half of the element is inside.
TEST_F(UITouchListenerTest, TouchInsideFollowsTheElementWhateverItsPivot) {
    const engine::Camera* cam = UICamera();
    auto* corner = Element("Corner", TopRoot(), {0, -500}, {300, 200});
    // The pivot is now the lower left corner, so the element reaches 300 to the right and 200 up
    // from it.
    corner->SetPivot({0, 0});
    driver.RunFrames(1);
    // The local origin of a rectangle is its pivot, so this is the screen position of the lower
    // left corner.
    const Vector3 pivot = cam->WorldToScreenPoint(corner->TransformPoint({0, 0, 0}));
    // 250 of 300 and 180 of 200 are inside. A check that took the pivot for the centre would allow
    // only 150 and 100, and would wrongly accept the two points below.
    EXPECT_TRUE(UITouchListener::TouchInside(cam, corner, {pivot.x + 250, pivot.y + 180, 0}));
    EXPECT_FALSE(UITouchListener::TouchInside(cam, corner, {pivot.x - 20, pivot.y + 20, 0}));
    EXPECT_FALSE(UITouchListener::TouchInside(cam, corner, {pivot.x + 20, pivot.y - 20, 0}));
}

// Without a UI camera ("UIRoot/UICamera") nothing is inside, so every release is a cancel; the
// world position is then the screen position.
class UITouchListenerWithoutCameraTest : public uitest::UIFixture {};

TEST_F(UITouchListenerWithoutCameraTest, EveryReleaseIsACancel) {
    BaseLib::RegisterUIComponents();
    // A plain canvas is made instead of the "UIRoot" layout, so the path of the UI camera leads to
    // nothing.
    auto* canvas = MakeCanvas();
    auto* el = Element("Pad", canvas, {0, 0}, {300, 200});
    auto* l = el->gameObject()->AddComponent<UITouchListener>();
    std::vector<std::string> seen;
    Vector3 lastWorld;
    l->OnTouchBegin = [&](Vector3, Vector3 w) { seen.push_back("begin"), lastWorld = w; };
    l->OnTouchEnd = [&](Vector3, Vector3) { seen.push_back("end"); };
    l->OnTouchCancel = [&](Vector3, Vector3) { seen.push_back("cancel"); };
    engine::UITestDriver driver;
    driver.RunFrames(1);
    driver.Tap(Screen({0, 0}));
    EXPECT_EQ(seen, (std::vector<std::string>{"begin", "cancel"}));
    // The pad sits in the middle of the 1080 x 1920 screen, so the tap is at 540, 960 and the
    // world value repeats it.
    EXPECT_EQ(lastWorld, (Vector3{540, 960, 0}));
}

}  // namespace
