// Unix-millisecond time stamps (signed 64-bit milliseconds since 1970-01-01 00:00 UTC), their
// calendar date-times in UTC and in device-local time, and countdown texts. Time stamps and results
// are held to the calendar range 0001-01-01 00:00:00.000 .. 9999-12-31 23:59:59.999 UTC (values
// beyond it are clamped to its ends).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace BaseLib {

class TimeUtil {
public:
    enum class DateTimeKind { Unspecified, Utc, Local };

    // A calendar date-time with millisecond precision. Fields outside their usual range are
    // carried over by ToTimestamp (month 13 is January of the next year, and so on).
    struct DateTime {
        int32_t year = 1970;
        int32_t month = 1;   // 1..12
        int32_t day = 1;     // 1..31
        int32_t hour = 0;    // 0..23
        int32_t minute = 0;  // 0..59
        int32_t second = 0;  // 0..59
        int32_t millisecond = 0;
        DateTimeKind kind = DateTimeKind::Unspecified;
        bool operator==(const DateTime&) const = default;
    };

    static DateTime TimestampToUtc(int64_t ms);
    // Device-local time (the TZ setting of the process).
    static DateTime TimestampToLocal(int64_t ms);
    // A date-time marked Utc is taken as UTC, any other as device-local time.
    static int64_t ToTimestamp(const DateTime& dateTime);
    // The device clock's current time stamp.
    static int64_t Now();
    // Tests may replace the device clock; an empty function restores it.
    static void SetClockForTests(std::function<int64_t()> clock);

    // Countdown text: more than a day "<d>d <h>h"; an hour or more "HH:MM:SS" (one whole day shows
    // "24:00:00"); below that "MM:SS". Integer divisions throughout.
    static std::string FormatTimeSec(int32_t seconds);
};

}  // namespace BaseLib
