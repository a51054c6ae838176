// The frames a main loop runs itself: on the virtual clock a fixed delta back to back, the idle
// wait asked before each frame, the presenter after it; and a test driver's gestures made between
// two of the loop's frames run the loop's own frames, never one inside another.
#include "engine/FrameLoop/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "engine/Core/FrameHooks.h"
#include "engine/Core/Time.h"
#include "engine/UI/Button.h"
#include "engine/UI/UITestDriver.h"
#include "engine/UI/UITestSupport.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class FramePacerTest : public uitest::UIFixture {
protected:
    void TearDown() override {
        Application::SetFramePresenter({});
        UIFixture::TearDown();
    }
};

TEST_F(FramePacerTest, VirtualFramesAdvanceByTheirDeltaAfterTheIdleWaitAndArePresented) {
    FramePacer pacer(FramePacer::Clock::Virtual, 0.02f);
    std::vector<std::chrono::nanoseconds> waits;
    int presented = 0;
    pacer.SetIdleWait([&](std::chrono::nanoseconds interval) {
        EXPECT_FALSE(Application::InFrame());
        waits.push_back(interval);
    });
    Application::SetFramePresenter([&] {
        ++presented;
        return false;
    });
    const int64_t frames = Time::FrameCount();
    const double start = Time::UnscaledTime();
    const auto real = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i) pacer.RunFrame();
    EXPECT_EQ(Time::FrameCount() - frames, 50);
    EXPECT_NEAR(Time::UnscaledTime() - start, 1.0, 1e-4);  // one virtual second
    EXPECT_LT(std::chrono::steady_clock::now() - real, std::chrono::milliseconds(500)) << "no pacing on the virtual clock";
    ASSERT_EQ(waits.size(), 50u);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(waits[0]).count(), 20);  // one frame of real time at most
    EXPECT_EQ(presented, 50);
}

TEST_F(FramePacerTest, ADriverGivenTheLoopsFrameTapsThroughTheLoopsFrames) {
    RectTransform* canvas = MakeCanvas();
    int clicks = 0;
    Element("Ok", canvas, {0, 0}, {200, 100})
        ->gameObject()
        ->AddComponent<Button>()
        ->OnClick()
        .AddListener(std::function<void()>([&] { ++clicks; }));
    FramePacer pacer(FramePacer::Clock::Virtual);
    int loopFrames = 0;
    UITestDriver driver;
    driver.SetFrameRunner([&] {
        ++loopFrames;
        pacer.RunFrame();
    });
    pacer.RunFrame();  // the loop's own frame, then the player's move between frames
    ASSERT_TRUE(driver.TapPath("Canvas/Ok")) << driver.LastError();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(loopFrames, 2);  // the press and the release frames
}

}  // namespace
