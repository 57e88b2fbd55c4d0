// Date formatting and calendar arithmetic the daily gifts depend on.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/system/Clock.hpp"

using namespace pl;

TEST(ClockTest, FormatsParsesAndCountsDays) {
    DateTime t{2024, 2, 28, 23, 59, 58};
    EXPECT_EQ(Clock::formatDate(t), "2024:02:28");
    EXPECT_EQ(Clock::formatTime(t), "23:59:58");
    EXPECT_EQ(Clock::nextMidnight(t), (DateTime{2024, 2, 29, 0, 0, 0}));
    EXPECT_EQ(Clock::daysBetween(t, {2024, 3, 1, 0, 0, 1}), 2);
    EXPECT_EQ(Clock::daysBetween({2023, 12, 31}, {2024, 1, 1}), 1);
    EXPECT_EQ(Clock::daysBetween({2024, 1, 1}, {2023, 12, 31}), -1);
    ASSERT_TRUE(Clock::parseDate("2024:02:29").has_value());
    for (const char* bad : {"", "2023:02:29", "2024-02-01", "2024:13:01", "2024:01:01x", "garbage"})
        EXPECT_FALSE(Clock::parseDate(bad).has_value()) << bad;
}

// Dates and times are written as "%04d:%02d:%02d" and "%02d:%02d:%02d" write them, odd values
// (a date a save or a driver script could bring) included.
TEST(ClockTest, FieldsAreZeroPaddedAsPrintfPadsThem) {
    const DateTime odd[] = {
        {1, 1, 1, 0, 0, 0},         {9999, 12, 31, 23, 59, 59}, {10000, 100, 7, 24, 60, 61},
        {-1, -2, -30, -5, -45, -9}, {0, 0, 0, 0, 0, 0},         {INT_MIN, INT_MAX, 123456, INT_MIN, 1000, -100},
        {42, 9, 10, 9, 10, 5},
    };
    for (const DateTime& t : odd) {
        char date[64], time[64];
        std::snprintf(date, sizeof date, "%04d:%02d:%02d", t.year, t.month, t.day);
        std::snprintf(time, sizeof time, "%02d:%02d:%02d", t.hour, t.minute, t.second);
        EXPECT_EQ(Clock::formatDate(t), date);
        EXPECT_EQ(Clock::formatTime(t), time);
    }
}

TEST(ClockTest, FixedClockMoves) {
    Clock c;
    c.fix({2025, 12, 31, 23, 59, 59});
    c.advance(0.5);
    EXPECT_EQ(c.now().second, 59);
    c.advance(0.6);
    EXPECT_EQ(c.now(), (DateTime{2026, 1, 1, 0, 0, 0}));
    EXPECT_EQ(Clock::fromSeconds(Clock::toSeconds(c.now())), c.now());
}

// The clock never leaves the years the stored "yyyy:MM:dd" dates hold, however far it is
// moved, so every date it gives is written and read back as itself.
TEST(ClockTest, StaysWithinTheYearsTheStoredDatesHold) {
    Clock c;
    c.fix({10000, 1, 1, 0, 0, 0});
    EXPECT_EQ(c.now(), Clock::kLatest);
    c.fix({-2147483647 - 1, 1, 1, 0, 0, 0});
    EXPECT_EQ(c.now(), Clock::kEarliest);
    for (double step : {1e300, 9.2e18, 9.2e18, -1e300, -9.2e18, 1e12, -1e12, 0.75}) {
        c.advance(step);
        const DateTime now = c.now();
        EXPECT_TRUE(Clock::inRange(now)) << step;
        EXPECT_EQ(Clock::parseDate(Clock::formatDate(now)), (DateTime{now.year, now.month, now.day})) << step;
    }
    c.fix({9999, 12, 31, 23, 59, 58});
    c.advance(1.5);
    c.advance(std::nan(""));
    EXPECT_EQ(c.now(), (DateTime{9999, 12, 31, 23, 59, 59}));
    c.advance(-1); // back from the end, the lost half second is not owed
    EXPECT_EQ(c.now(), (DateTime{9999, 12, 31, 23, 59, 58}));
    for (const char* outside : {"0000:01:01", "-001:01:01"}) EXPECT_FALSE(Clock::parseDate(outside).has_value());
    // Arithmetic far outside the clock's range stays defined (the sanitizer build would stop).
    EXPECT_GT(Clock::fromSeconds(INT64_MAX).year, Clock::kLastYear);
    EXPECT_LT(Clock::fromSeconds(INT64_MIN).year, Clock::kFirstYear);
    EXPECT_GT(Clock::toSeconds({2147483647, 1, 1, 2147483647, 2147483647, 2147483647}), Clock::toSeconds(Clock::kLatest));
}
