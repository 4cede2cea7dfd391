#include "foundation/timestamps.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

class Timestamps : public ::testing::Test {
protected:
    void SetUp() override { setClockForTesting(&clock_); }
    void TearDown() override { setClockForTesting(nullptr); }

private:
    Timestamp clock_{fromYmd(2025, 3, 7), ((9 * 60 + 5) * 60 + 3) * 1000 + 42};  // 2025-03-07 09:05:03.042
};

TEST_F(Timestamps, TextForms) {
    EXPECT_EQ(ISODATE(), "2025-03-07");
    EXPECT_EQ(ISODATE(Value(fromYmd(1999, 12, 31))), "1999-12-31");
    EXPECT_EQ(TIMESTAMP(), "2025-03-07 09:05:03");
    EXPECT_EQ(TIMESTAMP_COMPACT(), "20250307-090503");
    EXPECT_EQ(TIMESTAMP(Value(fromYmd(2024, 2, 29))), "2024-02-29 00:00:00");
    EXPECT_EQ(ISOTIMESTAMP(), "2025-03-07T09:05:03");
    EXPECT_EQ(ISOTIMESTAMP(Value(), Value(true)), "2025-03-07T09:05:03.000Z");
    EXPECT_EQ(ISOTIMESTAMP(Value("2024-02-29 23:59:58")), "2024-02-29T23:59:58");
    EXPECT_EQ(ISOTIMESTAMP(Value("2024-02-29T01:02")), "2024-02-29T01:02:00");
    EXPECT_EQ(ISOTIMESTAMP(Value("29.02.2024")), "");
    EXPECT_EQ(ISOTIMESTAMPUTC(), "2025-03-07T09:05:03");  // the fixed clock counts as UTC
}

TEST_F(Timestamps, DecodeIsoTimestamp) {
    const auto t = DECODEISOTIMESTAMP(Value("2025-12-31T23:59:58.125"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->date, fromYmd(2025, 12, 31));
    EXPECT_EQ(t->ms, ((23 * 60 + 59) * 60 + 58) * 1000 + 125);
    EXPECT_EQ(DECODEISOTIMESTAMP(Value("2025-12-31"))->ms, 0);
    EXPECT_FALSE(DECODEISOTIMESTAMP(Value()));
    EXPECT_FALSE(DECODEISOTIMESTAMP(Value("2025-1-31")));
    EXPECT_FALSE(DECODEISOTIMESTAMP(Value("2025-02-30")));
    EXPECT_FALSE(DECODEISOTIMESTAMP(Value("")));
}

TEST_F(Timestamps, IntervalsAndClock) {
    EXPECT_EQ(TIMEINTERVAL(36, Value("Hour")), 1.5);
    EXPECT_EQ(TIMEINTERVAL(2, Value("DAY")), 2);
    EXPECT_EQ(TIMEINTERVAL(1440, Value("minute")), 1);
    EXPECT_EQ(TIMEINTERVAL(43200, Value("second")), 0.5);
    EXPECT_EQ(TIMEINTERVAL(1, Value("week")), 0);
    EXPECT_EQ(GETTIME(), 1741338303.0);  // 2025-03-07 09:05:03 UTC
    const std::vector<Value> parts = {Value(2025), Value(1), Value(2), Value(3), Value(4), Value(5), Value(6)};
    const Timestamp t = DATETIMEUTC(parts);
    EXPECT_EQ(t.date, fromYmd(2025, 1, 2));
    EXPECT_EQ(t.ms, ((3 * 60 + 4) * 60 + 5) * 1000 + 6);
    EXPECT_EQ(DATETIMEUTC().date, fromYmd(2025, 3, 7));
    // 1193047 hours in 32-bit milliseconds would wrap to 00:31:44.
    const std::vector<Value> hugeHour = {Value(2025), Value(1), Value(2), Value(1193047)};
    EXPECT_TRUE(DATETIMEUTC(hugeHour).date.isEmpty());
}

}  // namespace
}  // namespace vemo
