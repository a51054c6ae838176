// The ad-mediation plug-in of the desktop build and the tests: no network, no ads, but every event
// of the real plug-in can be produced on demand, so each path of the callers can be driven.
//
// Tell it what the next load or show of a format does (SetNextLoad / SetNextShow queue one outcome
// per coming call; SetDefaultLoad / SetDefaultShow apply when the queue is empty). It answers every
// call through the TimerHeap, `latency` ms later (0: at the next Tick that advances the clock), so its
// events arrive on the main thread and never inside the call that caused them, as with the real
// plug-in. The answers of one show come in one go, in the order the outcome names.
//
// Defaults: loads succeed, rewarded shows reward, interstitial shows close normally.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "BaseLib/SDK/IAdProvider.h"

namespace BaseLib {

class StandInAdProvider final : public IAdProvider {
public:
    enum class LoadOutcome {
        Succeed,      // loaded
        Fail,         // load failed
        NeverAnswer,  // nothing comes back
    };
    enum class ShowOutcome {
        Reward,              // displayed, reward received, hidden (interstitial: displayed, hidden)
        RewardAfterClose,    // displayed, hidden, reward received (interstitial: as Reward)
        CloseWithoutReward,  // displayed, hidden
        DisplayFail,         // display failed
        NeverAnswer,         // nothing comes back
    };

    StandInAdProvider() = default;
    ~StandInAdProvider() override;
    StandInAdProvider(const StandInAdProvider&) = delete;
    StandInAdProvider& operator=(const StandInAdProvider&) = delete;

    // ---- script
    void SetNextLoad(AdFormat format, LoadOutcome outcome);
    void SetNextShow(AdFormat format, ShowOutcome outcome);
    void SetDefaultLoad(AdFormat format, LoadOutcome outcome);
    void SetDefaultShow(AdFormat format, ShowOutcome outcome);
    void SetLatencyMs(uint32_t latencyMs) { m_latencyMs = latencyMs; }
    // Whether InitializeSdk is ever answered (true by default).
    void SetAnswersInitialize(bool answers) { m_answersInit = answers; }

    // ---- raise an event now, out of turn (late or repeated events of the real plug-in)
    void RaiseReward(int64_t showId);
    void RaiseHidden(AdFormat format, int64_t showId);
    void RaiseDisplayed(AdFormat format, int64_t showId);

    // ---- what the caller asked for. Calls() names the calls in order ("InitializeSdk", "SetUserId",
    // "SetEvents Rewarded", "SetAdRevenuePaidHandler", "LoadAd Rewarded", "ShowAd Interstitial", ...);
    // identifiers are kept apart.
    const std::vector<std::string>& Calls() const { return m_calls; }
    int32_t LoadCount(AdFormat format) const { return Unit(format).loads; }
    int32_t ShowCount(AdFormat format) const { return Unit(format).shows; }
    int64_t LastShowId(AdFormat format) const { return Unit(format).lastShowId; }
    const std::string& LastAdUnitId(AdFormat format) const { return Unit(format).lastUnitId; }
    const std::string& LastPlacement(AdFormat format) const { return Unit(format).lastPlacement; }
    const std::string& UserId() const { return m_userId; }
    bool IsSdkInitialized() const { return m_sdkInitialized; }
    // Answers still to come.
    size_t PendingAnswers() const { return m_pending.size(); }

    static const char* FormatName(AdFormat format);

    // ---- IAdProvider
    void SetSdkInitializedHandler(std::function<void()> handler) override;
    void InitializeSdk() override;
    void SetUserId(const std::string& userId) override;
    void SetEvents(AdFormat format, AdUnitEvents events) override;
    void SetAdRevenuePaidHandler(std::function<void(AdFormat, const AdInfo&)> handler) override;
    void LoadAd(AdFormat format, const std::string& adUnitId) override;
    bool IsAdReady(AdFormat format, const std::string& adUnitId) const override;
    void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement, int64_t showId) override;

private:
    struct UnitState {
        AdUnitEvents events;
        std::deque<LoadOutcome> nextLoads;
        std::deque<ShowOutcome> nextShows;
        LoadOutcome defaultLoad = LoadOutcome::Succeed;
        ShowOutcome defaultShow = ShowOutcome::Reward;
        bool ready = false;
        std::string readyUnitId;
        int32_t loads = 0;
        int32_t shows = 0;
        int64_t lastShowId = 0;
        std::string lastUnitId;
        std::string lastPlacement;
    };

    UnitState& Unit(AdFormat format) { return m_units[static_cast<size_t>(format)]; }
    const UnitState& Unit(AdFormat format) const { return m_units[static_cast<size_t>(format)]; }
    AdInfo InfoOf(AdFormat format, const std::string& unitId, const std::string& placement) const;
    void Later(std::function<void()> answer);
    void Answer(AdFormat format, const std::string& unitId, const std::string& placement, int64_t showId,
                ShowOutcome outcome);
    void EmitDisplayed(AdFormat format, int64_t showId, const AdInfo& info);
    void EmitHidden(AdFormat format, int64_t showId, const AdInfo& info);
    void EmitReward(int64_t showId, const AdInfo& info);

    std::array<UnitState, 2> m_units{};
    std::function<void()> m_onInitialized;
    std::function<void(AdFormat, const AdInfo&)> m_onRevenue;
    std::vector<std::string> m_calls;
    std::string m_userId;
    uint32_t m_latencyMs = 0;
    bool m_answersInit = true;
    bool m_sdkInitialized = false;
    uint64_t m_nextAnswer = 0;
    std::map<uint64_t, uint32_t> m_pending;  // answer number -> timer id
};

}  // namespace BaseLib
