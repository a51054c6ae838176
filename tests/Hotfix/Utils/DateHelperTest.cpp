#include "Hotfix/Utils/DateHelper.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "BaseLib/Utils/TimeUtil.h"

namespace {

using BaseLib::TimeUtil;
using Hotfix::DateHelper;

// The device's time zone for one test (a POSIX rule, so no zone files are needed).
class DateHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("TZ");
        m_hadZone = old != nullptr;
        if (old) m_saved = old;
        UseZone("CET-1CEST,M3.5.0,M10.5.0/3");  // Central Europe with summer time
    }
    void TearDown() override {
        if (m_hadZone) {
            setenv("TZ", m_saved.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        DateHelper::SetServerDaySource({});
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    static int64_t Local(int y, int mo, int d, int h = 12, int mi = 0) {
        return TimeUtil::ToTimestamp({y, mo, d, h, mi, 0, 0, TimeUtil::DateTimeKind::Local});
    }

private:
    bool m_hadZone = false;
    std::string m_saved;
};

TEST_F(DateHelperTest, LocalDaysAndWeeks) {
    // Two minutes apart, on consecutive local days.
    EXPECT_FALSE(DateHelper::AreInSameDay(Local(2024, 5, 6, 23, 59), Local(2024, 5, 7, 0, 1)));
    EXPECT_TRUE(DateHelper::AreInSameDay(Local(2024, 5, 7, 0, 1), Local(2024, 5, 7, 23, 59)));
    // Sunday 12 May and the Monday after it; Monday to Sunday of one week.
    EXPECT_FALSE(DateHelper::AreInSameWeek(Local(2024, 5, 12), Local(2024, 5, 13)));
    EXPECT_TRUE(DateHelper::AreInSameWeek(Local(2024, 5, 13), Local(2024, 5, 19, 23, 59)));
    // 31 December and 1 January never share a week, even inside one Monday-to-Sunday span.
    EXPECT_FALSE(DateHelper::AreInSameWeek(Local(2024, 12, 31), Local(2025, 1, 1)));
    EXPECT_TRUE(DateHelper::AreInSameWeek(Local(2024, 12, 30), Local(2024, 12, 31)));

    // First-four-day weeks counted within the calendar year.
    EXPECT_EQ(DateHelper::WeekOfYear(2024, 1, 1), 1);    // a Monday
    EXPECT_EQ(DateHelper::WeekOfYear(2021, 1, 1), 53);   // a Friday: the last week of 2020
    EXPECT_EQ(DateHelper::WeekOfYear(2021, 1, 4), 1);
    EXPECT_EQ(DateHelper::WeekOfYear(2024, 12, 30), 53); // stays in 2024's count
}

TEST_F(DateHelperTest, DifferencesFollowTheLocalClock) {
    EXPECT_DOUBLE_EQ(DateHelper::CalculateMinutesDifference(Local(2024, 5, 7, 10, 0), Local(2024, 5, 7, 8, 30)), -90);
    EXPECT_DOUBLE_EQ(DateHelper::CalculateHoursDifference(Local(2024, 5, 7, 8), Local(2024, 5, 8, 20)), 36);
    // One real hour across the spring change (00:30 UTC to 01:30 UTC) is two hours on the wall clock.
    const int64_t before = TimeUtil::ToTimestamp({2024, 3, 31, 0, 30, 0, 0, TimeUtil::DateTimeKind::Utc});
    EXPECT_DOUBLE_EQ(DateHelper::CalculateMinutesDifference(before, before + 3600000), 120);
}

TEST_F(DateHelperTest, ServerDaysIgnoreTheDeviceZone) {
    // Server-clock times are already shifted to UTC+8: a day is a plain division.
    EXPECT_EQ(DateHelper::ServerDayOf(0), 0);
    EXPECT_EQ(DateHelper::ServerDayOf(DateHelper::kDayMs - 1), 0);
    EXPECT_EQ(DateHelper::ServerDayOf(-1), -1);
    // Day 0 (1970-01-01) was a Thursday: Monday 29 December 1969 (day -3) opens its week.
    EXPECT_TRUE(DateHelper::AreInSameServerWeek(-3, 3));
    EXPECT_FALSE(DateHelper::AreInSameServerWeek(3, 4));
    EXPECT_FALSE(DateHelper::AreInSameServerWeek(-4, -3));
    EXPECT_EQ(DateHelper::ServerWeekOf(4), 1);

    DateHelper::SetServerDaySource([] { return 20000; });
    EXPECT_EQ(DateHelper::ServerDay(), 20000);
    DateHelper::SetServerDaySource({});
    TimeUtil::SetClockForTests([] { return int64_t{16} * 3600000 - 1; });  // 23:59:59.999 UTC+8
    EXPECT_EQ(DateHelper::ServerDay(), 0);
    TimeUtil::SetClockForTests([] { return int64_t{16} * 3600000; });  // midnight UTC+8
    EXPECT_EQ(DateHelper::ServerDay(), 1);
    TimeUtil::SetClockForTests({});
}

TEST_F(DateHelperTest, TheSecondsToTheNextServerDayStayWithinOneDay) {
    const int64_t day = DateHelper::kDayMs;
    for (const auto& [serverMs, seconds] : {std::pair<int64_t, int32_t>{0, 86400}, {999, 86400}, {1000, 86399}, {day - 1, 1},
                                           {19000 * day + 3600000, 82800}, {-1, 1}, {-day, 86400}})
        EXPECT_EQ(DateHelper::SecondsToNextServerDay(serverMs), seconds) << serverMs;
}

}  // namespace
