/*
 * Feeds raw pointer, key, text and wheel events into Input and checks what a game would read after
 * each frame. Fed events wait in Input until Application::RunFrame takes them in, so each test
 * alternates feeding and Frame(). Input is global state, which is why the fixture resets it on
 * both sides of a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/FrameLoop/Application.h"
#include "engine/Input/Input.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class InputTest : public EngineFixture {
protected:
    // The engine is set up first, then any event or held button left by an earlier test is
    // dropped.
    void SetUp() override {
        EngineFixture::SetUp();
        Input::Reset();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Input::Reset();
    }
    static void Frame() { Application::RunFrame(1.0f / 60); }
    struct Buttons {
        bool down, held, up;
        bool operator==(const Buttons&) const = default;
    };
    // Down and up are true just in the frame of the change, while held lasts from the press until
    // the release.
    static Buttons Now() { return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}; }
};

TEST_F(InputTest, ButtonStatesPerFrame) {
    Input::FeedPointerDown(0, {10, 20});
    EXPECT_EQ(Now(), (Buttons{false, false, false})) << "nothing before the next frame";
    Frame();
    EXPECT_EQ(Now(), (Buttons{true, true, false}));
    EXPECT_EQ(Input::MousePosition(), (Vector2{10, 20}));
    Frame();
    EXPECT_EQ(Now(), (Buttons{false, true, false}));
    Input::FeedPointerMove(0, {15, 25});
    Input::FeedPointerUp(0, {16, 26});
    // The move and the release arrive in one frame, and the position ends at the release point,
    // the later of the two.
    Frame();
    EXPECT_EQ(Now(), (Buttons{false, false, true}));
    EXPECT_EQ(Input::MousePosition(), (Vector2{16, 26}));
    Frame();
    EXPECT_EQ(Now(), (Buttons{false, false, false}));
    EXPECT_EQ(Input::MousePosition(), (Vector2{16, 26})) << "the position stays where it was last seen";
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreBothSeen) {
    Input::FeedPointerDown(0, {1, 1});
    Input::FeedPointerUp(0, {1, 1});
    Frame();
    // A tap shorter than a frame still reports both edges, though held is already false. Code that
    // looks only at held would miss it.
    EXPECT_EQ(Now(), (Buttons{true, false, true}));
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// The first frame takes the press and release and stops at the second press, which stays queued.
// Merging them would hide one of the two taps.
TEST_F(InputTest, APressAfterAReleaseOfTheSameFrameWaitsForTheNextFrame) {
    Input::FeedPointerDown(0, {1, 1});
    Input::FeedPointerUp(0, {1, 1});
    Input::FeedPointerDown(0, {5, 5});
    Frame();
    EXPECT_EQ(Now(), (Buttons{true, false, true}));
    Frame();
    EXPECT_EQ(Now(), (Buttons{true, true, false}));
    EXPECT_EQ(Input::MousePosition(), (Vector2{5, 5}));
}

TEST_F(InputTest, TouchesCarryPhasesAndDeltas) {
    Input::FeedPointerDown(3, {100, 100});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::FeedPointerMove(3, {110, 90});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta is the movement since the last frame, 110 - 100 and 90 - 100; pressPosition keeps
    // the point of the first contact.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{10, -10}));
    EXPECT_EQ(Input::GetTouch(0).pressPosition, (Vector2{100, 100}));
    Input::FeedPointerCancel(3);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(5).fingerId, 0) << "out of range gives a default touch";
}

TEST_F(InputTest, MultiTouchOffFollowsOneFingerOnly) {
    Input::FeedPointerDown(0, {1, 1});
    Input::FeedPointerDown(1, {2, 2});
    Frame();
    EXPECT_EQ(Input::TouchCount(), 2);
    Input::FeedPointerUp(0, {1, 1});
    Input::FeedPointerUp(1, {2, 2});
    // Two frames are needed: the first reports both touches as ended, the second leaves none, so
    // the setting changes with no finger down.
    Frame();
    Frame();
    Input::SetMultiTouchEnabled(false);
    Input::FeedPointerDown(1, {2, 2});
    Input::FeedPointerDown(0, {1, 1});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    // Finger 1 was fed first and is the one followed, despite its higher id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    Input::FeedPointerUp(0, {1, 1});  // a finger that is not followed
    Frame();
    // The argument is a mouse button, not a finger: finger 1 still holds button 0.
    EXPECT_TRUE(Input::GetMouseButton(0));
}

TEST_F(InputTest, PrimaryPointerIsTheEarliestPressedOne) {
    Input::FeedPointerDown(4, {40, 40});
    Frame();
    Input::FeedPointerDown(2, {20, 20});
    Frame();
    // Finger 4 stays primary because it was pressed first; the lower id of finger 2 does not
    // matter.
    EXPECT_EQ(Input::MousePosition(), (Vector2{40, 40}));
    Input::FeedPointerUp(4, {40, 40});
    Frame();
    // A lifted finger is still listed in its release frame, so finger 2 is checked one frame
    // later.
    Frame();
    EXPECT_EQ(Input::MousePosition(), (Vector2{20, 20}));
}

TEST_F(InputTest, KeysTextAndWheelLastOneFrame) {
    Input::FeedText("ab");
    Input::FeedText("中");
    Input::FeedKey(KeyCode::Return);
    Input::FeedScroll({0, 1});
    Input::FeedScroll({0, 2});
    Frame();
    EXPECT_EQ(Input::InputString(), "ab中");
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    // Within a frame texts are joined in order and wheel steps are added up, 1 + 2 = 3.
    EXPECT_EQ(Input::MouseScrollDelta(), (Vector2{0, 3}));
    Frame();
    EXPECT_EQ(Input::InputString(), "");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2{});
}

}  // namespace
