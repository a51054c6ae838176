// The advertising wrapper: one rewarded and one interstitial ad unit over the ad-mediation plug-in
// (IAdProvider), and the install-attribution SDK (IAttributionProvider) started once the plug-in is
// ready.
//
// Init subscribes to the plug-in's initialised event, takes both unit identifiers from the settings
// and starts the plug-in. When the plug-in is ready: the rewarded events are subscribed and a
// rewarded ad is loaded; then the interstitial events and an interstitial; then the attribution SDK
// is created with its key, set to the Google Play store, connected, fed the plug-in's ad-impression
// (revenue) events, and its installation id becomes the plug-in's user id.
//
// One ad of each kind is kept loaded: a hidden ad or a failed display loads the next one, and a failed
// load is retried after 2^min(6, n) seconds (n: consecutive failures of that kind; 2, 4, ..., 64, 64)
// on the TimerHeap, whose clock follows the game's frame time. A successful load resets n to 0.
//
// Callbacks of a show belong to that show only. Each call that really shows an ad opens a new show
// (an id passed to the plug-in and echoed by its events); the show's callbacks run at most once each
// and are dropped once they ran or once the show ended, and a newer show replaces an older one whose
// events are then ignored. So a late or repeated reward grants nothing, a show that never happened
// (no ad ready) takes nobody's reward, and a reward reaches only the caller whose ad it was. A reward
// that the plug-in reports after the rewarded ad was hidden still counts, until the next show starts.
//
// The unit identifiers and the attribution key are settings, never logged. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseLib/Module/SingleInstance.h"
#include "BaseLib/SDK/IAdProvider.h"
#include "BaseLib/SDK/IAttributionProvider.h"

namespace BaseLib {

class AdSDK : public SingleInstance<AdSDK> {
public:
    struct Settings {
        std::string RewardUnitIdentifier;        // 16 lower-case hexadecimal characters
        std::string InterstitialUnitIdentifier;  // 16 lower-case hexadecimal characters
        std::string AttributionKey;              // 32 upper-case letters and digits
    };
    // The settings Init uses. Build settings by default (LB_AD_REWARDED_UNIT_ID,
    // LB_AD_INTERSTITIAL_UNIT_ID, LB_ATTRIBUTION_SDK_KEY).
    static const Settings& GetSettings();
    // Refused (false, logged without the values, nothing changed) unless every value has its form.
    static bool SetSettings(const Settings& settings);
    static void ResetSettings();  // back to the build settings (tests)

    using AttributionFactory = std::function<std::unique_ptr<IAttributionProvider>(const std::string& key)>;

    // The plug-in to use; set before Init (the stand-in is used when none is set).
    void SetAdProvider(std::unique_ptr<IAdProvider> provider);
    IAdProvider* AdProvider() const { return m_provider.get(); }
    // How the attribution SDK is made; StandInAttributionProvider when none is set.
    void SetAttributionFactory(AttributionFactory factory);
    // The attribution SDK, once the plug-in is ready.
    IAttributionProvider* Attribution() const { return _attribution.get(); }

    // Starts the plug-in (once; a second call is refused). Returns at once.
    void Init();
    bool IsInitialized() const { return m_initStarted; }

    // A rewarded ad under the placement "test": `successCb` runs when the player earns the reward.
    // `failCb` is accepted for the callers' sake and never called here: the caller's waiting screen
    // covers an ad that does not come.
    void ShowRewardAds(std::function<void()> successCb, std::function<void(const std::string&)> failCb);
    // Shows the loaded rewarded ad (no placement goes to the plug-in) with these callbacks: `success`
    // on the reward, `displayAction` when it is displayed, `displayFailedAction` when it could not
    // be (after the next ad was asked for). Without a loaded ad nothing happens and no callback ever
    // runs.
    void ShowRewards(const std::string& placement, std::function<void()> success, std::function<void()> displayAction,
                     std::function<void()> displayFailedAction);
    // Shows the interstitial under `placement`, without a readiness check: `closeAction` after it was
    // hidden (and the next one asked for), `disPlayAction` when displayed, `displayFailAction` when it
    // could not be (before the next one is asked for).
    void ShowInterstitial(const std::string& placement, std::function<void()> closeAction,
                          std::function<void()> disPlayAction, std::function<void()> displayFailAction);

    bool IsRewardedAdReady() const;
    bool IsInterstitialReady() const;
    void LoadRewardedAd();
    void LoadInterstitial();

    int32_t RetryRewardAttempt() const { return _retryRewardAttempt; }
    int32_t RetryInterstitialAttempt() const { return _retryInterstitialAttempt; }
    // The wait before the retry after `attempt` consecutive failed loads, in milliseconds.
    static uint32_t RetryDelayMs(int32_t attempt);

    ~AdSDK();

private:
    friend class SingleInstance<AdSDK>;
    AdSDK() = default;

    void OnSdkInitialized();
    void SubscribeRewarded();
    void SubscribeInterstitial();
    void StartAttribution();
    void ScheduleRetry(AdFormat format, int32_t& attempt);

    void OnRewardedLoaded();
    void OnRewardedLoadFailed();
    void OnRewardedDisplayed(int64_t showId);
    void OnRewardedDisplayFailed(int64_t showId);
    void OnRewardedHidden(int64_t showId);
    void OnRewardedReward(int64_t showId);
    void EndRewardShow();

    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed();
    void OnInterstitialDisplayed(int64_t showId);
    void OnInterstitialDisplayFailed(int64_t showId);
    void OnInterstitialHidden(int64_t showId);
    void EndInterstitialShow();

    std::unique_ptr<IAdProvider> m_provider;
    AttributionFactory m_attributionFactory;
    std::unique_ptr<IAttributionProvider> _attribution;
    bool m_initStarted = false;
    bool m_sdkReady = false;

    std::string _rewardUnitIdentifier;
    std::string _interstitialUnitIdentifier;
    int32_t _retryRewardAttempt = 0;
    int32_t _retryInterstitialAttempt = 0;
    std::vector<uint32_t> m_retryTimers;  // pending retry waits (dropped with the wrapper)

    int64_t m_nextShowId = 0;
    // The current rewarded show (0: none) and its callbacks.
    int64_t m_rewardShowId = 0;
    bool m_rewardHidden = false;
    std::function<void()> _successRewardCb;
    std::function<void()> _rewardDisplayAction;
    std::function<void()> _rewardDisplayFailedAction;
    // The current interstitial show (0: none) and its callbacks.
    int64_t m_interstitialShowId = 0;
    std::function<void()> _closeInterstitialCb;
    std::function<void()> _displayAction;
    std::function<void()> _displayFailedAction;
};

}  // namespace BaseLib
