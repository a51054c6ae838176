/*
 * Converts between millisecond time stamps and calendar fields, reads the current time and formats
 * countdowns. UTC conversions use the chrono calendar types, while local ones go through
 * localtime_r and mktime. Both directions clamp time stamps to the calendar range, whereas Now
 * returns its clock's value as it is. That clock can be replaced and is guarded by a mutex.
 */
#include "BaseLib/Utils/TimeUtil.h"

#include <chrono>
#include <ctime>
#include <mutex>

#include <fmt/format.h>

namespace BaseLib {

namespace {

namespace ch = std::chrono;

struct Clock {
    std::mutex mu;
    std::function<int64_t()> fn;
};

// The function-local static is built on first use, so the clock also works when called while other
// globals are still being initialised.
Clock& C() {
    static Clock c;
    return c;
}

// The calendar range of date-times: 0001-01-01 00:00:00.000 to 9999-12-31 23:59:59.999 UTC.
constexpr int64_t kMinMs = -62'135'596'800'000;
constexpr int64_t kMaxMs = 253'402'300'799'999;

int64_t ClampMs(int64_t ms) { return ms < kMinMs ? kMinMs : (ms > kMaxMs ? kMaxMs : ms); }
// Compares before narrowing, so a value too large for 64 bits ends at a limit instead of wrapping.
int64_t ClampMs(__int128 ms) {
    return ms < kMinMs ? kMinMs : (ms > kMaxMs ? kMaxMs : static_cast<int64_t>(ms));
}
// Stays within what std::chrono::year can hold (-32767 to 32767) yet far outside the years 1 to
// 9999. It also keeps the later subtraction of 1900 from overflowing.
int32_t ClampYear(int64_t y) { return static_cast<int32_t>(y < -30000 ? -30000 : (y > 30000 ? 30000 : y)); }

// Rounds down where plain division rounds towards zero: -1 by 1000 gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Integer in decimal with at least `digits` digits, the sign in front ("-05" for -5 with 2 digits).
std::string PadDigits(int64_t v, int digits) {
    if (v < 0) return "-" + fmt::format("{:0{}}", -v, digits);
    return fmt::format("{:0{}}", v, digits);
}

// std::tm counts years from 1900 and months from 0, hence the two offsets.
TimeUtil::DateTime FromTm(const std::tm& t, int32_t ms, TimeUtil::DateTimeKind kind) {
    TimeUtil::DateTime d;
    d.year = t.tm_year + 1900;
    d.month = t.tm_mon + 1;
    d.day = t.tm_mday;
    d.hour = t.tm_hour;
    d.minute = t.tm_min;
    d.second = t.tm_sec;
    d.millisecond = ms;
    d.kind = kind;
    return d;
}

}  // namespace

TimeUtil::DateTime TimeUtil::TimestampToUtc(int64_t ms) {
    ms = ClampMs(ms);
    // Rounding down keeps `rest` non-negative before 1970: -1 ms gives day -1 and rest 86'399'999,
    // which is 1969-12-31 23:59:59.999.
    int64_t days = FloorDiv(ms, 86'400'000);
    int64_t rest = ms - days * 86'400'000;
    ch::year_month_day ymd{ch::sys_days{ch::days{days}}};
    DateTime d;
    d.year = static_cast<int32_t>(int(ymd.year()));
    d.month = static_cast<int32_t>(unsigned(ymd.month()));
    d.day = static_cast<int32_t>(unsigned(ymd.day()));
    d.hour = static_cast<int32_t>(rest / 3'600'000);
    d.minute = static_cast<int32_t>(rest / 60'000 % 60);
    d.second = static_cast<int32_t>(rest / 1000 % 60);
    d.millisecond = static_cast<int32_t>(rest % 1000);
    d.kind = DateTimeKind::Utc;
    return d;
}

TimeUtil::DateTime TimeUtil::TimestampToLocal(int64_t ms) {
    ms = ClampMs(ms);
    // Rounded down for the same reason, so the milliseconds left over are 0 to 999 for negative
    // time stamps too.
    int64_t sec = FloorDiv(ms, 1000);
    std::time_t t = static_cast<std::time_t>(sec);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm, static_cast<int32_t>(ms - sec * 1000), DateTimeKind::Local);
}

int64_t TimeUtil::ToTimestamp(const DateTime& dt) {
    if (dt.kind == DateTimeKind::Utc) {
        // Counting in months carries an out-of-range month into the year: month 14 of 2023 is
        // 24276 + 13 = 24289, which gives year 2024 and month 2.
        int64_t months = static_cast<int64_t>(dt.year) * 12 + (dt.month - 1);
        int64_t y = FloorDiv(months, 12);
        int64_t m = months - y * 12 + 1;
        ch::sys_days first{ch::year(ClampYear(y)) / ch::month(static_cast<unsigned>(m)) / ch::day(1)};
        // The day is an offset from the first of the month, so 32 January becomes 1 February and
        // day 0 the last day of the month before.
        __int128 days = static_cast<__int128>(first.time_since_epoch().count()) + (static_cast<int64_t>(dt.day) - 1);
        return ClampMs(days * 86'400'000 + static_cast<__int128>(dt.hour) * 3'600'000 +
                       static_cast<__int128>(dt.minute) * 60'000 + static_cast<__int128>(dt.second) * 1000 +
                       dt.millisecond);
    }
    std::tm tm{};
    tm.tm_year = ClampYear(dt.year) - 1900;
    tm.tm_mon = dt.month - 1;
    tm.tm_mday = dt.day;
    tm.tm_hour = dt.hour;
    tm.tm_min = dt.minute;
    tm.tm_sec = dt.second;
    // A negative value makes mktime work out for itself whether daylight saving time applies.
    // mktime also carries over fields outside their range.
    tm.tm_isdst = -1;
    std::time_t t = std::mktime(&tm);
    return ClampMs(static_cast<__int128>(t) * 1000 + dt.millisecond);
}

int64_t TimeUtil::Now() {
    std::function<int64_t()> fn;
    {
        std::lock_guard lk(C().mu);
        // The function is copied under the lock and called after its release, so a clock that
        // itself calls SetClockForTests does not deadlock.
        fn = C().fn;
    }
    if (fn) return fn();
    return ch::duration_cast<ch::milliseconds>(ch::system_clock::now().time_since_epoch()).count();
}

void TimeUtil::SetClockForTests(std::function<int64_t()> clock) {
    std::lock_guard lk(C().mu);
    C().fn = std::move(clock);
}

std::string TimeUtil::FormatTimeSec(int32_t seconds) {
    // Widened to 64 bits so that PadDigits can negate even the lowest 32-bit value without
    // overflow.
    int64_t s = seconds;
    // 90'000 seconds gives "1d 1h"; the minutes and seconds are dropped. In the next branch 3'661
    // gives "01:01:01".
    if (s > 86'400) return PadDigits(s / 86'400, 1) + "d " + std::to_string((s % 86'400) / 3'600) + "h";
    if (s >= 3'600) return PadDigits(s / 3'600, 2) + ":" + PadDigits((s % 3'600) / 60, 2) + ":" + PadDigits(s % 60, 2);
    return PadDigits(s / 60, 2) + ":" + PadDigits(s % 60, 2);
}

}  // namespace BaseLib
