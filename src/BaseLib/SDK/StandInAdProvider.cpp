/*
 * Plays a scripted ad plug-in. A load or show picks its outcome during the call, from the format's
 * queue or else its default, and Later puts the answer on a timer. When the timer fires, the
 * answer raises the events through the slots set at that moment. The ready flag links loads to
 * shows: a successful load answer sets it and ShowAd clears it. RaiseReward, RaiseHidden and
 * RaiseDisplayed bypass script and timer and call the handlers directly.
 */
#include "BaseLib/SDK/StandInAdProvider.h"

#include <utility>

#include "BaseLib/Timer/TimerHeap.h"

namespace BaseLib {

namespace {

template <class F, class... A>
void Raise(const F& slot, A&&... args) {
    F f = slot;  // a handler may replace its own slot while it runs
    if (f) f(std::forward<A>(args)...);
}

}  // namespace

// Pending timers hold `this`, so they are removed first; otherwise a later Tick would run an
// answer on a destroyed provider.
StandInAdProvider::~StandInAdProvider() {
    for (auto& [n, id] : m_pending) TimerHeap::DelTimer(id);
    m_pending.clear();
}

const char* StandInAdProvider::FormatName(AdFormat format) {
    return format == AdFormat::Rewarded ? "Rewarded" : "Interstitial";
}

void StandInAdProvider::SetNextLoad(AdFormat format, LoadOutcome outcome) { Unit(format).nextLoads.push_back(outcome); }
void StandInAdProvider::SetNextShow(AdFormat format, ShowOutcome outcome) { Unit(format).nextShows.push_back(outcome); }
void StandInAdProvider::SetDefaultLoad(AdFormat format, LoadOutcome outcome) { Unit(format).defaultLoad = outcome; }
void StandInAdProvider::SetDefaultShow(AdFormat format, ShowOutcome outcome) { Unit(format).defaultShow = outcome; }

// Each answer gets its own number because the callback must name its m_pending entry, and the
// timer id is known only after AddTimer has returned.
void StandInAdProvider::Later(std::function<void()> answer) {
    const uint64_t n = ++m_nextAnswer;
    const uint32_t id = TimerHeap::AddTimer(m_latencyMs, 0, [this, n, answer = std::move(answer)] {
        // Erased before the answer runs, so a handler reading PendingAnswers() does not count the
        // answer it is in.
        m_pending.erase(n);
        answer();
    });
    if (id != 0) m_pending[n] = id;
}

AdInfo StandInAdProvider::InfoOf(AdFormat, const std::string& unitId, const std::string& placement) const {
    AdInfo info;
    info.AdUnitIdentifier = unitId;
    info.NetworkName = "StandIn";
    info.Placement = placement;
    info.Revenue = 0;
    return info;
}

void StandInAdProvider::SetSdkInitializedHandler(std::function<void()> handler) {
    m_calls.emplace_back("SetSdkInitializedHandler");
    m_onInitialized = std::move(handler);
}

void StandInAdProvider::InitializeSdk() {
    m_calls.emplace_back("InitializeSdk");
    if (!m_answersInit) return;
    Later([this] {
        m_sdkInitialized = true;
        Raise(m_onInitialized);
    });
}

void StandInAdProvider::SetUserId(const std::string& userId) {
    m_calls.emplace_back("SetUserId");
    m_userId = userId;
}

void StandInAdProvider::SetEvents(AdFormat format, AdUnitEvents events) {
    m_calls.emplace_back(std::string("SetEvents ") + FormatName(format));
    Unit(format).events = std::move(events);
}

void StandInAdProvider::SetAdRevenuePaidHandler(std::function<void(AdFormat, const AdInfo&)> handler) {
    m_calls.emplace_back("SetAdRevenuePaidHandler");
    m_onRevenue = std::move(handler);
}

void StandInAdProvider::LoadAd(AdFormat format, const std::string& adUnitId) {
    m_calls.emplace_back(std::string("LoadAd ") + FormatName(format));
    UnitState& u = Unit(format);
    ++u.loads;
    u.lastUnitId = adUnitId;
    // A queued outcome wins over the default and is used up by one call: with Fail queued and
    // Succeed as default, the first load fails and the second succeeds.
    LoadOutcome outcome = u.defaultLoad;
    if (!u.nextLoads.empty()) {
        outcome = u.nextLoads.front();
        u.nextLoads.pop_front();
    }
    if (outcome == LoadOutcome::NeverAnswer) return;
    Later([this, format, adUnitId, outcome] {
        UnitState& unit = Unit(format);
        if (outcome == LoadOutcome::Succeed) {
            // Set before the event is raised, so an OnAdLoaded handler can show the ad at once.
            unit.ready = true;
            unit.readyUnitId = adUnitId;
            Raise(unit.events.OnAdLoaded, InfoOf(format, adUnitId, std::string()));
        } else {
            // The ready flag is left alone: an ad loaded earlier can still be shown after a failed
            // load.
            Raise(unit.events.OnAdLoadFailed, adUnitId, AdErrorInfo{-1, "no fill"});
        }
    });
}

bool StandInAdProvider::IsAdReady(AdFormat format, const std::string& adUnitId) const {
    const UnitState& u = Unit(format);
    return u.ready && u.readyUnitId == adUnitId;
}

void StandInAdProvider::ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement,
                               int64_t showId) {
    m_calls.emplace_back(std::string("ShowAd ") + FormatName(format));
    UnitState& u = Unit(format);
    ++u.shows;
    u.lastShowId = showId;
    u.lastUnitId = adUnitId;
    u.lastPlacement = placement;
    ShowOutcome outcome = u.defaultShow;
    if (!u.nextShows.empty()) {
        outcome = u.nextShows.front();
        u.nextShows.pop_front();
    }
    // Checked after the queue was popped, so a show without an ad also uses up its scripted
    // outcome, and even NeverAnswer becomes an answered failure.
    if (!IsAdReady(format, adUnitId)) outcome = ShowOutcome::DisplayFail;  // nothing loaded to show
    // Cleared during the call, not with the answer: a second ShowAd fails unless another load has
    // succeeded in between.
    u.ready = false;                                                       // the loaded ad is used up
    if (outcome == ShowOutcome::NeverAnswer) return;
    Later(
        [this, format, adUnitId, placement, showId, outcome] { Answer(format, adUnitId, placement, showId, outcome); });
}

// For a rewarded show with id 7, Reward raises displayed, revenue, reward, hidden.
// RewardAfterClose puts the reward last, still with id 7, when the hidden handler may already have
// asked for the next ad.
void StandInAdProvider::Answer(AdFormat format, const std::string& unitId, const std::string& placement, int64_t showId,
                               ShowOutcome outcome) {
    const AdInfo info = InfoOf(format, unitId, placement);
    const bool rewarded = format == AdFormat::Rewarded;
    switch (outcome) {
        case ShowOutcome::Reward:
            EmitDisplayed(format, showId, info);
            if (rewarded) EmitReward(showId, info);
            EmitHidden(format, showId, info);
            break;
        case ShowOutcome::RewardAfterClose:
            EmitDisplayed(format, showId, info);
            EmitHidden(format, showId, info);
            if (rewarded) EmitReward(showId, info);
            break;
        case ShowOutcome::CloseWithoutReward:
            EmitDisplayed(format, showId, info);
            EmitHidden(format, showId, info);
            break;
        case ShowOutcome::DisplayFail:
            Raise(Unit(format).events.OnAdDisplayFailed, showId, AdErrorInfo{-1, "ad not ready"}, info);
            break;
        case ShowOutcome::NeverAnswer:
            break;
    }
}

void StandInAdProvider::EmitDisplayed(AdFormat format, int64_t showId, const AdInfo& info) {
    Raise(Unit(format).events.OnAdDisplayed, showId, info);
    Raise(m_onRevenue, format, info);
}

void StandInAdProvider::EmitHidden(AdFormat format, int64_t showId, const AdInfo& info) {
    Raise(Unit(format).events.OnAdHidden, showId, info);
}

void StandInAdProvider::EmitReward(int64_t showId, const AdInfo& info) {
    Raise(Unit(AdFormat::Rewarded).events.OnAdReceivedReward, showId, AdReward{"reward", 1}, info);
}

// The ad info comes from the latest rewarded ShowAd, whatever id is passed: after shows 1 and 2,
// RaiseReward(1) carries id 1 with the unit and placement of show 2.
void StandInAdProvider::RaiseReward(int64_t showId) {
    const UnitState& u = Unit(AdFormat::Rewarded);
    EmitReward(showId, InfoOf(AdFormat::Rewarded, u.lastUnitId, u.lastPlacement));
}

void StandInAdProvider::RaiseHidden(AdFormat format, int64_t showId) {
    const UnitState& u = Unit(format);
    EmitHidden(format, showId, InfoOf(format, u.lastUnitId, u.lastPlacement));
}

// Goes through EmitDisplayed, so the revenue handler is called again as well.
void StandInAdProvider::RaiseDisplayed(AdFormat format, int64_t showId) {
    const UnitState& u = Unit(format);
    EmitDisplayed(format, showId, InfoOf(format, u.lastUnitId, u.lastPlacement));
}

}  // namespace BaseLib
