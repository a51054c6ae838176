/*
 * Keeps no state of its own: callers pass in the stored day and counters, reading leaves them
 * untouched, and counting rewrites them in place.
 */
#include "Hotfix/Data/Common/DailyAdCounter.h"

#include "Hotfix/Utils/DateHelper.h"

namespace Hotfix {

int32_t DailyAdCounter::LimitAt(const std::optional<std::vector<int32_t>>& limits, int32_t idx) {
    if (!limits || idx < 0 || static_cast<size_t>(idx) >= limits->size()) return 0;
    return (*limits)[static_cast<size_t>(idx)];
}

int32_t DailyAdCounter::Remaining(int32_t perDay, int32_t day, int32_t times) {
    // The result is not clamped: with perDay 5 and 6 counted today it is -1, so "none left" means
    // zero or below.
    return day == DateHelper::ServerDay() ? perDay - times : perDay;
}

void DailyAdCounter::Count(int32_t& day, int32_t& times) {
    const int32_t today = DateHelper::ServerDay();
    if (day == today) {
        ++times;
    } else {
        day = today;
        times = 1;
    }
}

int32_t DailyAdCounter::Remaining(int32_t perDay, int32_t day, const std::vector<int32_t>& counted, int32_t idx) {
    if (day != DateHelper::ServerDay() || idx < 0 || static_cast<size_t>(idx) >= counted.size()) return perDay;
    return perDay - counted[static_cast<size_t>(idx)];
}

bool DailyAdCounter::Count(int32_t& day, std::vector<int32_t>& counted, size_t qualities, int32_t idx) {
    const int32_t today = DateHelper::ServerDay();
    if (day != today) {
        day = today;
        counted.assign(qualities, 0);
    }
    // The day has already rolled by here, so an index out of bounds on a new day returns false yet
    // leaves the list zeroed for today.
    if (idx < 0 || static_cast<size_t>(idx) >= qualities) return false;
    if (counted.size() < qualities) counted.resize(qualities, 0);
    ++counted[static_cast<size_t>(idx)];
    return true;
}

}  // namespace Hotfix
