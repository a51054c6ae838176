/*
 * Feeds pointer events into Input, runs frames and compares what TouchListener hands to its
 * trigger. The fixture's trigger stores each list in frames, so the size of frames counts the
 * calls and each entry holds the touches of one frame. An event has to be fed before the frame
 * that is meant to see it.
 */
#include "BaseLib/UI/TouchListener.h"

#include <vector>

#include <gtest/gtest.h>

#include "UIRootFixture.h"
#include "engine/Rendering/Camera.h"
#include "engine/Input/Input.h"

namespace {

using BaseLib::TouchListener;
using engine::Input;
using engine::TouchPhase;

class TouchListenerTest : public baselibui::UIRootFixture {
public:
    void SetUp() override {
        UIRootFixture::SetUp();
        listener = engine::GameObject::Create("Touches")->AddComponent<TouchListener>();
        listener->OnTouchTrigger = [this](const std::vector<engine::Touch>& touches) { frames.push_back(touches); };
        // Lets the listener start, which is when it takes the UI camera, before a test uses it.
        driver.RunFrames(1);
    }
    engine::UITestDriver driver;
    TouchListener* listener = nullptr;
    std::vector<std::vector<engine::Touch>> frames;
};

TEST_F(TouchListenerTest, EveryFrameWithATouchDownHandsOverAllTouchesAndNoOtherFrame) {
    driver.RunFrames(3);
    EXPECT_TRUE(frames.empty());

    // Four frames carry touches: finger 0 goes down, finger 1 joins, both rest, both lift. The
    // idle frames before and after must add nothing.
    Input::FeedPointerDown(0, {100, 100});
    driver.RunFrames(1);
    Input::FeedPointerDown(1, {500, 500});
    driver.RunFrames(1);
    driver.RunFrames(1);  // held still
    Input::FeedPointerUp(0, {100, 100});
    Input::FeedPointerUp(1, {500, 500});
    driver.RunFrames(1);
    driver.RunFrames(3);

    // The loop below indexes phases by the position in frames, so a different count must stop the
    // test here.
    ASSERT_EQ(frames.size(), 4u);
    const std::vector<std::vector<TouchPhase>> phases = {
        {TouchPhase::Began},
        {TouchPhase::Stationary, TouchPhase::Began},
        {TouchPhase::Stationary, TouchPhase::Stationary},
        {TouchPhase::Ended, TouchPhase::Ended},
    };
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(frames[i].size(), phases[i].size());
        for (size_t j = 0; j < frames[i].size(); ++j) EXPECT_EQ(frames[i][j].phase, phases[i][j]);
    }
    EXPECT_EQ(frames[1][1].fingerId, 1);
    EXPECT_EQ(frames[1][1].position, (engine::Vector2{500, 500}));
}

TEST_F(TouchListenerTest, RemoveAllListenersKeepsTheTrigger) {
    listener->OnTouchBegin = [](engine::Vector3, engine::Vector3) {};
    listener->OnTouchMove = [](engine::Vector3, engine::Vector3) {};
    listener->OnTouchEnd = [](engine::Vector3, engine::Vector3) {};
    listener->RemoveAllListeners();
    EXPECT_FALSE(listener->OnTouchBegin);
    EXPECT_FALSE(listener->OnTouchMove);
    EXPECT_FALSE(listener->OnTouchEnd);
    ASSERT_TRUE(listener->OnTouchTrigger);
    driver.Tap({300, 300});
    // A tap has touches in two frames, one for the press and one for the release.
    EXPECT_EQ(frames.size(), 2u);
}

TEST_F(TouchListenerTest, TheUICameraIsTakenAtStartAndATriggerMayClearItself) {
    EXPECT_EQ(listener->UICamera(), Find("UIRoot/UICamera")->GetComponent<engine::Camera>());
    // Clearing the trigger may destroy the very lambda that is running, so the captured fixture is
    // used before that and not after it. Of the tap's two touch frames only the first is recorded.
    listener->OnTouchTrigger = [this](const std::vector<engine::Touch>&) {
        frames.emplace_back();
        listener->OnTouchTrigger = nullptr;
    };
    driver.Tap({300, 300});
    EXPECT_EQ(frames.size(), 1u);
}

}  // namespace
