// Day and week comparisons of Unix times (milliseconds).
//
// Two kinds of day, kept apart on purpose:
// - Device-local days (AreInSameDay, AreInSameWeek, the differences): the calendar of the device's
//   time zone, for what a screen shows (dates, "today", countdown texts). The player can move the
//   device clock, so they never decide a reward or a limit.
// - Server days (ServerDay, ServerDayOf, ServerWeekOf, AreInSameServerWeek): the rule of every
//   daily and weekly limit of the game: the game server's clock shifted to UTC+8, days of
//   86,400,000 ms, weeks beginning on Monday. Whatever a day gates uses these.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

namespace Hotfix {

class DateHelper {
public:
    DateHelper() = delete;

    static constexpr int64_t kDayMs = 86400000;
    static constexpr int64_t kZoneOffsetMs = 28800000;  // UTC+8

    // ---- device-local: display only ----
    // Both fall on the same local calendar date.
    static bool AreInSameDay(int64_t timestamp1, int64_t timestamp2);
    // Same calendar year and the same week-of-year number (first four-day week, Monday first), so
    // 31 December and 1 January are never in the same week.
    static bool AreInSameWeek(int64_t timestamp1, int64_t timestamp2);
    // Local wall-clock time 2 - local time 1 (negative when timestamp2 is earlier).
    static double CalculateMinutesDifference(int64_t timestamp1, int64_t timestamp2);
    static double CalculateHoursDifference(int64_t timestamp1, int64_t timestamp2);
    // The week-of-year number of a local date (first four-day week, Monday first): days of January
    // before the first such week belong to the last week of the year before (52 or 53).
    static int32_t WeekOfYear(int32_t year, int32_t month, int32_t day);

    // ---- server days: what gates rewards and limits ----
    // Today's server day, from the installed source (the game-server clock's day). Until one is
    // installed the device clock shifted to UTC+8 stands in, with a warning in the log once.
    static int32_t ServerDay();
    static void SetServerDaySource(std::function<int32_t()> source);
    // The day of a time on the server clock that is already shifted to UTC+8.
    static int32_t ServerDayOf(int64_t serverTimeMs);
    // Whole seconds from a time on the shifted server clock to the start of the next server day:
    // 1 to 86,400, never negative (86,400 at a day's first second and for a clock still at 0).
    static int32_t SecondsToNextServerDay(int64_t serverTimeMs);
    // The Monday-based week of a server day (day 0, 1970-01-01, was a Thursday of week 0).
    static int32_t ServerWeekOf(int32_t serverDay);
    static bool AreInSameServerWeek(int32_t serverDay1, int32_t serverDay2);
};

}  // namespace Hotfix
