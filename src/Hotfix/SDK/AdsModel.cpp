/*
 * Tracks every rewarded-ad request as an entry in m_waiting under a rising id and lets exactly one
 * outcome claim it. ShowRewardAds stores the entry, then starts either the bypass timer or the
 * wrapper, whose callbacks bring back only the id. Take removes the entry for that id, so
 * whichever result comes first wins and later ones find nothing. The wait window gives up for the
 * whole list at once. Counts and analytics go through the installed AdsServices slots.
 */
#include "Hotfix/SDK/AdsModel.h"

#include <algorithm>
#include <utility>

#include "BaseLib/SDK/AdSDK.h"
#include "BaseLib/SDK/DeviceUtil.h"
#include "BaseLib/Timer/TimerHeap.h"
#include "BaseLib/Utils/Logger.h"
#include "Hotfix/SDK/AdsServices.h"
#include "Hotfix/SDK/IAdsWaitWindow.h"
#include "HotfixFramework/UIWindows/WindowManager.h"

namespace Hotfix {

namespace {

using BaseLib::Logger;

#if defined(LB_RELEASE_BUILD)
constexpr bool kBypassAllowed = false;
#else
constexpr bool kBypassAllowed = true;
#endif

void Missing(const char* what) {
    Logger::LogError(std::string("AdsModel => ") + what + " is not installed; skipped");
}

// Each request outcome passes through here with the placement and parameter stored at the click,
// so events of overlapping requests are not mixed up.
void Track(const char* name, const std::string& placement, const std::string& param) {
    if (const auto& track = AdsServices::Installed().Track) {
        track(name, placement, param);
        return;
    }
    Missing("the analytics report");
}

// The battle's and the player record's count of one watched advertisement.
void CountWatched() {
    const AdsServices& services = AdsServices::Installed();
    if (services.AddBattleAdsTimes) services.AddBattleAdsTimes();
    if (services.AddUserAdsNum)
        services.AddUserAdsNum();
    else
        Missing("the player record's advertisement count");
}

}  // namespace

// The timer callbacks hold this object's address, so timers still pending must be deleted with it.
// The wrapper's callbacks hold only an id and look up Instance().
AdsModel::~AdsModel() {
    for (uint32_t id : m_bypassTimers) BaseLib::TimerHeap::DelTimer(id);
}

// Switching off is accepted in every build. The flag is read when a request starts, so a change
// does not affect requests already waiting.
bool AdsModel::SetHostBypass(bool enabled) {
    if (enabled && !kBypassAllowed) {
        Logger::LogError("AdsModel.SetHostBypass() => refused: a release build grants no reward without an advertisement");
        s_hostBypass = false;
        return false;
    }
    s_hostBypass = enabled;
    return true;
}

void AdsModel::ShowRewardAds(const std::string& placement, std::function<void()> successCb,
                             std::function<void()> failCb) {
    ShowRewardAds(placement, std::string(), std::move(successCb), std::move(failCb));
}

void AdsModel::ShowRewardAds(const std::string& placement, const std::string& param, std::function<void()> successCb,
                             std::function<void()> failCb) {
    Track("RV_click", placement, param);
    const uint64_t id = ++m_nextId;
    // Stored before the window and the wrapper are involved, so that any result finds its entry
    // through Take.
    m_waiting.push_back({id, placement, param, std::move(successCb), std::move(failCb)});

    WindowManager& windows = WindowManager::Instance();
    if (!BaseLib::DeviceUtil::IsInH5Game()) engine::Fire(windows.OpenWindow(kAdsWaitWindow, {}));
    // The window holds one failure action; it ends every request still waiting, each with its own.
    if (auto* wait = windows.GetWindow<IAdsWaitWindow>(kAdsWaitWindow))
        wait->SetFailCallBack([] { Instance().OnWaitGaveUp(); });
    else
        Logger::LogError("AdsModel => the advertisement-wait window is not built: a request whose advertisement "
                         "does not come never ends");

    // With the bypass on, the wrapper is not asked; the timer alone delivers the success.
    if (s_hostBypass) {
        // The callback needs its own timer id to strike it off m_bypassTimers, but the id is known
        // only once AddTimer returns. The shared cell is filled then and read when the timer
        // fires.
        auto holder = std::make_shared<uint32_t>(0);
        *holder = BaseLib::TimerHeap::AddTimer(kBypassDelayMs, 0, [this, id, holder] {
            std::erase(m_bypassTimers, *holder);
            OnBypassed(id);
        });
        // An id of 0 is taken as no timer and is not remembered.
        if (*holder != 0) m_bypassTimers.push_back(*holder);
        return;
    }
    BaseLib::AdSDK::Instance().ShowRewardAds([id] { Instance().OnRewarded(id); },
                                             [id](const std::string&) { Instance().OnFailed(id); });
}

bool AdsModel::Take(uint64_t id, Request& out) {
    auto it = std::find_if(m_waiting.begin(), m_waiting.end(), [id](const Request& r) { return r.id == id; });
    if (it == m_waiting.end()) return false;
    // Moved out before the erase, so the caller owns the actions and may run them while m_waiting
    // changes, for instance when an action starts a new request.
    out = std::move(*it);
    m_waiting.erase(it);
    return true;
}

void AdsModel::OnRewarded(uint64_t id) {
    Request request;
    if (!Take(id, request)) {
        // Its wait window gave up: the player was told it failed, and the window may be another's now.
        Logger::LogWarning("AdsModel => a reward for a request that has ended is ignored");
        return;
    }
    CountWatched();
    OnAdsSuccess(request.placement, request.successCb, request.param);
}

void AdsModel::OnBypassed(uint64_t id) {
    Request request;
    if (!Take(id, request)) return;
    OnAdsSuccess(request.placement, request.successCb, request.param);
    CountWatched();
}

void AdsModel::OnFailed(uint64_t id) {
    Request request;
    if (!Take(id, request)) return;
    // Take has already removed this request, so the check counts the others only: with two
    // waiting, the first failure leaves one and the window stays, the second leaves none and
    // closes it.
    CloseWaitWindowWhenIdle();
    if (request.failCb) request.failCb();
    Track("RV_fail", request.placement, request.param);
}

void AdsModel::OnWaitGaveUp() {
    // The window closes itself; every request still waiting has failed with it.
    std::vector<Request> ended = std::move(m_waiting);
    // A moved-from vector has no guaranteed content; clearing makes it surely empty before the
    // actions run. A request started by an action lands in this fresh list and is not ended by the
    // loop below.
    m_waiting.clear();
    for (Request& request : ended)
        if (request.failCb) request.failCb();
}

void AdsModel::CloseWaitWindowWhenIdle() const {
    if (m_waiting.empty()) WindowManager::Instance().CloseWindow(kAdsWaitWindow);
}

// Expects the request to be out of m_waiting already; otherwise the idle check would still count
// it and leave the window open.
void AdsModel::OnAdsSuccess(const std::string& placement, const std::function<void()>& successCb,
                            const std::string& param) {
    if (!placement.empty()) Track("RV_success", placement, param);
    if (const auto& task = AdsServices::Installed().CompleteAdsTask)
        task();
    else
        Missing("the advertisement task");
    Instance().CloseWaitWindowWhenIdle();
    if (successCb) successCb();
}

}  // namespace Hotfix
