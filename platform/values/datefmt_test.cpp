#include "platform/values/datefmt.h"

#include <gtest/gtest.h>

#include "platform/values/settings.h"

namespace vemo {
namespace {

// Restores the date settings a test changes.
class DateFormat : public ::testing::Test {
protected:
    void SetUp() override { saved_ = settings(); }
    void TearDown() override { settings() = saved_; }
    static void use(const char* format, bool century, int epoch = 1900) {
        settings().dateFormat = format;
        settings().century = century;
        settings().epoch = epoch;
    }

private:
    Settings saved_;
};

TEST_F(DateFormat, DtocFollowsFormatAndCentury) {
    const Date d = fromYmd(2025, 3, 7);
    struct Case {
        const char* format;
        bool century;
        const char* expected;
        const char* empty;
    } cases[] = {
        {"yyyy.mm.dd", true, "2025.03.07", "    .  .  "},
        {"yyyy.mm.dd", false, "25.03.07", "  .  .  "},
        {"mm/dd/yy", false, "03/07/25", "  /  /  "},
        {"mm/dd/yy", true, "03/07/2025", "  /  /    "},
        {"DD-MM-YYYY", true, "07-03-2025", "  -  -    "},
    };
    for (const Case& c : cases) {
        use(c.format, c.century);
        EXPECT_EQ(dtoc(d), c.expected) << c.format << c.century;
        EXPECT_EQ(dtoc(Date{}), c.empty) << c.format << c.century;
    }
    EXPECT_EQ(dtoc(d, "yyyymmdd"), "20250307");
}

TEST_F(DateFormat, CtodReadsByFormatAndEpoch) {
    struct Case {
        const char* format;
        bool century;
        int epoch;
        const char* text;
        Date expected;
    } cases[] = {
        {"yyyy.mm.dd", true, 1900, "2025.12.31", fromYmd(2025, 12, 31)},
        {"yyyy.mm.dd", true, 1900, "20251231", fromYmd(2025, 12, 31)},    // widths split the digits
        {"yyyy.mm.dd", true, 1900, "2024.02.29", fromYmd(2024, 2, 29)},
        {"yyyy.mm.dd", true, 1900, "2025.02.29", Date{}},                 // not a leap year
        {"yyyy.mm.dd", true, 1900, "2025.02.30", Date{}},
        {"yyyy.mm.dd", true, 1900, "    .  .  ", Date{}},
        {"yyyy.mm.dd", true, 1900, "", Date{}},
        {"yyyy.mm.dd", true, 1900, "2025.13.01", Date{}},
        {"yyyy.mm.dd", true, 1900, "25.12.31", fromYmd(1925, 12, 31)},    // two digits: epoch
        {"yyyy.mm.dd", true, 1950, "25.12.31", fromYmd(2025, 12, 31)},
        {"yyyy.mm.dd", true, 1950, "50.01.01", fromYmd(1950, 1, 1)},
        {"mm/dd/yy", false, 1900, "12/31/99", fromYmd(1999, 12, 31)},
        {"mm/dd/yy", false, 1900, "12/31/2025", fromYmd(2025, 12, 31)},
        {"dd.mm.yyyy", true, 1900, " 1. 2.2025", fromYmd(2025, 2, 1)},
    };
    for (const Case& c : cases) {
        use(c.format, c.century, c.epoch);
        EXPECT_EQ(ctod(c.text), c.expected) << c.format << " " << c.text << " epoch " << c.epoch;
    }
}

TEST_F(DateFormat, RoundTripEveryDayOfALeapYear) {
    use("yyyy.mm.dd", true);
    for (Date d = fromYmd(2024, 1, 1); d <= fromYmd(2024, 12, 31); d.jd++) {
        ASSERT_EQ(ctod(dtoc(d)), d) << dtoc(d);
        ASSERT_EQ(fromDtos(dtos(d)), d) << dtos(d);
    }
}

TEST_F(DateFormat, DtosAndStod) {
    EXPECT_EQ(dtos(fromYmd(1999, 1, 2)), "19990102");
    EXPECT_EQ(dtos(Date{}), "        ");
    EXPECT_EQ(fromDtos("20240229"), fromYmd(2024, 2, 29));
    EXPECT_EQ(fromDtos("20250229"), Date{});
    EXPECT_EQ(fromDtos("        "), Date{});
    EXPECT_EQ(fromDtos("2024"), Date{});
    EXPECT_EQ(fromDtos("2024-02-2"), Date{});
}

TEST_F(DateFormat, NamesInTheCurrentLanguage) {
    settings().language = "HU";
    EXPECT_EQ(monthName(1), "janu\xA0r");
    EXPECT_EQ(monthName(10), "okt\xA2" "ber");
    EXPECT_EQ(dayName(1), "vas\xA0rnap");
    EXPECT_EQ(dayName(5), "cs\x81t\x94rt\x94k");
    EXPECT_EQ(monthName(13), "");
    EXPECT_EQ(dayName(0), "");
    settings().language = "EN";
    EXPECT_EQ(monthName(12), "December");
    EXPECT_EQ(dayName(7), "Saturday");
}

}  // namespace
}  // namespace vemo
