// The ad-mediation plug-in as AdSDK sees it: start-up, loading and showing of ad units, and the
// events the plug-in raises about them. A platform adapter implements it over the real plug-in;
// StandInAdProvider is the scriptable stand-in of the desktop build and the tests.
//
// Contract for implementations:
// - Every event is raised on the main thread, never from inside the call that caused it.
// - ShowAd takes an id chosen by the caller; every display event of that show (displayed, display
//   failed, clicked, hidden, reward received) carries it back, so the caller can tell a late event
//   of an earlier ad from an event of the current one.
// - Handlers may call back into the provider (a hidden ad is commonly followed by a new load).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace BaseLib {

enum class AdFormat { Rewarded, Interstitial };

// What the plug-in tells about an ad.
struct AdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;  // of one impression, in the mediation account's currency
};

struct AdErrorInfo {
    int32_t Code = 0;
    std::string Message;
};

struct AdReward {
    std::string Label;
    int32_t Amount = 0;
};

// The events of one ad format. Empty slots are not raised.
struct AdUnitEvents {
    std::function<void(const AdInfo& info)> OnAdLoaded;
    std::function<void(const std::string& adUnitId, const AdErrorInfo& error)> OnAdLoadFailed;
    std::function<void(int64_t showId, const AdInfo& info)> OnAdDisplayed;
    std::function<void(int64_t showId, const AdErrorInfo& error, const AdInfo& info)> OnAdDisplayFailed;
    std::function<void(int64_t showId, const AdInfo& info)> OnAdClicked;
    std::function<void(int64_t showId, const AdInfo& info)> OnAdHidden;
    // Rewarded ads only.
    std::function<void(int64_t showId, const AdReward& reward, const AdInfo& info)> OnAdReceivedReward;
};

class IAdProvider {
public:
    virtual ~IAdProvider() = default;

    // The handler of the plug-in's "initialised" event.
    virtual void SetSdkInitializedHandler(std::function<void()> handler) = 0;
    // Starts the plug-in; the initialised event follows once it is ready.
    virtual void InitializeSdk() = 0;
    // The user id the plug-in reports to its networks.
    virtual void SetUserId(const std::string& userId) = 0;

    // Replaces the event handlers of one format.
    virtual void SetEvents(AdFormat format, AdUnitEvents events) = 0;
    // The ad-impression (revenue) event of every format.
    virtual void SetAdRevenuePaidHandler(std::function<void(AdFormat format, const AdInfo& info)> handler) = 0;

    virtual void LoadAd(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsAdReady(AdFormat format, const std::string& adUnitId) const = 0;
    // Shows the loaded ad of the unit (placement may be empty). Without a loaded ad the plug-in
    // answers with the display-failed event.
    virtual void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement, int64_t showId) = 0;
};

}  // namespace BaseLib
