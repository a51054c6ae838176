/*
 * Runs a one-second tick on the shared timer heap and computes the seconds left until the next
 * server day or week.
 */
#include "Hotfix/UI/Home/Main/DailyCountdown.h"

#include "BaseLib/Timer/TimerHeap.h"

namespace Hotfix {

namespace {

constexpr int64_t kDayMs = 86400000;
constexpr int64_t kDaySec = 86400;

}  // namespace

void DailyCountdown::Start(std::function<void()> tick) {
    // Ends a running tick first, so one object never holds two timers.
    Stop();
    _timerKey = BaseLib::TimerHeap::AddTimer(0, 1000, std::move(tick));
}

void DailyCountdown::Stop() {
    if (_timerKey == 0) return;
    BaseLib::TimerHeap::DelTimer(_timerKey);
    _timerKey = 0;
}

// Ranges from 86400 at midnight down to 1.
int32_t DailyCountdown::SecondsToNextDay(int64_t serverTimeMs) {
    return static_cast<int32_t>((serverTimeMs / kDayMs + 1) * kDaySec - serverTimeMs / 1000);
}

int32_t DailyCountdown::SecondsToNextWeek(int64_t serverTimeMs, int32_t serverDay) {
    // Day 0 was a Thursday: (d + 3) mod 7 counts the days since Monday.
    int32_t sinceMonday = (serverDay + 3) % 7;
    // In C++ a negative day leaves a negative remainder: day -4 gives -1, corrected to 6, a
    // Sunday.
    if (sinceMonday < 0) sinceMonday += 7;
    return SecondsToNextDay(serverTimeMs) + static_cast<int32_t>(kDaySec) * (6 - sinceMonday);
}

}  // namespace Hotfix
