// The 1-second countdown of the daily dialogs: one repeating timer (added with no start delay, so
// its first tick comes on the next timer tick), restarted rather than doubled, and the seconds to
// the next server day or server week the countdown texts show.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

namespace Hotfix {

class DailyCountdown {
public:
    DailyCountdown() = default;
    ~DailyCountdown() { Stop(); }
    DailyCountdown(const DailyCountdown&) = delete;
    DailyCountdown& operator=(const DailyCountdown&) = delete;

    // Stops a running countdown, then ticks `tick` every second.
    void Start(std::function<void()> tick);
    void Stop();
    uint32_t Key() const { return _timerKey; }

    // From a server time (ms, already in UTC+8): the seconds to the next server day.
    static int32_t SecondsToNextDay(int64_t serverTimeMs);
    // ... and to the start of the next Monday, for the server day `serverDay`.
    static int32_t SecondsToNextWeek(int64_t serverTimeMs, int32_t serverDay);

private:
    uint32_t _timerKey = 0;
};

}  // namespace Hotfix
