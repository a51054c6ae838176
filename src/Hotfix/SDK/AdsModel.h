// Rewarded advertisements: every offer of the game that pays for watching one goes through
// ShowRewardAds. A request reports the click ("RV_click"), covers the screen with the
// advertisement-wait window (window 8, not in a browser host), asks the advertisement wrapper
// (BaseLib::AdSDK) for the advertisement, and when the player has earned the reward counts it for
// the battle, the player record and the advertisement task before it calls the caller's reward
// action. The caller names the purpose (the placement) and may add a parameter; both go into the
// analytics events.
//
// What callers rely on:
// - A request ends once: with its reward action (the advertisement was watched to its reward), or
//   with its failure action (the wrapper reported a failure, or the wait window gave up after its
//   wait). Whatever comes for a request that has ended - a reward the wrapper reports after the wait
//   window gave up - grants nothing and changes nothing.
// - Requests that overlap each keep their own actions: when the wait window gives up, every request
//   still waiting ends with its own failure action, oldest first. The wait window is closed by a
//   request's end only when no other request still waits for it.
// - A failed or missing advertisement never grants the reward. With the wrapper of this build the
//   wait window's time-out is the only failure path (the wrapper shows nothing when no
//   advertisement is loaded and reports no failures).
// - The host bypass (a success 0.1 s after the request, without an advertisement) exists for
//   development runs only: it is a setting that is off by default and that release builds
//   (LB_RELEASE_BUILD) refuse to switch on; no host, browser or editor, turns it on by itself.
//
// Actions run on the main thread, never inside ShowRewardAds; an action may start a new request.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "HotfixFramework/Model/Singleton.h"

namespace Hotfix {

class AdsModel : public Singleton<AdsModel> {
public:
    static constexpr uint32_t kAdsWaitWindow = 8;
    static constexpr uint32_t kBypassDelayMs = 100;

    ~AdsModel();

    void ShowRewardAds(const std::string& placement, std::function<void()> successCb, std::function<void()> failCb);
    void ShowRewardAds(const std::string& placement, const std::string& param, std::function<void()> successCb,
                       std::function<void()> failCb);
    // The common end of a successful request: "RV_success" (when a placement is given), one step of
    // the advertisement task, the wait window closed (unless another request waits), then the
    // caller's action.
    static void OnAdsSuccess(const std::string& placement, const std::function<void()>& successCb,
                             const std::string& param);

    // The development bypass (see above). False, and left off, when refused.
    static bool SetHostBypass(bool enabled);
    static bool HostBypass() { return s_hostBypass; }

    // Requests that have not ended yet.
    size_t WaitingCount() const { return m_waiting.size(); }

private:
    friend Singleton<AdsModel>;
    AdsModel() = default;

    struct Request {
        uint64_t id = 0;
        std::string placement;
        std::string param;
        std::function<void()> successCb;
        std::function<void()> failCb;
    };

    // Takes the request out of the waiting list; false when it has ended already.
    bool Take(uint64_t id, Request& out);
    void OnRewarded(uint64_t id);
    void OnBypassed(uint64_t id);
    void OnFailed(uint64_t id);
    void OnWaitGaveUp();
    void CloseWaitWindowWhenIdle() const;

    std::vector<Request> m_waiting;  // oldest first
    uint64_t m_nextId = 0;
    std::vector<uint32_t> m_bypassTimers;
    static inline bool s_hostBypass = false;
};

}  // namespace Hotfix
