// The advertisement-wait window in front of the real advertisement model and the desktop
// advertisement stand-in (advertisements that succeed late or never answer): the time scale while
// it is up and after, its wait on the local clock, the tip and failure action of a time-out, and
// what a hide leaves behind.
#include "Hotfix/UI/Common/AdsWaitWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseLib/SDK/AdSDK.h"
#include "BaseLib/SDK/StandInAdProvider.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "Hotfix/Net/Http/HttpManager.h"
#include "Hotfix/SDK/AdsModel.h"
#include "Hotfix/SDK/AdsServices.h"
#include "Hotfix/UI/support/ScreensFixture.h"
#include "engine/Routines/Routines.h"

namespace {

using namespace Hotfix;
using BaseLib::AdFormat;
using Show = BaseLib::StandInAdProvider::ShowOutcome;

class AdsWaitWindowTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        ads = StartStandInAds();
        ASSERT_TRUE(BaseLib::AdSDK::Instance().IsRewardedAdReady());
        AdsServices::ResetForTests();
    }
    void TearDown() override {
        AdsModel::ResetForTests();
        BaseLib::AdSDK::ResetForTests();
        AdsServices::ResetForTests();
        ScreensFixture::TearDown();
    }
    static AdsWaitWindow* Window() { return WindowManager::Instance().GetWindow<AdsWaitWindow>(AdsWaitWindow::kWindowId); }
    void Request(const std::string& name) {
        // The name is captured by value because the callbacks run long after this call has
        // returned.
        AdsModel::Instance().ShowRewardAds(
            name, [this, name] { trace.push_back(name + " ok"); }, [this, name] { trace.push_back(name + " failed"); });
    }
    std::string Trace() { return shelltest::TakeTrace(trace); }
    // Also false while the window is not registered, so it can be asked at any time. Spinner() has
    // no such check and needs the window with its layout loaded.
    static bool Up() { return Window() && Window()->IsActive() && Window()->IsShow(); }
    static const void* Spinner() { return Window()->DisplayObject()->transform()->Find("SafeArea/circle/circle"); }

    BaseLib::StandInAdProvider* ads = nullptr;
    std::vector<std::string> trace;
};

TEST_F(AdsWaitWindowTest, ABattleAtDoubleSpeedWaitsAtNormalSpeedAndComesBackAtDoubleSpeed) {
    engine::Time::SetTimeScale(2.0f);
    ads->SetLatencyMs(2000);
    Request("revive");
    Advance(0.2);
    ASSERT_TRUE(Up());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(engine::Tweens::IsTweening(Spinner()));
    // 2.2 s in total, past the latency of 2000 ms, so the answer has come well before the
    // time-out.
    Advance(2.0);
    EXPECT_EQ(Trace(), "revive ok ");
    EXPECT_FALSE(Up());
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
    EXPECT_EQ(Window()->TimerId(), 0u);
    EXPECT_FALSE(engine::Tweens::IsTweening(Spinner()));
    // Runs far beyond the six seconds: a wait left alive would now add a tip or a failure.
    Advance(10);
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(Trace(), "");
}

TEST_F(AdsWaitWindowTest, AnAdvertisementThatNeverAnswersEndsOnceWithTheTipAfterSixSecondsOfTheLocalClock) {
    ads->SetNextShow(AdFormat::Rewarded, Show::NeverAnswer);
    Request("gold");
    Frames(2);
    ASSERT_TRUE(Up());
    // The server clock jumps ahead (a reply arrives): the local wait goes on.
    HttpManager::Instance().UpdateServerTime(int64_t{1700000000000});
    Advance(1.0);
    // The server clock moves 60 s ahead within one second. A wait measured on it would end at
    // once.
    HttpManager::Instance().UpdateServerTime(int64_t{1700000000000} + 60000);
    // 1.0 + 4.8 = 5.8 s is still inside the limit. The 0.4 s further down brings it to 6.2 s and
    // past it.
    Advance(4.8);
    EXPECT_TRUE(Up());
    EXPECT_EQ(Trace(), "");
    Advance(0.4);
    EXPECT_FALSE(Up());
    EXPECT_EQ(Trace(), "gold failed ");
    EXPECT_GE(Window()->TimerTimes(), 58);
    Advance(1);
    EXPECT_EQ(Tips(), std::vector<std::string>{AdsWaitWindow::kFailTip});
    EXPECT_EQ(AdsModel::Instance().WaitingCount(), 0u);
    EXPECT_EQ(Window()->TimerId(), 0u);
    Advance(10);
    EXPECT_EQ(Trace(), "");
}

TEST_F(AdsWaitWindowTest, WithoutAnyServerReplyTheWaitStillEnds) {
    // Zero means that no reply has set the server clock, so a wait that depended on it could not
    // run out.
    ASSERT_EQ(HttpManager::Instance().GetServerTime(), 0);
    ads->SetNextShow(AdFormat::Rewarded, Show::NeverAnswer);
    Request("card");
    Advance(6.5);
    EXPECT_FALSE(Up());
    EXPECT_EQ(Trace(), "card failed ");
}

TEST_F(AdsWaitWindowTest, ASecondShowWhileUpRestartsTheWaitAndKeepsTheScaleTheFirstOneSaved) {
    engine::Time::SetTimeScale(2.0f);
    // The default outcome, not the next one, because two requests are shown here and neither may
    // answer.
    ads->SetDefaultShow(AdFormat::Rewarded, Show::NeverAnswer);
    Request("first");
    Advance(3.0);
    ASSERT_TRUE(Up());
    Request("second");
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Advance(4.0);  // 7 s after the first show, 4 s after the second
    EXPECT_TRUE(Up());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    Advance(2.5);
    EXPECT_FALSE(Up());
    // One time-out fails both waiting requests, in the order they were made.
    EXPECT_EQ(Trace(), "first failed second failed ");
    // The second show already found the scale at 1. Had it saved that value, the battle would have
    // stayed at normal speed.
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
}

TEST_F(AdsWaitWindowTest, ClosingAWindowThatIsNotUpOrThatStillLoadsChangesNoScaleAndStartsNothing) {
    engine::Time::SetTimeScale(2.0f);
    WindowManager::Instance().CloseWindow(AdsWaitWindow::kWindowId);
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);

    const size_t routines = engine::Routines::FiredCount();
    const int tweens = engine::Tweens::ActiveCount();
    // Holding the layout back keeps the opening unfinished, so the close below lands in the middle
    // of the load. The release then delivers the layout to a window that is already closed.
    loader->Hold("UI/Common/AdsWaitWindow.prefab");
    engine::Fire(WindowManager::Instance().OpenWindow(AdsWaitWindow::kWindowId, {}));
    Frames(1);
    WindowManager::Instance().CloseWindow(AdsWaitWindow::kWindowId);
    loader->Release("UI/Common/AdsWaitWindow.prefab");
    Advance(7);
    EXPECT_FALSE(Up());
    EXPECT_EQ(Window()->TimerId(), 0u);
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
    EXPECT_TRUE(Tips().empty());
    EXPECT_EQ(engine::Routines::FiredCount(), routines);
    EXPECT_EQ(engine::Tweens::ActiveCount(), tweens);
}

}  // namespace
