#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "BaseLib/SDK/AdSDK.h"
#include "BaseLib/SDK/StandInAdProvider.h"
#include "BaseLib/SDK/StandInAttributionProvider.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "engine/Platform/Device.h"
#include "engine/Platform/Paths.h"
#include "support/LogCapture.h"
#include "support/TestFiles.h"

namespace {

using BaseLib::AdFormat;
using BaseLib::AdSDK;
using BaseLib::StandInAdProvider;
using BaseLib::StandInAttributionProvider;
using BaseLib::TimerHeap;
using Load = StandInAdProvider::LoadOutcome;
using Show = StandInAdProvider::ShowOutcome;

class AdSDKTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set first, so that whatever is written under the data root lands in this test's own
        // folder.
        engine::Paths::SetDataRoot(m_tmp.Path());
        engine::Device::ResetForTests();
        // An earlier test may have left the heap paused or with timers in it; either would upset
        // the millisecond counts below.
        TimerHeap::Pause(false);
        TimerHeap::Reset();
        AdSDK::ResetSettings();
        AdSDK::ResetForTests();
        auto provider = std::make_unique<StandInAdProvider>();
        // Taken before the move, which empties the unique_ptr. It is valid only while the wrapper
        // keeps the provider, so it must not be followed after ResetForTests.
        ads = provider.get();
        Sdk().SetAdProvider(std::move(provider));
        // The wrapper calls this when it decides to start attribution, so the members it fills
        // stay null or empty until then. It captures the fixture, which must outlive the wrapper's
        // use of it.
        Sdk().SetAttributionFactory([this](const std::string& key) {
            auto a = std::make_unique<StandInAttributionProvider>(key);
            attribution = a.get();
            attributionKey = key;
            // A snapshot of the ad calls made so far, from which the start-up test proves that
            // both loads came earlier.
            callsWhenAttributionMade = ads->Calls();
            return a;
        });
    }
    void TearDown() override {
        AdSDK::ResetForTests();  // drops its pending timers before the heap forgets their ids
        TimerHeap::Reset();
        AdSDK::ResetSettings();
        engine::Device::ResetForTests();
        engine::Paths::ResetToDefaults();
    }

    static AdSDK& Sdk() { return AdSDK::Instance(); }

    // Advances the timer clock 1 ms at a time.
    void TickMs(uint64_t ms) {
        // One large tick could make several timers due at once and blur their order; single
        // milliseconds keep the steps apart.
        for (uint64_t i = 0; i < ms; ++i) {
            TimerHeap::Tick(0.001f);
            ++clockMs;
        }
    }
    // Milliseconds until the next load of `format` is asked for (maxMs + 1 when none comes).
    uint64_t TickUntilLoad(AdFormat format, uint64_t maxMs) {
        // Only a change from this count matters, so loads made earlier do not disturb the result.
        // A load on the third tick returns 3.
        const int32_t before = ads->LoadCount(format);
        for (uint64_t t = 1; t <= maxMs; ++t) {
            TickMs(1);
            if (ads->LoadCount(format) != before) return t;
        }
        return maxMs + 1;
    }
    // Started, with both ads loaded.
    void StartReady() {
        Sdk().Init();
        // Covers the plug-in's ready report and the answers to both loads, with a little to spare.
        TickMs(5);
        ASSERT_TRUE(Sdk().IsRewardedAdReady());
        ASSERT_TRUE(Sdk().IsInterstitialReady());
    }

    // Callback recorders.
    struct Counts {
        int success = 0, displayed = 0, failed = 0, closed = 0;
    };
    // The counter is held by reference, so it has to outlive every tick that could still call
    // back.
    std::function<void()> Count(int& n) {
        return [&n] { ++n; };
    }

    testfiles::TempFolder m_tmp;
    StandInAdProvider* ads = nullptr;
    StandInAttributionProvider* attribution = nullptr;
    std::string attributionKey;
    std::vector<std::string> callsWhenAttributionMade;
    uint64_t clockMs = 0;
};

// ---- start-up

TEST_F(AdSDKTest, AttributionStartsOnlyAfterTheMediationPlugInIsReadyAndAfterBothLoads) {
    Sdk().Init();
    // The handler is set before the start is requested, so the ready report cannot be missed.
    EXPECT_EQ(ads->Calls(), (std::vector<std::string>{"SetSdkInitializedHandler", "InitializeSdk"}));
    EXPECT_EQ(Sdk().Attribution(), nullptr);
    EXPECT_EQ(attribution, nullptr);

    TickMs(1);  // the plug-in reports that it is ready
    // Each format subscribes to its events before it asks for an ad, so that no answer arrives
    // unheard.
    const std::vector<std::string> subscribedAndLoading = {"SetSdkInitializedHandler", "InitializeSdk",
                                                           "SetEvents Rewarded",       "LoadAd Rewarded",
                                                           "SetEvents Interstitial",   "LoadAd Interstitial"};
    EXPECT_EQ(callsWhenAttributionMade, subscribedAndLoading);
    std::vector<std::string> all = subscribedAndLoading;
    // These two need attribution to exist: revenue events are passed on to it, and the user id is
    // its installation id.
    all.push_back("SetAdRevenuePaidHandler");
    all.push_back("SetUserId");
    EXPECT_EQ(ads->Calls(), all);

    ASSERT_NE(attribution, nullptr);
    EXPECT_EQ(Sdk().Attribution(), attribution);
    EXPECT_EQ(attributionKey, AdSDK::GetSettings().AttributionKey);
    // The store type has to be set before the connection is made.
    EXPECT_EQ(attribution->Calls(), (std::vector<std::string>{"SetAppStoreType GooglePlay", "Connect"}));
    EXPECT_FALSE(attribution->GetAnalyticsInstallationId().empty());
    EXPECT_EQ(ads->UserId(), attribution->GetAnalyticsInstallationId());
    EXPECT_EQ(ads->LastAdUnitId(AdFormat::Rewarded), AdSDK::GetSettings().RewardUnitIdentifier);
    EXPECT_EQ(ads->LastAdUnitId(AdFormat::Interstitial), AdSDK::GetSettings().InterstitialUnitIdentifier);

    // Impressions reach the attribution SDK.
    TickMs(1);
    // By now the loads have been answered, so the show below finds a ready ad.
    int success = 0;
    Sdk().ShowRewards("shop", Count(success), nullptr, nullptr);
    TickMs(1);
    EXPECT_EQ(success, 1);
    ASSERT_EQ(attribution->Impressions().size(), 1u);
    EXPECT_EQ(attribution->Impressions()[0].first, AdFormat::Rewarded);
    EXPECT_EQ(attribution->Impressions()[0].second.AdUnitIdentifier, AdSDK::GetSettings().RewardUnitIdentifier);
}

TEST_F(AdSDKTest, NothingLoadsOrConnectsWhileThePlugInIsNotReady) {
    // The plug-in takes the start request but never reports that it is ready.
    ads->SetAnswersInitialize(false);
    Sdk().Init();
    TickMs(100);
    EXPECT_EQ(ads->LoadCount(AdFormat::Rewarded), 0);
    EXPECT_EQ(ads->LoadCount(AdFormat::Interstitial), 0);
    EXPECT_EQ(attribution, nullptr);
    int success = 0;
    Sdk().ShowRewards("shop", Count(success), nullptr, nullptr);
    // The request is stopped in the wrapper and does not reach the plug-in.
    EXPECT_EQ(ads->ShowCount(AdFormat::Rewarded), 0);
}

TEST_F(AdSDKTest, ASecondInitIsRefused) {
    testsupport::LogCapture log;
    Sdk().Init();
    Sdk().Init();
    TickMs(2);
    // Had the second Init gone through, each format would have been subscribed and loaded twice.
    EXPECT_EQ(ads->LoadCount(AdFormat::Rewarded), 1);
    EXPECT_TRUE(log.Contains("AdSDK.Init() => refused"));
}

TEST_F(AdSDKTest, SettingsAreCheckedAndNeverLogged) {
    // The accepted shape is 16 lower-case hex digits for each unit id and 32 upper-case letters or
    // digits for the key.
    const AdSDK::Settings good{"0123456789abcdef", "fedcba9876543210", "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"};
    ASSERT_TRUE(AdSDK::SetSettings(good));
    struct Case {
        const char* what;
        AdSDK::Settings settings;
    };
    // Each entry spoils one field and keeps the other two good, so the refusal can only come from
    // that field. The short id has 15 characters and the long key 33, one off the limit on either
    // side.
    const std::vector<Case> bad = {
        {"reward id upper case", {"0123456789ABCDEF", good.InterstitialUnitIdentifier, good.AttributionKey}},
        {"reward id short", {"0123456789abcde", good.InterstitialUnitIdentifier, good.AttributionKey}},
        {"interstitial id not hex", {good.RewardUnitIdentifier, "0123456789abcdeg", good.AttributionKey}},
        {"interstitial id empty", {good.RewardUnitIdentifier, "", good.AttributionKey}},
        {"key lower case",
         {good.RewardUnitIdentifier, good.InterstitialUnitIdentifier, "abcdefghijklmnopqrstuvwxyz012345"}},
        {"key long", {good.RewardUnitIdentifier, good.InterstitialUnitIdentifier, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456"}},
    };
    for (const Case& c : bad) {
        testsupport::LogCapture log;
        EXPECT_FALSE(AdSDK::SetSettings(c.settings)) << c.what;
        // A refusal may be logged, but the rejected values must not appear in the text.
        for (const auto& e : log.Entries()) {
            EXPECT_EQ(e.text.find(c.settings.RewardUnitIdentifier), std::string::npos) << c.what;
            EXPECT_EQ(e.text.find(c.settings.AttributionKey), std::string::npos) << c.what;
        }
        // A refused call leaves the earlier settings in force.
        EXPECT_EQ(AdSDK::GetSettings().RewardUnitIdentifier, good.RewardUnitIdentifier) << c.what;
    }

    // The wrapper was already created in SetUp, before these settings were given, so it must read
    // them at start-up and not when it is constructed.
    Sdk().Init();
    TickMs(1);
    EXPECT_EQ(ads->LastAdUnitId(AdFormat::Rewarded), good.RewardUnitIdentifier);
    EXPECT_EQ(ads->LastAdUnitId(AdFormat::Interstitial), good.InterstitialUnitIdentifier);
    EXPECT_EQ(attributionKey, good.AttributionKey);
}

// ---- rewarded shows

struct ShowCase {
    const char* what;
    Show outcome;
    // How often each callback must run, and how many new loads the show must cause.
    int success, displayed, failed, reloads;
};
// The reward counts on either side of the close. Closing early is neither success nor failure, yet
// it still loads the next ad, as a failed display does. A show that never answers triggers
// nothing, not even a load.
const ShowCase kRewardedPaths[] = {
    {"reward", Show::Reward, 1, 1, 0, 1},
    {"rewardAfterClose", Show::RewardAfterClose, 1, 1, 0, 1},
    {"closedWithoutReward", Show::CloseWithoutReward, 0, 1, 0, 1},
    {"displayFailed", Show::DisplayFail, 0, 0, 1, 1},
    {"neverAnswers", Show::NeverAnswer, 0, 0, 0, 0},
};

// Every case runs through both test bodies below, so five outcomes give ten tests.
class AdSDKShowPaths : public AdSDKTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(AdSDKShowPaths, ShowRewards) {
    const ShowCase& c = GetParam();
    StartReady();
    ads->SetNextShow(AdFormat::Rewarded, c.outcome);
    // StartReady has already loaded once, so the test compares the difference and not the total.
    const int32_t loadsBefore = ads->LoadCount(AdFormat::Rewarded);
    Counts n;
    Sdk().ShowRewards("shop", Count(n.success), Count(n.displayed), Count(n.failed));
    EXPECT_EQ(n.success + n.displayed + n.failed, 0) << "nothing runs inside the call";
    TickMs(10);
    EXPECT_EQ(ads->ShowCount(AdFormat::Rewarded), 1);
    EXPECT_EQ(ads->LastPlacement(AdFormat::Rewarded), "") << "no placement goes to the plug-in";
    EXPECT_EQ(n.success, c.success);
    EXPECT_EQ(n.displayed, c.displayed);
    EXPECT_EQ(n.failed, c.failed);
    EXPECT_EQ(ads->LoadCount(AdFormat::Rewarded) - loadsBefore, c.reloads);
    // A show uses up the loaded ad, so the format is ready again only where a reload took place.
    EXPECT_EQ(Sdk().IsRewardedAdReady(), c.reloads == 1) << "the next ad is loaded";
}

TEST_P(AdSDKShowPaths, ShowRewardAds) {
    const ShowCase& c = GetParam();
    StartReady();
    ads->SetNextShow(AdFormat::Rewarded, c.outcome);
    int success = 0, failed = 0;
    Sdk().ShowRewardAds(Count(success), [&failed](const std::string&) { ++failed; });
    TickMs(10);
    EXPECT_EQ(success, c.success);
    // This includes displayFail, the case in which ShowRewards would run its failure callback
    // once.
    EXPECT_EQ(failed, 0) << "the caller's waiting screen covers failures";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AdSDKShowPaths, ::testing::ValuesIn(kRewardedPaths),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(AdSDKTest, WithoutALoadedAdNothingIsShownAndNoCallbackEverRuns) {
    // The load stays open for the whole test, so the format never becomes ready.
    ads->SetDefaultLoad(AdFormat::Rewarded, Load::NeverAnswer);
    Sdk().Init();
    TickMs(5);
    ASSERT_FALSE(Sdk().IsRewardedAdReady());
    Counts n;
    Sdk().ShowRewards("shop", Count(n.success), Count(n.displayed), Count(n.failed));
    TickMs(10);
    EXPECT_EQ(ads->ShowCount(AdFormat::Rewarded), 0);
    // Events for shows that never took place must find no callback to run.
    ads->RaiseReward(ads->LastShowId(AdFormat::Rewarded));
    ads->RaiseReward(1);
    EXPECT_EQ(n.success + n.displayed + n.failed, 0);
}

TEST_F(AdSDKTest, ARewardedDisplayFailureLoadsTheNextAdBeforeCallingBack) {
    StartReady();
    ads->SetNextShow(AdFormat::Rewarded, Show::DisplayFail);
    const int32_t before = ads->LoadCount(AdFormat::Rewarded);
    // Starts at -1 so that a callback that never ran differs from one that ran before the load and
    // saw 0.
    int loadsSeenByCallback = -1;
    // Callbacks may be null; those events are then simply not passed on.
    Sdk().ShowRewards("shop", nullptr, nullptr,
                      [&] { loadsSeenByCallback = ads->LoadCount(AdFormat::Rewarded) - before; });
    TickMs(3);
    EXPECT_EQ(loadsSeenByCallback, 1);
}

// ---- callbacks belong to their show and run once

class AdSDKLateReward : public AdSDKTest, public ::testing::WithParamInterface<Show> {};

TEST_P(AdSDKLateReward, ALateOrRepeatedRewardGrantsNothing) {
    StartReady();
    ads->SetNextShow(AdFormat::Rewarded, GetParam());
    Counts n;
    Sdk().ShowRewards("shop", Count(n.success), Count(n.displayed), Count(n.failed));
    TickMs(3);
    ASSERT_EQ(n.success, 1);
    // The show is over by now. Its events are raised again by hand under the same id, and each
    // callback must stay at its single run.
    const int64_t shown = ads->LastShowId(AdFormat::Rewarded);
    ads->RaiseReward(shown);
    ads->RaiseDisplayed(AdFormat::Rewarded, shown);
    ads->RaiseHidden(AdFormat::Rewarded, shown);
    ads->RaiseReward(shown);
    TickMs(3);
    EXPECT_EQ(n.success, 1);
    EXPECT_EQ(n.displayed, 1);
    EXPECT_EQ(n.failed, 0);
}

INSTANTIATE_TEST_SUITE_P(RewardOrders, AdSDKLateReward, ::testing::Values(Show::Reward, Show::RewardAfterClose),
                         [](const auto& info) {
                             return std::string(info.param == Show::Reward ? "rewardThenClose" : "closeThenReward");
                         });

TEST_F(AdSDKTest, AShowWithoutAReadyAdTakesNobodysReward) {
    StartReady();
    // With answers 50 ms away, the second request falls while the first show is still running.
    ads->SetLatencyMs(50);  // the first ad is still on screen
    int first = 0, second = 0;
    Sdk().ShowRewards("shop", Count(first), nullptr, nullptr);
    // Its ad is already used up, so this is refused. Had the refusal still replaced the stored
    // callbacks, the first ad's reward would have gone to this caller.
    Sdk().ShowRewards("daily", Count(second), nullptr, nullptr);
    EXPECT_EQ(ads->ShowCount(AdFormat::Rewarded), 1);
    TickMs(60);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(AdSDKTest, ARewardGoesOnlyToTheCallerWhoseAdItWas) {
    StartReady();
    // The first show gets no answer at all, so it neither rewards nor closes.
    ads->SetNextShow(AdFormat::Rewarded, Show::NeverAnswer);
    int first = 0, second = 0;
    Sdk().ShowRewards("shop", Count(first), nullptr, nullptr);
    TickMs(3);
    const int64_t firstShow = ads->LastShowId(AdFormat::Rewarded);
    // Asked for by hand, because the automatic reload follows a close or a failed display and
    // neither happened.
    Sdk().LoadRewardedAd();  // a new ad comes while the first never answered
    TickMs(3);
    ASSERT_TRUE(Sdk().IsRewardedAdReady());

    ads->SetNextShow(AdFormat::Rewarded, Show::Reward);
    Sdk().ShowRewards("daily", Count(second), nullptr, nullptr);
    TickMs(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    ads->RaiseReward(firstShow);  // the first ad's reward, much too late
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdSDKTest, ARewardAfterTheCloseCountsUntilTheNextShowStarts) {
    StartReady();
    ads->SetNextShow(AdFormat::Rewarded, Show::CloseWithoutReward);
    int first = 0, second = 0;
    Sdk().ShowRewards("shop", Count(first), nullptr, nullptr);
    TickMs(3);
    const int64_t firstShow = ads->LastShowId(AdFormat::Rewarded);
    // The close does not discard the success callback, so this reward still counts.
    ads->RaiseReward(firstShow);  // the plug-in's reward after the close
    EXPECT_EQ(first, 1);

    ads->SetNextShow(AdFormat::Rewarded, Show::CloseWithoutReward);
    Sdk().ShowRewards("shop", Count(first), nullptr, nullptr);
    TickMs(3);
    const int64_t secondShow = ads->LastShowId(AdFormat::Rewarded);
    ads->SetNextShow(AdFormat::Rewarded, Show::CloseWithoutReward);
    // Starting this show ends the claim of the one before it, so the reward raised for secondShow
    // reaches neither caller: first stays at 1 and second at 0.
    Sdk().ShowRewards("daily", Count(second), nullptr, nullptr);  // the reloaded ad starts a new show
    TickMs(3);
    ads->RaiseReward(secondShow);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

// ---- interstitial

TEST_F(AdSDKTest, InterstitialShowsWithItsPlacementAndClosesOnce) {
    StartReady();
    Counts n;
    Sdk().ShowInterstitial("level_end", Count(n.closed), Count(n.displayed), Count(n.failed));
    TickMs(3);
    // Unlike a rewarded show, an interstitial passes its placement on to the plug-in.
    EXPECT_EQ(ads->LastPlacement(AdFormat::Interstitial), "level_end");
    EXPECT_EQ(n.displayed, 1);
    EXPECT_EQ(n.closed, 1);
    EXPECT_EQ(n.failed, 0);
    // Repeats events of a finished show; neither callback may run a second time.
    ads->RaiseHidden(AdFormat::Interstitial, ads->LastShowId(AdFormat::Interstitial));
    ads->RaiseDisplayed(AdFormat::Interstitial, ads->LastShowId(AdFormat::Interstitial));
    EXPECT_EQ(n.closed, 1);
    EXPECT_EQ(n.displayed, 1);
}

TEST_F(AdSDKTest, InterstitialIsShownWithoutAReadinessCheck) {
    ads->SetDefaultLoad(AdFormat::Interstitial, Load::NeverAnswer);
    Sdk().Init();
    TickMs(3);
    ASSERT_FALSE(Sdk().IsInterstitialReady());
    Counts n;
    Sdk().ShowInterstitial("level_end", Count(n.closed), Count(n.displayed), Count(n.failed));
    TickMs(3);
    // The request goes out although no ad is loaded, and the plug-in's refusal comes back through
    // the failure callback. A rewarded show would have stopped before the plug-in.
    EXPECT_EQ(ads->ShowCount(AdFormat::Interstitial), 1);
    EXPECT_EQ(n.failed, 1);
    EXPECT_EQ(n.closed + n.displayed, 0);
}

TEST_F(AdSDKTest, InterstitialCallsBackOnFailureBeforeLoadingAndLoadsBeforeCallingBackOnClose) {
    StartReady();
    const auto loads = [this] { return ads->LoadCount(AdFormat::Interstitial); };
    int seenOnFail = -1, seenOnClose = -1;

    ads->SetNextShow(AdFormat::Interstitial, Show::DisplayFail);
    int before = loads();
    Sdk().ShowInterstitial("a", nullptr, nullptr, [&] { seenOnFail = loads() - before; });
    TickMs(3);
    // The callback ran before the reload and saw 0 new loads; the reload came right after it. A
    // rewarded display failure works the other way round.
    EXPECT_EQ(seenOnFail, 0);
    EXPECT_EQ(loads() - before, 1);

    ASSERT_TRUE(Sdk().IsInterstitialReady());
    // A new baseline, since the failed show above has already added a load.
    before = loads();
    Sdk().ShowInterstitial(
        "b", [&] { seenOnClose = loads() - before; }, nullptr, nullptr);
    TickMs(3);
    // On a close the reload goes first, so the callback already sees it.
    EXPECT_EQ(seenOnClose, 1);
}

// ---- load retry

TEST(AdSDKRetryDelay, GrowsFromTwoSecondsToSixtyFour) {
    // The wait is 2 to the power of the attempt, in seconds, with the attempt capped at 6: attempt
    // 3 gives 8 s, attempt 7 stays at 64 s. The largest int32 is included because the cap must
    // apply before the power is taken, or it would overflow.
    const std::vector<std::pair<int32_t, uint32_t>> cases = {
        {1, 2000},  {2, 4000},  {3, 8000},    {4, 16000},          {5, 32000},
        {6, 64000}, {7, 64000}, {100, 64000}, {2147483647, 64000},
    };
    for (auto [attempt, ms] : cases) EXPECT_EQ(AdSDK::RetryDelayMs(attempt), ms) << attempt;
}

class AdSDKRetry : public AdSDKTest, public ::testing::WithParamInterface<AdFormat> {};

TEST_P(AdSDKRetry, SevenFailuresWaitTwoToSixtyFourSecondsAndASuccessRestartsTheSeries) {
    const AdFormat format = GetParam();
    const AdFormat other = format == AdFormat::Rewarded ? AdFormat::Interstitial : AdFormat::Rewarded;
    const auto attempts = [](AdFormat f) {
        return f == AdFormat::Rewarded ? Sdk().RetryRewardAttempt() : Sdk().RetryInterstitialAttempt();
    };
    const std::vector<uint64_t> waits = {2000, 4000, 8000, 16000, 32000, 64000, 64000};
    // Each call queues one more failing load. All seven have to be in place before Init leads to
    // the first load.
    for (size_t i = 0; i < waits.size(); ++i) ads->SetNextLoad(format, Load::Fail);
    Sdk().Init();
    TickMs(1);
    // After 1 ms the plug-in is ready and the first load is asked for but not yet answered.
    ASSERT_EQ(ads->LoadCount(format), 1);

    // Each gap: the stand-in's answer (1 ms), the wait, and the heap's next-tick rule (1 ms).
    for (size_t i = 0; i < waits.size(); ++i) {
        // The limit lies above the longest wait of 64000 ms, so a missing retry shows as 70001 and
        // fails the upper bound.
        const uint64_t gap = TickUntilLoad(format, 70000);
        EXPECT_GE(gap, waits[i]) << "failure " << i + 1;
        EXPECT_LE(gap, waits[i] + 2) << "failure " << i + 1;
        // Asking again does not clear the counter; only a successful load does.
        EXPECT_EQ(attempts(format), static_cast<int32_t>(i + 1));
    }
    TickMs(2);  // the eighth load succeeds
    EXPECT_EQ(attempts(format), 0);
    // The formats keep separate counters, so failures of one must not slow the other.
    EXPECT_EQ(attempts(other), 0);
    EXPECT_EQ(ads->LoadCount(other), 1) << "the other kind loaded once";
    // One more than the limit means that no load came in the whole 70 s.
    EXPECT_EQ(TickUntilLoad(format, 70000), 70001u) << "no further load while one is ready";

    // The next ad is asked for after a show; its failure waits 2 s again.
    ads->SetNextLoad(format, Load::Fail);
    ads->SetNextShow(format, Show::CloseWithoutReward);
    if (format == AdFormat::Rewarded)
        Sdk().ShowRewards("shop", nullptr, nullptr, nullptr);
    else
        Sdk().ShowInterstitial("shop", nullptr, nullptr, nullptr);
    // The close brings this load, and it is the one queued to fail, so the wait measured next
    // begins here.
    ASSERT_LE(TickUntilLoad(format, 5), 5u);
    const uint64_t gap = TickUntilLoad(format, 70000);
    // The wait is 2 s and not 64 s because the success in between set the counter back to 0.
    EXPECT_GE(gap, 2000u);
    EXPECT_LE(gap, 2002u);
    EXPECT_EQ(attempts(format), 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, AdSDKRetry, ::testing::Values(AdFormat::Rewarded, AdFormat::Interstitial),
                         [](const auto& info) { return std::string(StandInAdProvider::FormatName(info.param)); });

TEST_F(AdSDKTest, PendingRetriesDieWithTheWrapper) {
    ads->SetDefaultLoad(AdFormat::Rewarded, Load::Fail);
    Sdk().Init();
    TickMs(2);
    // One failure has been answered, so a retry is now waiting about 2 s ahead.
    ASSERT_EQ(Sdk().RetryRewardAttempt(), 1);
    AdSDK::ResetForTests();
    // 3 s go past the moment the retry was due. The heap itself is not reset here, so a timer the
    // wrapper had failed to cancel would still fire.
    TickMs(3000);  // nothing may run on the destroyed wrapper
    SUCCEED();
}

}  // namespace
