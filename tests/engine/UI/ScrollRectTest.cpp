/*
 * Drives a scrolling list with simulated drags, flings and wheel turns, and checks where its
 * content ends up. The fixture builds a masked view around a taller content; a test then changes a
 * setting or two, plays input through the driver and reads the content's anchored y. That y is 0
 * at the top of the list and grows as the content moves up, to 2000 - 800 = 1200 at the end.
 * Inertia and spring-back advance with frames, so those tests run frames between the input and the
 * check.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Core/Time.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/ScrollRect.h"
#include "UITestSupport.h"

using namespace engine;

namespace {

// A vertical list: a 600 x 800 view at the canvas centre, content 2000 high anchored at its top.
class ScrollRectTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        RectTransform* canvas = MakeCanvas();
        view = Element("List", canvas, {0, 0}, {600, 800});
        view->gameObject()->AddComponent<RectMask2D>();
        content = static_cast<RectTransform*>(GameObject::CreateUI("Content", view)->transform());
        // The anchors span the view's top edge, so a width delta of 0 means as wide as the view,
        // while 2000 is the whole height because both y anchors are 1. With the pivot on the top
        // edge as well, an anchored y of 0 puts the content's top at the view's top.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 2000});
        content->SetAnchoredPosition({0, 0});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->OnValueChanged().AddListener(std::function<void(Vector2)>([this](Vector2 p) { changes.push_back(p); }));
    }
    float Y() const { return content->AnchoredPosition().y; }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vector2> changes;
    UITestDriver driver;
};

TEST_F(ScrollRectTest, ADragMovesTheContentByThePointerTravelAfterTheThreshold) {
    // 300 px in 10 steps is 30 px a step. The last argument keeps the pointer down, so the drag
    // can be checked before the release.
    driver.Drag(Screen({0, -200}), Screen({0, 100}), 10, false);
    // The drag starts at the first frame past the threshold (30 px in), so the content lags by that.
    EXPECT_NEAR(Y(), 270, 0.5f);
    EXPECT_TRUE(scroll->IsDragging());
    driver.Release(Screen({0, 100}));
    EXPECT_FALSE(scroll->IsDragging());
}

TEST_F(ScrollRectTest, WithInertiaTheContentKeepsMovingAfterReleaseAndSlowsDown) {
    driver.Drag(Screen({0, -300}), Screen({0, 100}), 10);
    const float atRelease = Y();
    EXPECT_GT(scroll->Velocity().y, 100);
    driver.RunFrames(10);
    const float later = Y();
    EXPECT_GT(later, atRelease + 50);
    const float v1 = scroll->Velocity().y;
    driver.RunFrames(10);
    EXPECT_LT(scroll->Velocity().y, v1);
    driver.RunFrames(600);
    // Exactly zero, not just small: a speed that only decayed would keep the content creeping and
    // break the equality check on the rest position.
    EXPECT_EQ(scroll->Velocity(), Vector2{});
    EXPECT_LE(Y(), 1200.5f);  // never rests past the end
    const float rest = Y();
    driver.RunFrames(5);
    EXPECT_EQ(Y(), rest);
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsAtRelease) {
    scroll->SetInertia(false);
    driver.Drag(Screen({0, -300}), Screen({0, 100}), 10);
    const float atRelease = Y();
    driver.RunFrames(20);
    EXPECT_EQ(Y(), atRelease);
}

TEST_F(ScrollRectTest, InertiaRunsOnUnscaledTime) {
    // Scaled time stands still at 0, so movement after the release has to come from unscaled time.
    Time::SetTimeScale(0);
    driver.Drag(Screen({0, -300}), Screen({0, 100}), 10);
    const float atRelease = Y();
    driver.RunFrames(10);
    EXPECT_GT(Y(), atRelease + 50);
    // The scale is static state, so it is put back for later tests. A failed EXPECT does not leave
    // the function, so this line is still reached.
    Time::SetTimeScale(1);
}

TEST_F(ScrollRectTest, AnElasticViewGivesWayPastTheEdgeAndSpringsBack) {
    driver.Drag(Screen({0, 200}), Screen({0, -200}), 10, false);  // pull the top down by ~390
    const float pulled = Y();
    EXPECT_LT(pulled, -50);
    EXPECT_GT(pulled, -390);  // resistance: less than the pointer travel
    driver.Release(Screen({0, -200}));
    driver.RunFrames(3);
    EXPECT_GT(Y(), pulled);  // on its way back
    driver.RunFrames(60);
    EXPECT_NEAR(Y(), 0, 0.5f);
    EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollRectTest, AClampedViewNeverGoesPastTheEdge) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    driver.Drag(Screen({0, 200}), Screen({0, -200}), 10, false);
    EXPECT_EQ(Y(), 0);
    driver.Release(Screen({0, -200}));
    // The pointer travels 760 px, short of the 1200 to the end, so inertia has to carry the
    // content the rest of the way and the clamp has to stop it there.
    driver.Drag(Screen({0, -380}), Screen({0, 380}), 2);  // fling hard towards the end
    driver.RunFrames(120);
    EXPECT_NEAR(Y(), 1200, 0.01f);
}

TEST_F(ScrollRectTest, NormalisedPositionRunsFromTopOneToBottomZero) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    // y is (1 - position) * 1200: 0 gives 1200 and 0.5 gives 600.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 1200, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), 600, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-5f);
    // Content smaller than the view: nothing to scroll.
    content->SetSizeDelta({0, 300});
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(Y(), 0, 0.01f);
}

TEST_F(ScrollRectTest, ValueChangedReportsMovesOnce) {
    // Lets reports from the initial setup come out before the list is cleared.
    driver.RunFrames(2);
    changes.clear();
    driver.RunFrames(2);
    EXPECT_TRUE(changes.empty());  // nothing moved
    scroll->SetVerticalNormalizedPosition(0.5f);
    driver.RunFrames(2);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].y, 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, ALockedAxisDoesNotMove) {
    // SetUp has already switched the horizontal axis off, so now neither can move.
    scroll->SetVertical(false);
    driver.Drag(Screen({0, -200}), Screen({0, 200}), 5);
    driver.RunFrames(30);
    EXPECT_EQ(Y(), 0);
}

TEST_F(ScrollRectTest, TheWheelScrollsBySensitivity) {
    // One wheel unit moves 50: -2 takes y from 0 to 100, and 10 would then take it to -400, which
    // the clamp holds at 0.
    scroll->SetScrollSensitivity(50);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    driver.Scroll(Screen({0, 0}), {0, -2});  // wheel towards the user: content moves up
    EXPECT_NEAR(Y(), 100, 0.01f);
    driver.Scroll(Screen({0, 0}), {0, 10});  // back past the top: clamped
    EXPECT_NEAR(Y(), 0, 0.01f);
}

TEST_F(ScrollRectTest, AButtonInTheListClicksOnATapButNotOnADrag) {
    GameObject* row = Element("Row", content, {0, -100}, {500, 150})->gameObject();
    auto* rt = static_cast<RectTransform*>(row->transform());
    rt->SetAnchorMin({0.5f, 1});
    rt->SetAnchorMax({0.5f, 1});
    // Set again because the position now counts from the content's top centre.
    rt->SetAnchoredPosition({0, -100});
    int clicks = 0;
    row->AddComponent<Button>()->OnClick().AddListener(std::function<void()>([&] { ++clicks; }));
    ASSERT_TRUE(driver.TapPath("Canvas/List/Content/Row")) << driver.LastError();
    EXPECT_EQ(clicks, 1);
    // The drag begins on the button itself, yet it must scroll the list and its release must not
    // count as a click. The bound of 100 leaves room for the travel lost to the threshold.
    ASSERT_TRUE(driver.DragPath("Canvas/List/Content/Row", {0, 200}, 5)) << driver.LastError();
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(Y(), 100);
}

TEST_F(ScrollRectTest, RowsScrolledOutOfTheViewCannotBeTapped) {
    GameObject* row = Element("Row", content, {0, 0}, {500, 150})->gameObject();
    auto* rt = static_cast<RectTransform*>(row->transform());
    rt->SetAnchorMin({0.5f, 1});
    rt->SetAnchorMax({0.5f, 1});
    rt->SetAnchoredPosition({0, -900});  // below the view, still on the screen
    // Measured from the view's centre, its top is at 400, so the row is at 400 - 900 = -500, under
    // the bottom edge at -400.
    EXPECT_FALSE(driver.TapPath("Canvas/List/Content/Row"));
    EXPECT_NE(driver.LastError().find("outside the mask \"Canvas/List\""), std::string::npos) << driver.LastError();
    scroll->SetVerticalNormalizedPosition(0.5f);  // 600 up: the row is in the middle of the view
    EXPECT_TRUE(driver.TapPath("Canvas/List/Content/Row")) << driver.LastError();
}

}  // namespace
