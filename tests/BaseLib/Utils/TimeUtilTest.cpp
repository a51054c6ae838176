/*
 * Pins down the text form of durations, the conversion between millisecond timestamps and calendar
 * dates, and the replaceable clock. UTC rows are checked in both directions from one table, while
 * local time is tested under a fixture that fixes the TZ variable and puts it back afterwards.
 * Both the time zone and the test clock are state of the whole process, so a test that changes one
 * has to restore it.
 */
#include "BaseLib/Utils/TimeUtil.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <limits>
#include <optional>

namespace {

using BaseLib::TimeUtil;
using DT = TimeUtil::DateTime;
using Kind = TimeUtil::DateTimeKind;

// The day form starts above 86400, so exactly one day is still "24:00:00", and it drops minutes
// and seconds: 90061 is "1d 1h". Negative input shows division that truncates toward zero: -65
// gives -1 minute and -5 seconds, hence "-01:-05".
TEST(TimeUtilTest, FormatTimeSec) {
    const std::pair<int32_t, const char*> cases[] = {
        {86401, "1d 0h"},   {86400, "24:00:00"},  {3599, "59:59"},
        {0, "00:00"},       {3600, "01:00:00"},   {59, "00:59"},
        {61, "01:01"},      {90061, "1d 1h"},     {36000, "10:00:00"},
        {360000, "4d 4h"},  {-5, "00:-05"},       {-65, "-01:-05"},
        {std::numeric_limits<int32_t>::max(), "24855d 3h"},
    };
    for (auto& [s, text] : cases) EXPECT_EQ(TimeUtil::FormatTimeSec(s), text) << s;
}

// The row for -1 needs division that rounds down: truncating would give second 0 of 1970 with a
// negative millisecond. The 2000 and 1900 rows sit on either side of the century rule, as 2000 has
// a 29 February and 1900 has none.
TEST(TimeUtilTest, UtcConversionsBothWays) {
    const std::pair<int64_t, DT> cases[] = {
        {0, {1970, 1, 1, 0, 0, 0, 0, Kind::Utc}},
        {1700000000123, {2023, 11, 14, 22, 13, 20, 123, Kind::Utc}},
        {-1, {1969, 12, 31, 23, 59, 59, 999, Kind::Utc}},
        {951782400000, {2000, 2, 29, 0, 0, 0, 0, Kind::Utc}},
        {-2203846200000, {1900, 3, 1, 12, 30, 0, 0, Kind::Utc}},
    };
    for (auto& [ms, dt] : cases) {
        EXPECT_EQ(TimeUtil::TimestampToUtc(ms), dt) << ms;
        EXPECT_EQ(TimeUtil::ToTimestamp(dt), ms) << ms;
    }
    // 1704067200000 is 2024-01-01 00:00 UTC, which both month 13 and 32 December of 2023 run into.
    EXPECT_EQ(TimeUtil::ToTimestamp(DT{2023, 13, 1, 0, 0, 0, 0, Kind::Utc}), 1704067200000) << "month 13 carries over";
    EXPECT_EQ(TimeUtil::ToTimestamp(DT{2023, 12, 32, 0, 0, 0, 0, Kind::Utc}), 1704067200000) << "day 32 carries over";

    // Beyond the calendar range (years 1 to 9999): held to its ends, without overflow.
    constexpr int64_t kMin = -62135596800000, kMax = 253402300799999;
    EXPECT_EQ(TimeUtil::TimestampToUtc(std::numeric_limits<int64_t>::min()), (DT{1, 1, 1, 0, 0, 0, 0, Kind::Utc}));
    EXPECT_EQ(TimeUtil::TimestampToUtc(std::numeric_limits<int64_t>::max()), (DT{9999, 12, 31, 23, 59, 59, 999, Kind::Utc}));
    constexpr int32_t big = std::numeric_limits<int32_t>::max();
    // With every field at the int32 maximum, sums of the fields must not wrap; the result stops at
    // the last millisecond of year 9999.
    EXPECT_EQ(TimeUtil::ToTimestamp(DT{big, big, big, big, big, big, big, Kind::Utc}), kMax);
    EXPECT_EQ(TimeUtil::ToTimestamp(DT{-big, 1, 1, 0, 0, 0, 0, Kind::Utc}), kMin);
    EXPECT_EQ(TimeUtil::ToTimestamp(DT{big, 1, 1, 0, 0, 0, 0, Kind::Local}), kMax);
}

// Runs each test in a fixed zone, so the expected hours do not depend on the machine.
class LocalTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = getenv("TZ");
        // Copied into a string, because the pointer from getenv may no longer be valid after
        // setenv. An unset variable stays nullopt, which differs from one set to empty text.
        if (tz) m_saved = tz;
        // POSIX counts offsets west of Greenwich as positive, so -8 means eight hours ahead of
        // UTC.
        setenv("TZ", "CST-8", 1);  // UTC+8, no daylight saving
        // Makes the C library read TZ again; TearDown does the same after restoring it.
        tzset();
    }
    void TearDown() override {
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> m_saved;
};

TEST_F(LocalTimeTest, LocalConversionsUseTheDeviceZone) {
    EXPECT_EQ(TimeUtil::TimestampToLocal(0), (DT{1970, 1, 1, 8, 0, 0, 0, Kind::Local}));
    // 22:13:20 UTC plus eight hours is 06:13:20 on the next day, so the date moves too.
    EXPECT_EQ(TimeUtil::TimestampToLocal(1700000000123), (DT{2023, 11, 15, 6, 13, 20, 123, Kind::Local}));
    EXPECT_EQ(TimeUtil::TimestampToLocal(-1), (DT{1970, 1, 1, 7, 59, 59, 999, Kind::Local}));
    EXPECT_EQ(TimeUtil::ToTimestamp(DT{1970, 1, 1, 8, 0, 0, 0, Kind::Local}), 0);
    EXPECT_EQ(TimeUtil::ToTimestamp(DT{1970, 1, 1, 8, 0, 0, 5, Kind::Unspecified}), 5) << "unmarked is local";
    EXPECT_EQ(TimeUtil::ToTimestamp(TimeUtil::TimestampToLocal(1700000000123)), 1700000000123);
}

TEST(TimeUtilTest, NowFollowsTheDeviceClockUnlessReplaced) {
    using namespace std::chrono;
    // Reading the system clock before and after brackets Now() without a tolerance and also fixes
    // its unit as milliseconds since the epoch.
    int64_t before = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    int64_t now = TimeUtil::Now();
    int64_t after = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);

    TimeUtil::SetClockForTests([] { return int64_t{42}; });
    EXPECT_EQ(TimeUtil::Now(), 42);
    // nullptr brings the device clock back. Without this, later tests in the same process would
    // still read 42.
    TimeUtil::SetClockForTests(nullptr);
    EXPECT_GE(TimeUtil::Now(), after);
}

}  // namespace
