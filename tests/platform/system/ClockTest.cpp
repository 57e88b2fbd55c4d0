// Date formatting and calendar arithmetic the daily gifts depend on.
#include <gtest/gtest.h>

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

TEST(ClockTest, FixedClockMoves) {
    Clock c;
    c.fix({2025, 12, 31, 23, 59, 59});
    c.advance(0.5);
    EXPECT_EQ(c.now().second, 59);
    c.advance(0.6);
    EXPECT_EQ(c.now(), (DateTime{2026, 1, 1, 0, 0, 0}));
    EXPECT_EQ(Clock::fromSeconds(Clock::toSeconds(c.now())), c.now());
}
