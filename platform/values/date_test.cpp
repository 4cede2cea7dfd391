#include "platform/values/date.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(Date, CivilRoundTripAndWeekdays) {
    struct Case {
        int y, m, d, dow;
    } cases[] = {
        {2000, 2, 29, 3}, {1900, 3, 1, 5}, {2024, 12, 31, 3}, {2025, 1, 1, 4}, {2021, 1, 3, 1}, {1, 1, 1, 2}, {9999, 12, 31, 6},
    };
    for (const Case& c : cases) {
        const Date d = fromYmd(c.y, c.m, c.d);
        ASSERT_FALSE(d.isEmpty());
        const Ymd back = toYmd(d);
        EXPECT_EQ(back.year, c.y);
        EXPECT_EQ(back.month, c.m);
        EXPECT_EQ(back.day, c.d);
        EXPECT_EQ(dayOfWeek(d), c.dow) << c.y << "-" << c.m << "-" << c.d;
    }
    EXPECT_EQ(fromYmd(2025, 1, 1).jd - fromYmd(2024, 12, 31).jd, 1);
}

TEST(Date, InvalidCombinationsAreEmpty) {
    EXPECT_TRUE(fromYmd(2025, 2, 29).isEmpty());
    EXPECT_TRUE(fromYmd(1900, 2, 29).isEmpty());
    EXPECT_FALSE(fromYmd(2000, 2, 29).isEmpty());
    EXPECT_TRUE(fromYmd(2025, 13, 1).isEmpty());
    EXPECT_TRUE(fromYmd(2025, 4, 31).isEmpty());
    EXPECT_EQ(dayOfWeek(Date{}), 0);
    EXPECT_EQ(toYmd(Date{}).year, 0);
    // Day numbers that only a damaged timestamp field holds.
    for (const Date d : {Date{2147483647}, Date{5373485}, Date{-2147483647}}) {
        EXPECT_EQ(toYmd(d).month, 0) << d.jd;
        EXPECT_GE(dayOfWeek(d), 1) << d.jd;
        EXPECT_LE(dayOfWeek(d), 7) << d.jd;
    }
    EXPECT_EQ(toYmd(Date{5373484}).year, 9999);
}

TEST(Date, ClockCanBeFixed) {
    const Timestamp fixed{fromYmd(2027, 3, 15), 3600000};
    setClockForTesting(&fixed);
    EXPECT_EQ(today(), fixed.date);
    setClockForTesting(nullptr);
    EXPECT_NE(today(), fixed.date);
}

}  // namespace
}  // namespace vemo
