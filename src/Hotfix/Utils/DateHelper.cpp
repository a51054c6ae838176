/*
 * Answers calendar questions about millisecond timestamps in two separate ways. The local
 * functions compare date fields or wall-clock times that TimeUtil derives from the device's zone,
 * while the server functions are plain floor divisions of an already shifted time. ServerDay asks
 * a replaceable source kept in a function-local static, and falls back to the device clock while
 * that source is empty.
 */
#include "Hotfix/Utils/DateHelper.h"

#include <chrono>

#include "BaseLib/Utils/Logger.h"
#include "BaseLib/Utils/TimeUtil.h"

namespace Hotfix {

namespace {

namespace ch = std::chrono;

std::function<int32_t()>& ServerDaySource() {
    static std::function<int32_t()> source;
    return source;
}

// Rounds towards minus infinity, where C++ division truncates towards zero: -1 ms belongs to day
// -1, not day 0. The divisor must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0)) --q;
    return q;
}

// The local wall-clock time as if it were UTC: differences of these follow the local clock.
int64_t LocalWallClockMs(int64_t timestamp) {
    BaseLib::TimeUtil::DateTime local = BaseLib::TimeUtil::TimestampToLocal(timestamp);
    local.kind = BaseLib::TimeUtil::DateTimeKind::Utc;
    return BaseLib::TimeUtil::ToTimestamp(local);
}

ch::sys_days Days(int32_t year, int32_t month, int32_t day) {
    return ch::sys_days(ch::year(year) / ch::month(static_cast<unsigned>(month)) / ch::day(static_cast<unsigned>(day)));
}

}  // namespace

bool DateHelper::AreInSameDay(int64_t timestamp1, int64_t timestamp2) {
    const auto a = BaseLib::TimeUtil::TimestampToLocal(timestamp1);
    const auto b = BaseLib::TimeUtil::TimestampToLocal(timestamp2);
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

bool DateHelper::AreInSameWeek(int64_t timestamp1, int64_t timestamp2) {
    const auto a = BaseLib::TimeUtil::TimestampToLocal(timestamp1);
    const auto b = BaseLib::TimeUtil::TimestampToLocal(timestamp2);
    return a.year == b.year && WeekOfYear(a.year, a.month, a.day) == WeekOfYear(b.year, b.month, b.day);
}

int32_t DateHelper::WeekOfYear(int32_t year, int32_t month, int32_t day) {
    constexpr int kFirstDayOfWeek = 1;  // Monday
    constexpr int kFullDays = 4;        // the first week holds at least four days of the year
    const ch::sys_days date = Days(year, month, day);
    const int dayOfYear = static_cast<int>((date - Days(year, 1, 1)).count());  // 0 for 1 January
    const int dayOfWeek = static_cast<int>(ch::weekday(date).c_encoding());    // Sunday 0
    const int dayForJan1 = dayOfWeek - dayOfYear % 7;
    // Days from 1 January to the first Monday; the added 14 keeps the operand of % positive.
    int offset = (kFirstDayOfWeek - dayForJan1 + 14) % 7;
    // With four or more days before that Monday, week 1 already began in the old year, so the
    // offset turns negative.
    if (offset != 0 && offset >= kFullDays) offset -= 7;
    const int d = dayOfYear - offset;
    if (d >= 0) return d / 7 + 1;
    // Before the first week: the last week of the year before.
    return WeekOfYear(year - 1, 12, 31);
}

double DateHelper::CalculateMinutesDifference(int64_t timestamp1, int64_t timestamp2) {
    return static_cast<double>(LocalWallClockMs(timestamp2) - LocalWallClockMs(timestamp1)) / 60000.0;
}

double DateHelper::CalculateHoursDifference(int64_t timestamp1, int64_t timestamp2) {
    return static_cast<double>(LocalWallClockMs(timestamp2) - LocalWallClockMs(timestamp1)) / 3600000.0;
}

int32_t DateHelper::ServerDay() {
    const std::function<int32_t()>& source = ServerDaySource();
    if (source) return source();
    static bool warned = false;
    if (!warned) {
        warned = true;
        BaseLib::Logger::LogWarning("DateHelper.ServerDay() => no server clock installed, the device clock stands in");
    }
    return ServerDayOf(BaseLib::TimeUtil::Now() + kZoneOffsetMs);
}

void DateHelper::SetServerDaySource(std::function<int32_t()> source) { ServerDaySource() = std::move(source); }

int32_t DateHelper::ServerDayOf(int64_t serverTimeMs) { return static_cast<int32_t>(FloorDiv(serverTimeMs, kDayMs)); }

int32_t DateHelper::SecondsToNextServerDay(int64_t serverTimeMs) {
    // Both divisions floor, which keeps intoDay within 0 to 86,399 even before 1970: at -1 ms it
    // is -1 + 86,400, leaving 1 second.
    const int64_t intoDay = FloorDiv(serverTimeMs, 1000) - FloorDiv(serverTimeMs, kDayMs) * (kDayMs / 1000);
    return static_cast<int32_t>(kDayMs / 1000 - intoDay);
}

int32_t DateHelper::ServerWeekOf(int32_t serverDay) {
    // Widened to 64 bits so that adding 3 cannot overflow. Day 3, a Sunday, gives week 0 and day 4
    // gives week 1.
    return static_cast<int32_t>(FloorDiv(static_cast<int64_t>(serverDay) + 3, 7));  // day -3 was a Monday
}

bool DateHelper::AreInSameServerWeek(int32_t serverDay1, int32_t serverDay2) {
    return ServerWeekOf(serverDay1) == ServerWeekOf(serverDay2);
}

}  // namespace Hotfix
