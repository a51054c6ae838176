// Rewarded advertisements against the desktop advertisement stand-in, with a wait window that gives
// up when the test says so (the screens' window does after its wait) and recorders for the counts
// and the analytics events the game data would receive.
#include "Hotfix/SDK/AdsModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseLib/SDK/AdSDK.h"
#include "BaseLib/SDK/StandInAdProvider.h"
#include "Hotfix/SDK/AdsServices.h"
#include "Hotfix/SDK/IAdsWaitWindow.h"
#include "HotfixFramework/support/ShellFixture.h"

namespace {

using namespace Hotfix;
using BaseLib::AdFormat;
using Show = BaseLib::StandInAdProvider::ShowOutcome;

// The advertisement-wait window as the screens make it: on the Tip layer, not stacked; when it
// gives up it calls its failure action and closes itself.
class WaitWindow : public UIWindowBase, public IAdsWaitWindow {
public:
    WaitWindow() : UIWindowBase("Common/AdsWaitWindow") {}
    uint32_t WindowId() const override { return AdsModel::kAdsWaitWindow; }
    WindowLayer Layer() const override { return WindowLayer::Tip; }
    bool Stack() const override { return false; }
    void SetFailCallBack(std::function<void()> failCb) override { m_failCb = std::move(failCb); }
    void GiveUp() {
        if (m_failCb) m_failCb();
        OnClose();
    }

protected:
    void ParseComponent() override {}

private:
    std::function<void()> m_failCb;
};

class AdsModelTest : public shelltest::ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Windows().RegisterWindow(AdsModel::kAdsWaitWindow, std::make_unique<WaitWindow>());
        ads = StartStandInAds();
        ASSERT_TRUE(BaseLib::AdSDK::Instance().IsRewardedAdReady());

        AdsServices& s = AdsServices::Installed();
        s.AddBattleAdsTimes = [this] { trace.push_back("battle+1"); };
        s.AddUserAdsNum = [this] { trace.push_back("user+1"); };
        s.CompleteAdsTask = [this] { trace.push_back("task+1"); };
        s.Track = [this](const std::string& name, const std::string& placement, const std::string& param) {
            trace.push_back(name + "(" + placement + "," + param + ")");
        };
    }
    void TearDown() override {
        AdsModel::ResetForTests();
        AdsModel::SetHostBypass(false);
        BaseLib::AdSDK::ResetForTests();
        AdsServices::ResetForTests();
        ShellFixture::TearDown();
    }

    static WaitWindow* Wait() { return WindowManager::Instance().GetWindow<WaitWindow>(AdsModel::kAdsWaitWindow); }
    // A request whose actions write "<name> ok" or "<name> failed" into the trace.
    void Request(const std::string& name, const std::string& param = {}) {
        AdsModel::Instance().ShowRewardAds(
            name, param, [this, name] { trace.push_back(name + " ok"); }, [this, name] { trace.push_back(name + " failed"); });
    }
    std::string Trace() { return shelltest::TakeTrace(trace); }

    BaseLib::StandInAdProvider* ads = nullptr;
    std::vector<std::string> trace;
};

TEST_F(AdsModelTest, AWatchedAdvertisementIsCountedBeforeTheRewardAndClosesTheWaitWindow) {
    ads->SetLatencyMs(200);
    Request("ads_draw_card", "7");
    EXPECT_EQ(Trace(), "RV_click(ads_draw_card,7) ");
    engine::Application::Advance(0.1);
    EXPECT_TRUE(Wait()->IsActive());
    engine::Application::Advance(0.2);
    EXPECT_EQ(Trace(), "battle+1 user+1 RV_success(ads_draw_card,7) task+1 ads_draw_card ok ");
    EXPECT_FALSE(Wait()->IsActive());
    EXPECT_EQ(AdsModel::Instance().WaitingCount(), 0u);

    // Without a placement the success is not reported; the counts and the task step are.
    engine::Application::Advance(0.3);  // the next advertisement loads
    AdsModel::Instance().ShowRewardAds("", [this] { trace.push_back("ok"); }, nullptr);
    engine::Application::Advance(0.5);
    EXPECT_EQ(Trace(), "RV_click(,) battle+1 user+1 task+1 ok ");
}

TEST_F(AdsModelTest, WithoutAnAdvertisementOnlyTheWaitWindowEndsTheRequestAndNothingIsGranted) {
    ads->SetNextShow(AdFormat::Rewarded, Show::NeverAnswer);
    Request("a");
    Frames(5);
    EXPECT_TRUE(Wait()->IsActive());
    Wait()->GiveUp();
    EXPECT_EQ(Trace(), "RV_click(a,) a failed ");
    EXPECT_FALSE(Wait()->IsActive());
    Frames(5);
    EXPECT_EQ(Trace(), "");

    // A show that ends without a reward grants nothing either; the window's wait still ends it.
    BaseLib::AdSDK::Instance().LoadRewardedAd();
    Frames(2);
    ASSERT_TRUE(BaseLib::AdSDK::Instance().IsRewardedAdReady());
    ads->SetNextShow(AdFormat::Rewarded, Show::CloseWithoutReward);
    Request("b");
    Frames(3);
    EXPECT_EQ(Trace(), "RV_click(b,) ");
    Wait()->GiveUp();
    EXPECT_EQ(Trace(), "b failed ");
}

TEST_F(AdsModelTest, ARewardAfterTheWaitWindowGaveUpGrantsNothingAndLeavesANewerRequestsWindow) {
    ads->SetNextShow(AdFormat::Rewarded, Show::NeverAnswer);
    Request("old");
    Frames(2);
    const int64_t oldShow = ads->LastShowId(AdFormat::Rewarded);
    Wait()->GiveUp();
    EXPECT_EQ(Trace(), "RV_click(old,) old failed ");

    // A newer request waits behind its own window (its advertisement is not loaded yet) when the old
    // advertisement's reward finally arrives.
    Request("new");
    Frames(1);
    ASSERT_TRUE(Wait()->IsActive());
    ads->RaiseReward(oldShow);
    Frames(1);
    EXPECT_EQ(Trace(), "RV_click(new,) ");
    EXPECT_TRUE(Wait()->IsActive());
    EXPECT_EQ(AdsModel::Instance().WaitingCount(), 1u);
}

TEST_F(AdsModelTest, OverlappingRequestsKeepTheirOwnActions) {
    // The first advertisement is still on screen when the second request comes: the wrapper shows
    // nothing for it. The first one's reward closes nothing the second still waits under.
    ads->SetNextShow(AdFormat::Rewarded, Show::NeverAnswer);
    Request("first");
    Frames(2);
    const int64_t firstShow = ads->LastShowId(AdFormat::Rewarded);
    Request("second");
    Frames(1);
    EXPECT_EQ(Trace(), "RV_click(first,) RV_click(second,) ");
    ads->RaiseReward(firstShow);
    EXPECT_EQ(Trace(), "battle+1 user+1 RV_success(first,) task+1 first ok ");
    EXPECT_TRUE(Wait()->IsActive());
    Wait()->GiveUp();
    EXPECT_EQ(Trace(), "second failed ");

    // Two requests waiting when the window gives up: each ends with its own failure action.
    Request("third");
    Request("fourth");
    Frames(2);
    Wait()->GiveUp();
    EXPECT_EQ(Trace(), "RV_click(third,) RV_click(fourth,) third failed fourth failed ");
    EXPECT_EQ(AdsModel::Instance().WaitingCount(), 0u);
}

TEST_F(AdsModelTest, TheHostBypassIsOffByDefaultAndNeverInAReleaseBuild) {
    EXPECT_FALSE(AdsModel::HostBypass());
#if defined(LB_RELEASE_BUILD)
    EXPECT_FALSE(AdsModel::SetHostBypass(true));
    EXPECT_FALSE(AdsModel::HostBypass());
#else
    ASSERT_TRUE(AdsModel::SetHostBypass(true));
    // The success comes 0.1 s later without an advertisement, and sees the counts not yet raised.
    Request("bypass");
    engine::Application::Advance(0.05);
    EXPECT_EQ(Trace(), "RV_click(bypass,) ");
    engine::Application::Advance(0.1);
    EXPECT_EQ(Trace(), "RV_success(bypass,) task+1 bypass ok battle+1 user+1 ");
    EXPECT_EQ(ads->ShowCount(AdFormat::Rewarded), 0);
#endif
}

}  // namespace
