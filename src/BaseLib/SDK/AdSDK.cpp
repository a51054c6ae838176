/*
 * Runs the load, show and callback cycle of both ad formats on top of the provider's events. Init
 * copies the unit identifiers and starts the provider; OnSdkInitialized then wires the events,
 * asks for the first ads and starts attribution. From there the event handlers drive the cycle:
 * failed loads go through ScheduleRetry, and a show's events are matched by id against the current
 * show before its callbacks are touched. A callback is taken out of its slot before it is called,
 * because it may itself start the next show.
 */
#include "BaseLib/SDK/AdSDK.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "BaseLib/SDK/StandInAdProvider.h"
#include "BaseLib/SDK/StandInAttributionProvider.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/Utils/Logger.h"

// Build settings; the real values are given to the build, these are development stand-ins.
#ifndef LB_AD_REWARDED_UNIT_ID
#define LB_AD_REWARDED_UNIT_ID "0000000000000000"
#endif
#ifndef LB_AD_INTERSTITIAL_UNIT_ID
#define LB_AD_INTERSTITIAL_UNIT_ID "0000000000000001"
#endif
#ifndef LB_ATTRIBUTION_SDK_KEY
#define LB_ATTRIBUTION_SDK_KEY "00000000000000000000000000000000"
#endif

namespace BaseLib {

namespace {

AdSDK::Settings BuildSettings() { return {LB_AD_REWARDED_UNIT_ID, LB_AD_INTERSTITIAL_UNIT_ID, LB_ATTRIBUTION_SDK_KEY}; }

// Built on first use, so it does not depend on the initialisation order of other source files.
// SetSettings assigns into this one object, so a reference obtained from GetSettings shows later
// values.
AdSDK::Settings& CurrentSettings() {
    static AdSDK::Settings s = BuildSettings();
    return s;
}

// Upper-case digits are refused: "00000000000000ab" passes, "00000000000000AB" does not.
bool IsUnitIdentifier(const std::string& id) {
    return id.size() == 16 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsAttributionKey(const std::string& key) {
    return key.size() == 32 &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); });
}

// Calls a callback taken out of its slot, so that the slot is empty while (and after) it runs.
void RunOnce(std::function<void()>& slot) {
    std::function<void()> cb = std::move(slot);
    // A moved-from std::function is left in an unspecified state, so the slot is emptied
    // explicitly. Doing this before the call keeps whatever the callback itself puts into the
    // slot.
    slot = nullptr;
    if (cb) cb();
}

}  // namespace

const AdSDK::Settings& AdSDK::GetSettings() { return CurrentSettings(); }

bool AdSDK::SetSettings(const Settings& settings) {
    if (!IsUnitIdentifier(settings.RewardUnitIdentifier) || !IsUnitIdentifier(settings.InterstitialUnitIdentifier)) {
        Logger::LogError(
            "AdSDK.SetSettings() => refused: an ad unit identifier must be 16 lower-case hexadecimal characters");
        return false;
    }
    if (!IsAttributionKey(settings.AttributionKey)) {
        Logger::LogError(
            "AdSDK.SetSettings() => refused: the attribution key must be 32 upper-case letters and digits");
        return false;
    }
    // Init takes its own copy of the unit identifiers, so a change made after it no longer reaches
    // them. The attribution key is read later, when the provider reports ready.
    CurrentSettings() = settings;
    return true;
}

void AdSDK::ResetSettings() { CurrentSettings() = BuildSettings(); }

AdSDK::~AdSDK() {
    // The timer handlers capture this, so a pending wait must not outlive the object.
    for (uint32_t id : m_retryTimers) TimerHeap::DelTimer(id);
    m_retryTimers.clear();
}

void AdSDK::SetAdProvider(std::unique_ptr<IAdProvider> provider) {
    // Init installs its handlers on the provider it finds; one swapped in later would have none of
    // them.
    if (m_initStarted) {
        Logger::LogMagenta("AdSDK.SetAdProvider() => refused: the plug-in has already been started");
        return;
    }
    m_provider = std::move(provider);
}

void AdSDK::SetAttributionFactory(AttributionFactory factory) { m_attributionFactory = std::move(factory); }

void AdSDK::Init() {
    if (m_initStarted) {
        Logger::LogMagenta("AdSDK.Init() => refused: already started");
        return;
    }
    m_initStarted = true;
    if (!m_provider) m_provider = std::make_unique<StandInAdProvider>();
    // The handler and both identifiers are in place before InitializeSdk, so a provider that
    // reports ready from inside that call already finds what OnSdkInitialized needs.
    m_provider->SetSdkInitializedHandler([this] { OnSdkInitialized(); });
    _rewardUnitIdentifier = GetSettings().RewardUnitIdentifier;
    _interstitialUnitIdentifier = GetSettings().InterstitialUnitIdentifier;
    m_provider->InitializeSdk();
}

void AdSDK::OnSdkInitialized() {
    if (m_sdkReady) return;  // the plug-in starts once
    m_sdkReady = true;
    // For each format the events are subscribed before the first load, so that the outcome of that
    // load cannot be missed.
    SubscribeRewarded();
    LoadRewardedAd();
    SubscribeInterstitial();
    LoadInterstitial();
    StartAttribution();
}

void AdSDK::SubscribeRewarded() {
    AdUnitEvents e;
    e.OnAdLoaded = [this](const AdInfo&) { OnRewardedLoaded(); };
    e.OnAdLoadFailed = [this](const std::string&, const AdErrorInfo&) { OnRewardedLoadFailed(); };
    e.OnAdDisplayed = [this](int64_t showId, const AdInfo&) { OnRewardedDisplayed(showId); };
    e.OnAdDisplayFailed = [this](int64_t showId, const AdErrorInfo&, const AdInfo&) {
        OnRewardedDisplayFailed(showId);
    };
    e.OnAdClicked = [](int64_t, const AdInfo&) {};
    e.OnAdHidden = [this](int64_t showId, const AdInfo&) { OnRewardedHidden(showId); };
    e.OnAdReceivedReward = [this](int64_t showId, const AdReward&, const AdInfo&) { OnRewardedReward(showId); };
    m_provider->SetEvents(AdFormat::Rewarded, std::move(e));
}

void AdSDK::SubscribeInterstitial() {
    AdUnitEvents e;
    e.OnAdLoaded = [this](const AdInfo&) { OnInterstitialLoaded(); };
    e.OnAdLoadFailed = [this](const std::string&, const AdErrorInfo&) { OnInterstitialLoadFailed(); };
    e.OnAdDisplayed = [this](int64_t showId, const AdInfo&) { OnInterstitialDisplayed(showId); };
    e.OnAdDisplayFailed = [this](int64_t showId, const AdErrorInfo&, const AdInfo&) {
        OnInterstitialDisplayFailed(showId);
    };
    e.OnAdClicked = [](int64_t, const AdInfo&) {};
    e.OnAdHidden = [this](int64_t showId, const AdInfo&) { OnInterstitialHidden(showId); };
    m_provider->SetEvents(AdFormat::Interstitial, std::move(e));
}

void AdSDK::StartAttribution() {
    const std::string& key = GetSettings().AttributionKey;
    _attribution = m_attributionFactory ? m_attributionFactory(key) : std::make_unique<StandInAttributionProvider>(key);
    // A factory may return null. Ads then go on working, but no revenue handler is installed and
    // no user id is set.
    if (!_attribution) {
        Logger::LogMagenta("AdSDK => the attribution SDK could not be created");
        return;
    }
    _attribution->SetAppStoreType(AppStoreType::GooglePlay);
    _attribution->Connect();
    m_provider->SetAdRevenuePaidHandler([this](AdFormat format, const AdInfo& info) {
        if (_attribution) _attribution->TrackAdRevenue(format, info);
    });
    m_provider->SetUserId(_attribution->GetAnalyticsInstallationId());
}

// ---- loading

bool AdSDK::IsRewardedAdReady() const {
    return m_provider && m_provider->IsAdReady(AdFormat::Rewarded, _rewardUnitIdentifier);
}

bool AdSDK::IsInterstitialReady() const {
    return m_provider && m_provider->IsAdReady(AdFormat::Interstitial, _interstitialUnitIdentifier);
}

void AdSDK::LoadRewardedAd() {
    if (m_provider) m_provider->LoadAd(AdFormat::Rewarded, _rewardUnitIdentifier);
}

void AdSDK::LoadInterstitial() {
    if (m_provider) m_provider->LoadAd(AdFormat::Interstitial, _interstitialUnitIdentifier);
}

uint32_t AdSDK::RetryDelayMs(int32_t attempt) {
    // The clamp bounds both the wait and the shift: attempt 1 gives 1000 << 1 = 2000 ms, 3 gives
    // 8000 ms, and 6 and 9 both give 64000 ms. Zero or a negative attempt gives 1000 ms.
    const int32_t exponent = std::clamp(attempt, 0, 6);
    return 1000u << exponent;
}

void AdSDK::ScheduleRetry(AdFormat format, int32_t& attempt) {
    // Counted before the delay is computed, so the first failure waits 2 seconds and not 1. The
    // counter stops at its maximum because signed overflow is undefined.
    if (attempt < std::numeric_limits<int32_t>::max()) ++attempt;
    // The id is only known once the timer is added; the handler finds its own entry through a holder.
    auto holder = std::make_shared<uint32_t>(0);
    const uint32_t id = TimerHeap::AddTimer(RetryDelayMs(attempt), 0, [this, format, holder] {
        // Removed before the load, so that m_retryTimers lists pending waits only, even if the
        // load fails at once and schedules another.
        std::erase(m_retryTimers, *holder);
        if (format == AdFormat::Rewarded)
            LoadRewardedAd();
        else
            LoadInterstitial();
    });
    *holder = id;
    // An id of 0 is taken as no timer and is not kept for the destructor.
    if (id != 0) m_retryTimers.push_back(id);
}

// ---- rewarded

void AdSDK::ShowRewardAds(std::function<void()> successCb, std::function<void(const std::string&)> /*failCb*/) {
    ShowRewards("test", std::move(successCb), nullptr, nullptr);
}

void AdSDK::ShowRewards(const std::string& /*placement*/, std::function<void()> success,
                        std::function<void()> displayAction, std::function<void()> displayFailedAction) {
    // Returning here leaves an earlier show and its callbacks untouched; the new callbacks are
    // dropped without being run.
    if (!IsRewardedAdReady()) return;
    // A new show: whatever an earlier show still held is dropped with it.
    m_rewardShowId = ++m_nextShowId;
    m_rewardHidden = false;
    _successRewardCb = std::move(success);
    _rewardDisplayAction = std::move(displayAction);
    _rewardDisplayFailedAction = std::move(displayFailedAction);
    // Called last, because the provider may raise events from inside ShowAd and they need the id
    // and callbacks stored above.
    m_provider->ShowAd(AdFormat::Rewarded, _rewardUnitIdentifier, std::string(), m_rewardShowId);
}

// m_nextShowId is left alone: ids are not reused, so a late event of the ended show cannot match a
// newer one.
void AdSDK::EndRewardShow() {
    m_rewardShowId = 0;
    m_rewardHidden = false;
    _successRewardCb = nullptr;
    _rewardDisplayAction = nullptr;
    _rewardDisplayFailedAction = nullptr;
}

void AdSDK::OnRewardedLoaded() { _retryRewardAttempt = 0; }

void AdSDK::OnRewardedLoadFailed() { ScheduleRetry(AdFormat::Rewarded, _retryRewardAttempt); }

void AdSDK::OnRewardedDisplayed(int64_t showId) {
    // Without the test for 0, an event carrying id 0 would match while no show is open, since 0 is
    // also the idle value.
    if (showId == 0 || showId != m_rewardShowId) return;
    RunOnce(_rewardDisplayAction);
}

void AdSDK::OnRewardedDisplayFailed(int64_t showId) {
    // The next ad is requested even when the event belongs to an outdated show, because the load
    // concerns the ad unit and not the caller.
    LoadRewardedAd();
    if (showId == 0 || showId != m_rewardShowId) return;
    std::function<void()> cb = std::move(_rewardDisplayFailedAction);
    // The show ends before the callback runs. If the callback opened show 5 and the clean-up came
    // afterwards, it would reset the id to 0 and the reward of show 5 would be ignored.
    EndRewardShow();
    if (cb) cb();
}

// Close and reward may come in either order. Reward first: the success slot is already empty, so
// the show ends here. Close first: the show stays open with m_rewardHidden set, and
// OnRewardedReward ends it. A show started without a success callback also ends here.
void AdSDK::OnRewardedHidden(int64_t showId) {
    LoadRewardedAd();
    if (showId == 0 || showId != m_rewardShowId) return;
    _rewardDisplayAction = nullptr;
    _rewardDisplayFailedAction = nullptr;
    // The reward may still follow the close; the show ends once it came.
    if (_successRewardCb)
        m_rewardHidden = true;
    else
        EndRewardShow();
}

void AdSDK::OnRewardedReward(int64_t showId) {
    if (showId == 0 || showId != m_rewardShowId || !_successRewardCb) {
        Logger::LogMagenta(
            "AdSDK => reward ignored: it is not for the rewarded ad being shown, or was already granted");
        return;
    }
    std::function<void()> cb = std::move(_successRewardCb);
    _successRewardCb = nullptr;
    // If the ad is still on screen the show stays open, and OnRewardedHidden ends it later. The
    // success slot is empty by now, so a second reward for the same show is refused above.
    if (m_rewardHidden) EndRewardShow();
    cb();
}

// ---- interstitial

void AdSDK::ShowInterstitial(const std::string& placement, std::function<void()> closeAction,
                             std::function<void()> disPlayAction, std::function<void()> displayFailAction) {
    if (!m_provider) return;
    // Both formats draw from one counter that starts at 1, so a rewarded show with id 1 may be
    // followed by an interstitial with id 2, and 0 stays free to mean none. Callbacks of an
    // earlier interstitial are overwritten without being run.
    m_interstitialShowId = ++m_nextShowId;
    _closeInterstitialCb = std::move(closeAction);
    _displayAction = std::move(disPlayAction);
    _displayFailedAction = std::move(displayFailAction);
    m_provider->ShowAd(AdFormat::Interstitial, _interstitialUnitIdentifier, placement, m_interstitialShowId);
}

void AdSDK::EndInterstitialShow() {
    m_interstitialShowId = 0;
    _closeInterstitialCb = nullptr;
    _displayAction = nullptr;
    _displayFailedAction = nullptr;
}

void AdSDK::OnInterstitialLoaded() { _retryInterstitialAttempt = 0; }

void AdSDK::OnInterstitialLoadFailed() { ScheduleRetry(AdFormat::Interstitial, _retryInterstitialAttempt); }

void AdSDK::OnInterstitialDisplayed(int64_t showId) {
    if (showId == 0 || showId != m_interstitialShowId) return;
    RunOnce(_displayAction);
}

void AdSDK::OnInterstitialDisplayFailed(int64_t showId) {
    // The close callback does not run on this path; EndInterstitialShow drops it, so a caller that
    // must continue either way needs both callbacks.
    if (showId != 0 && showId == m_interstitialShowId) {
        std::function<void()> cb = std::move(_displayFailedAction);
        EndInterstitialShow();
        if (cb) cb();
    }
    LoadInterstitial();
}

void AdSDK::OnInterstitialHidden(int64_t showId) {
    LoadInterstitial();
    if (showId == 0 || showId != m_interstitialShowId) return;
    std::function<void()> cb = std::move(_closeInterstitialCb);
    // Drops the unused display callbacks and frees the slots, so that the close callback can open
    // a new show.
    EndInterstitialShow();
    if (cb) cb();
}

}  // namespace BaseLib
