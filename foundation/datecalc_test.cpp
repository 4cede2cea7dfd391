#include "foundation/datecalc.h"

#include <gtest/gtest.h>

#include "platform/values/settings.h"

namespace vemo {
namespace {

Value day(int y, int m, int d) { return Value(fromYmd(y, m, d)); }

class DateCalc : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = settings();
        settings().language = "HU";
        settings().dateFormat = "yyyy.mm.dd";
        settings().century = true;
        setClockForTesting(&clock_);
    }
    void TearDown() override {
        setClockForTesting(nullptr);
        settings() = saved_;
    }

private:
    Settings saved_;
    Timestamp clock_{fromYmd(2024, 1, 31), 0};  // today: 2024.01.31
};

TEST_F(DateCalc, MonthLengthsAndLeapYears) {
    EXPECT_EQ(DAYSTOMONTH(2, true), 31);
    EXPECT_EQ(DAYSTOMONTH(3, true), 60);
    EXPECT_EQ(DAYSTOMONTH(3, false), 59);
    EXPECT_EQ(DAYSTOMONTH(12, false), 334);
    EXPECT_EQ(DAYSTOMONTH(13, false), 0);
    EXPECT_EQ(DAYSINMONTH(2, true), 29);
    EXPECT_EQ(DAYSINMONTH(11, false), 30);
    EXPECT_TRUE(ISLEAP(day(2000, 5, 1)));
    EXPECT_FALSE(ISLEAP(day(1900, 5, 1)));
    EXPECT_TRUE(ISLEAP());  // today is in 2024
    EXPECT_EQ(LASTDAYOM(day(2024, 2, 10)), 29);
    EXPECT_EQ(LASTDAYOM(Value(2)), 28);
    EXPECT_EQ(LASTDAYOM(Value(13)), 0);
    EXPECT_EQ(LASTDAYOM(), 31);
}

TEST_F(DateCalc, AddMonthClampsToTheRealMonthLength) {
    struct Case {
        Value from;
        int months;
        Date expected;
    } cases[] = {
        {day(2024, 1, 31), 1, fromYmd(2024, 2, 29)},   // leap February
        {day(2025, 1, 31), 1, fromYmd(2025, 2, 28)},
        {day(2024, 1, 30), 1, fromYmd(2024, 2, 29)},   // clamped by the real length, not 28
        {day(2024, 1, 29), 1, fromYmd(2024, 2, 29)},
        {day(2024, 2, 29), 12, fromYmd(2025, 2, 28)},
        {day(2025, 2, 28), 1, fromYmd(2025, 3, 31)},   // a month end stays a month end
        {day(2024, 2, 28), 1, fromYmd(2024, 3, 28)},   // not the end of a leap February
        {day(2024, 3, 31), -1, fromYmd(2024, 2, 29)},
        {day(2025, 12, 15), 1, fromYmd(2026, 1, 15)},
        {day(2025, 1, 15), -1, fromYmd(2024, 12, 15)},
        {day(2025, 1, 15), -25, fromYmd(2022, 12, 15)},
        {day(2025, 4, 30), 1, fromYmd(2025, 5, 31)},
        {day(9999, 12, 1), 1, Date{}},
        {Value(Date{}), 1, Date{}},
    };
    for (const Case& c : cases) EXPECT_EQ(ADDMONTH(c.from, Value(c.months)), c.expected) << c.months;
    EXPECT_EQ(ADDMONTH(Value(1)), fromYmd(2024, 2, 29));  // from today
    EXPECT_EQ(ADDMONTH(Value("x")), Date{});
}

TEST_F(DateCalc, DaysWeeksAndQuarters) {
    EXPECT_EQ(DOY(day(2024, 12, 31)), 366);
    EXPECT_EQ(DOY(Value(Date{})), 0);
    EXPECT_EQ(DOY(), 31);
    struct Case {
        Value date;
        int iso, simple;
    } cases[] = {
        {day(2021, 1, 3), 53, 1}, {day(2021, 1, 4), 1, 1},   {day(2021, 1, 8), 1, 2},  {day(2024, 12, 30), 1, 53},
        {day(2020, 12, 31), 53, 53}, {day(2025, 6, 30), 27, 26}, {day(2026, 1, 1), 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WEEK(c.date), c.iso) << c.date.date().jd;
        EXPECT_EQ(WEEK(c.date, Value(true)), c.simple) << c.date.date().jd;
    }
    EXPECT_EQ(WEEK(Value(Date{})), 0);
    EXPECT_EQ(QUARTER(day(2025, 3, 31)), 1);
    EXPECT_EQ(QUARTER(day(2025, 10, 1)), 4);
    EXPECT_EQ(QUARTER(), 1);
}

TEST_F(DateCalc, NamesAndTexts) {
    EXPECT_EQ(NTOCMONTH(3), "m\xA0rcius");
    EXPECT_EQ(NTOCDOW(2), "h\x82tf\x8B");
    EXPECT_EQ(NTOCMONTH(0), "");
    EXPECT_EQ(CTOMONTH(Value("  M\xB5RCIUS ")), 3);  // MÁRCIUS
    EXPECT_EQ(CTODOW(Value("H\x90TF\x8A")), 2);      // HÉTFŐ
    EXPECT_EQ(CTOMONTH(Value("march")), 0);
    EXPECT_EQ(CTOMONTH(Value(3)), 0);
    EXPECT_EQ(DMY(day(2025, 12, 31), Value(true)), "31. december 2025");
    EXPECT_EQ(DMY(day(2025, 3, 5)), "5 m\xA0rcius 2025");
    EXPECT_EQ(MDY(day(2025, 3, 5)), "m\xA0rcius 5 2025");
    settings().century = false;
    EXPECT_EQ(DMY(day(2025, 3, 5)), "5 m\xA0rcius 25");
    EXPECT_EQ(MKDATE(Value(2024), Value(2), Value(29)), fromYmd(2024, 2, 29));
    EXPECT_EQ(MKDATE(Value(2025), Value(2), Value(29)), Date{});
    EXPECT_EQ(XDTOC(day(2025, 3, 5), Value("dd/mm/yyyy")), "05/03/2025");
    EXPECT_EQ(XCTOD(Value("05/03/2025"), Value("dd/mm/yyyy")), fromYmd(2025, 3, 5));
}

}  // namespace
}  // namespace vemo
