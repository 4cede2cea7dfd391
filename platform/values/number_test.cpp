/*
 * Tests for numbers as text: STR formatting at a given width and decimals, the decimals and widths
 * that origins and arithmetic give, half-away rounding, VAL, STRZERO, and the writers that fill a
 * buffer, a reused Value or a key string in place. formatNumber with strZero serves as the
 * reference text that formatNumberAt, formatNumberInto, writeFormattedNumber and writeStoredNumber
 * must reproduce, and printf is in turn the reference for formatNumber on values exact in binary.
 * Several tests change settings().decimals, which is shared, and set it back to 2 before they end.
 * Randomized loops use fixed seeds, so a failure repeats on every run.
 */
#include "platform/values/number.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "platform/values/settings.h"

namespace vemo {
namespace {

TEST(Number, FormatWithWidthAndDecimals) {
    struct Case {
        double value;
        int width, decimals;
        const char* expected;
    } cases[] = {
        {123, 10, 0, "       123"},
        {2.675, 6, 2, "  2.68"},           // 267.4999... counts as 267.5
        {-2.675, 6, 2, " -2.68"},
        {1.005, 5, 2, " 1.01"},
        {0.285, 4, 2, "0.29"},
        {1234567.125, 11, 2, " 1234567.13"},
        {0.5, 3, 0, "  1"},
        {-0.5, 3, 0, " -1"},
        {99.999, 6, 2, "100.00"},
        {-0.001, 5, 2, " 0.00"},           // no minus on a zero result
        {12345, 4, 0, "****"},
        {-1234, 4, 0, "****"},
        {-123, 4, 0, "-123"},
        {1.5, 3, 2, "1.5"},                // decimals cut to the width
        {7, 0, 0, "         7"},           // width 0: the default 10
        {1e20, 25, 2, " 100000000000000000000.00"},
        {NAN, 5, 0, "*****"},
        {INFINITY, 3, 0, "***"},
    };
    // The message names value, width and decimals, so a failure points at its case.
    for (const Case& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.width, c.decimals), c.expected) << c.value << " " << c.width << "," << c.decimals;
}

TEST(Number, DefaultTextFollowsTheOrigin) {
    // computedNumber leaves decimals at -1, which str resolves from this setting, so
    // computedNumber(2.5) shows "2.50" after the default 10 integer places.
    settings().decimals = 2;
    // Widths traced: field N(12,2) has 12 - 2 - 1 = 9 integer places plus ".30"; 10000000000 is at
    // least 1e10 and -1000000000 is at most -1e9, so both take 20 places, while -999999999 fills
    // exactly 10.
    struct Case {
        Number n;
        const char* expected;
    } cases[] = {
        {Value(5).numberInfo(), "         5"},
        {computedNumber(2.5), "         2.50"},
        {literalNumber(1.5, 1), "         1.5"},
        {fieldNumber(12.3, 12, 2), "       12.30"},
        {fieldNumber(42, 5, 0), "   42"},
        {fieldNumber(123456, 5, 0), "*****"},
        {Value(int64_t{10000000000}).numberInfo(), "         10000000000"},
        {Value(-1000000000).numberInfo(), "         -1000000000"},
        {Value(-999999999).numberInfo(), "-999999999"},
    };
    for (const Case& c : cases) EXPECT_EQ(str(c.n), c.expected) << c.n.value;
    // With 4 the same kind of number shows four decimals, because decimals are read when str runs.
    settings().decimals = 4;
    EXPECT_EQ(str(computedNumber(1.0 / 3)), "         0.3333");
    // Restores 2 for the tests that follow.
    settings().decimals = 2;
}

TEST(Number, ArithmeticGivesResultDecimals) {
    settings().decimals = 2;
    // Decimals here: field 2, one 0, lit 3 as written.
    const Number field = fieldNumber(1.25, 10, 2), one = Value(1).numberInfo(), lit = literalNumber(0.125, 3);
    EXPECT_EQ(combineForAdd(field, one).decimals, 2);
    EXPECT_EQ(combineForAdd(field, lit).decimals, 3);
    EXPECT_EQ(combineForSubtract(one, lit).value, 0.875);
    // Two SET DECIMALS operands keep -1, so the result still follows the setting.
    EXPECT_EQ(combineForAdd(computedNumber(1), computedNumber(2)).decimals, -1);
    // A written count wins over -1: the result takes lit's 3.
    EXPECT_EQ(combineForAdd(computedNumber(1), lit).decimals, 3);
    EXPECT_EQ(combineForMultiply(field, lit).decimals, 5);
    EXPECT_EQ(combineForMultiply(one, one).decimals, 0);
    // The computed operand counts as SET DECIMALS (2) here, so the product has 2 + 2 = 4.
    EXPECT_EQ(combineForMultiply(computedNumber(2), field).decimals, 4);

    const Number six = Value(6).numberInfo(), three = Value(3).numberInfo(), four = Value(4).numberInfo();
    // Both operands have 0 decimals and 3 divides 6, so the quotient has 0 decimals.
    const Number exact = combineForDivide(six, three);
    EXPECT_EQ(exact.value, 2);
    EXPECT_EQ(exact.decimals, 0);
    EXPECT_EQ(combineForDivide(six, four).decimals, -1);
    // The field's 2 decimals make it not whole even though 6 / 3 divides evenly, so the result
    // takes SET DECIMALS.
    EXPECT_EQ(combineForDivide(fieldNumber(6, 5, 2), three).decimals, -1);

    // Negation keeps the field's 7 integer places: "     -1" plus ".25" is the 10-character text.
    const Number neg = negate(field);
    EXPECT_EQ(neg.value, -1.25);
    EXPECT_EQ(neg.width, field.width);
    EXPECT_EQ(str(neg), "     -1.25");
}

TEST(Number, RoundHalfAwayFromZero) {
    // 0.1 + 0.2 is just above 0.3 and still rounds to 0.3; negative places round to hundreds, with
    // 1250 going to 1300; places of -400 or INT_MIN give 0.
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {
        {2.675, 2, 2.68},  {-2.675, 2, -2.68}, {1.005, 2, 1.01}, {1.0049, 2, 1.0},  {2.5, 0, 3},
        {-2.5, 0, -3},     {0.1 + 0.2, 1, 0.3}, {1234.5678, -2, 1200}, {1250, -2, 1300}, {-1250, -2, -1300},
        {123.456, 5, 123.456}, {0, 2, 0}, {1e308, -308, 1e308}, {1e308, -400, 0}, {5, INT_MIN, 0},
    };
    // Exact double comparison: each expected value is the double nearest the decimal result.
    for (const Case& c : cases) EXPECT_EQ(roundHalfAway(c.value, c.decimals), c.expected) << c.value << " @" << c.decimals;
    // NaN is unequal to itself, so it is checked with isnan.
    EXPECT_TRUE(std::isnan(roundHalfAway(NAN, 2)));
}

// Large amounts scaled by their decimals pass 2^49, where a few units in the last place of
// the scaled value are as large as the half that decides the rounding.
TEST(Number, LargeAmountsKeepTheirWholeValue) {
    // 6e12 scaled by 100 is 6e14, above 2^49 (about 5.6e14).
    EXPECT_EQ(formatNumber(6e12, 16, 2), "6000000000000.00");
    EXPECT_EQ(formatNumber(-6e12, 17, 2), "-6000000000000.00");
    EXPECT_EQ(formatNumber(6e13, 16, 1), "60000000000000.0");
    // 6000000000000.5 is exact in binary, so the half is real and rounds up to ...001.
    EXPECT_EQ(formatNumber(6000000000000.5, 13, 0), "6000000000001");
    EXPECT_EQ(roundHalfAway(6e14, 0), 6e14);
    EXPECT_EQ(roundHalfAway(6e12, 2), 6e12);
    // The scaled value 600000000000012.5 is an exact half and goes away from zero to .13.
    EXPECT_EQ(roundHalfAway(6000000000000.125, 2), 6000000000000.13);
}

// "1e5" reads as 1 because no exponent is read; "12." gives 0 decimals since no digit follows the
// point; "1.2.3" stops at the second point.
TEST(Number, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
        int decimals;
    } cases[] = {
        {"123", 123, 0},    {"  -12.50xyz", -12.5, 2}, {"+3", 3, 0},   {"abc", 0, 0}, {"", 0, 0},
        {".5", 0.5, 1},     {"1.2.3", 1.2, 1},         {"-", 0, 0},    {".", 0, 0},   {"1e5", 1, 0},
        {"12.", 12, 0},     {"0.1", 0.1, 1},           {"  7 8", 7, 0},
    };
    for (const Case& c : cases) {
        const Number n = val(c.text);
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.decimals, c.decimals) << c.text;
    }
}

TEST(Number, StrZeroMovesTheSignToTheFront) {
    EXPECT_EQ(strZero(formatNumber(5, 4, 0)), "0005");
    EXPECT_EQ(strZero(formatNumber(-5, 4, 0)), "-005");
    EXPECT_EQ(strZero(formatNumber(12.5, 6, 1)), "0012.5");
    // Asterisks pass through strZero unchanged.
    EXPECT_EQ(strZero(formatNumber(12345, 4, 0)), "****");
}

// STR and STRZERO texts where the in-place path takes its shortcuts: whole numbers around
// 32 bits, a zero with a sign, halves, the sign exactly filling the width, and overflow.
TEST(Number, StrAndStrZeroAtTheEdgesOfTheShortPath) {
    // Each case gives both the STR text and the STRZERO text; -0.0 and -0.4 show no minus, -5
    // needs width 2, and 4294967295 and 4294967296 lie on either side of 32 bits.
    struct Case {
        double value;
        int width, decimals;
        const char* str;
        const char* zeros;
    } cases[] = {
        {-0.0, 3, 0, "  0", "000"},
        {-0.4, 4, 0, "   0", "0000"},
        {-0.5, 4, 0, "  -1", "-001"},
        {2.5, 3, 0, "  3", "003"},
        {-2.5, 3, 0, " -3", "-03"},
        {-5, 2, 0, "-5", "-5"},
        {-5, 1, 0, "*", "*"},
        {123, 3, 0, "123", "123"},
        {4294967295.0, 10, 0, "4294967295", "4294967295"},
        {4294967296.0, 11, 0, " 4294967296", "04294967296"},
        {-4294967295.0, 12, 0, " -4294967295", "-04294967295"},
        {600000000000000.0, 16, 0, " 600000000000000", "0600000000000000"},
        {7, 6, 2, "  7.00", "007.00"},
        {-7, 6, 2, " -7.00", "-07.00"},
        {NAN, 4, 0, "****", "****"},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.value) + " " + std::to_string(c.width) + "," + std::to_string(c.decimals);
        EXPECT_EQ(formatNumber(c.value, c.width, c.decimals), c.str) << where;
        EXPECT_EQ(strZero(formatNumber(c.value, c.width, c.decimals)), c.zeros) << where;
        // formatNumberAt has to match both texts, each time from a fresh buffer; the span views
        // buf and is read while buf is alive.
        for (const bool zeros : {false, true}) {
            NumberBuffer buf;
            const std::span<char> t = formatNumberAt(buf, c.value, c.width, c.decimals, zeros);
            EXPECT_EQ(std::string(t.data(), t.size()), zeros ? c.zeros : c.str) << where;
        }
    }
}

// Where rounding is not in question (values exact in binary), the text is printf's: digits,
// point, sign and padding land in the right places at every width and count of decimals,
// including widths beyond the in-place buffer.
TEST(Number, FormatAgreesWithPrintfOnExactValues) {
    std::mt19937_64 random(13);
    for (int i = 0; i < 20000; ++i) {
        const int decimals = static_cast<int>(random() % 6);
        const int width = static_cast<int>(random() % 24) + 1;
        // An integer in [-1e10, 1e10) divided by 4 has a fraction of .0, .25, .5 or .75, all exact
        // in binary.
        const double value = static_cast<double>(static_cast<int64_t>(random() % 20000000000) - 10000000000) / 4;
        // This is the count formatNumber shows: width 3 with 5 decimals shows 1, and width 1 shows
        // 0.
        const int shown = decimals > width - 2 ? std::max(width - 2, 0) : decimals;
        // For example 0.25 with 1 decimal scales to 2.5; printf's rule for ties need not be half
        // away, so such cases are skipped.
        if (std::fmod(value * std::pow(10, shown), 1) != 0) continue;  // a half to round
        char expected[64];
        std::snprintf(expected, sizeof expected, "%*.*f", width, shown, value);
        // printf writes past the width when the text does not fit, and formatNumber then gives
        // width asterisks.
        const std::string want = static_cast<int>(std::strlen(expected)) > width ? std::string(static_cast<size_t>(width), '*') : expected;
        ASSERT_EQ(formatNumber(value, width, decimals), want) << value << " " << width << "," << decimals;
    }
    // 600 characters minus the 6 of "-12.50" leaves 594 blanks.
    EXPECT_EQ(formatNumber(-12.5, 600, 2), std::string(594, ' ') + "-12.50");
    EXPECT_EQ(formatNumber(NAN, 600, 2), std::string(600, '*'));
}

}  // namespace
}  // namespace vemo

namespace vemo {
namespace {

// STR written into a value that already holds something (a key part's slot keeps the last
// record's text) gives exactly the text a fresh string gets: nothing of the old text shows.
TEST(Number, FormatIntoReusedValueMatchesFreshText) {
    struct Case {
        double value;
        int width, decimals;
    } cases[] = {
        {7, 4, 0},    {-42, 5, 0},          {-42, 3, 0},         {0, 1, 0},        {-0.0, 3, 0},
        {9999, 4, 0}, {10000, 4, 0},        {-5, 1, 0},          {-5, 2, 0},       {4294967295.0, 10, 0},
        {4294967295.0, 9, 0},  {4294967296.0, 11, 0}, {12.5, 6, 2}, {12.5, 3, 2},  {7, 0, 0},
        {123, 600, 0}, {-123, 600, 0},      {NAN, 4, 0},         {2.5, 3, 0},      {-0.4, 4, 0},
    };
    // Earlier contents of several kinds, including text longer and shorter than most results, none
    // of which may show in the output.
    const Value before[] = {Value(), Value(3), Value(""), Value("x"), Value(std::string(40, '#'))};
    // Whole numbers of every count of digits, both signs, in every width around them.
    std::mt19937_64 random(29);
    // One Value is reused across all iterations, so each write lands on the text of the previous
    // one.
    Value reused;
    for (int i = 0; i < 20000; ++i) {
        // From 1 to 10 digits, the magnitude below 10^digits, negative one time in three.
        const uint64_t digits = random() % 10 + 1;
        const double magnitude = static_cast<double>(random() % static_cast<uint64_t>(std::pow(10, digits)));
        const double value = random() % 3 == 0 ? -magnitude : magnitude;
        const int width = static_cast<int>(random() % 12) + 1;
        const bool zeros = random() % 2 == 0;
        const std::string fresh = formatNumber(value, width, 0);
        formatNumberInto(reused, value, width, 0, zeros);
        ASSERT_EQ(reused.text(), zeros ? strZero(fresh) : fresh) << value << " " << width << (zeros ? " zeros" : "");
    }
    for (const Case& c : cases) {
        for (const bool zeros : {false, true}) {
            const std::string fresh = formatNumber(c.value, c.width, c.decimals);
            const std::string want = zeros ? strZero(fresh) : fresh;
            for (const Value& old : before) {
                Value out = old;
                formatNumberInto(out, c.value, c.width, c.decimals, zeros);
                // The result is text even when the old value held a number or nothing.
                ASSERT_TRUE(out.isText());
                EXPECT_EQ(out.text(), want) << c.value << " " << c.width << "," << c.decimals << (zeros ? " zeros" : "");
            }
        }
    }
}

// A number written from its stored text gives the text formatting the number gives, in any
// width and either fill; a text that is not the one the number itself gets is refused and
// nothing is written, as the value then has to be formatted.
TEST(Number, StoredNumbersWriteAsTheirValuesFormat) {
    // The write starts at 3 over "old key text", and the cut at the returned end leaves "old"
    // followed by the number.
    const auto formatted = [](double value, int width, int decimals, bool zeros) {
        std::string t = "old key text";
        t.resize(writeFormattedNumber(t, 3, value, width, decimals, zeros));
        return t;
    };
    // After a refusal, both the text and at must be left untouched.
    const auto fromStored = [](std::string_view stored, int width, int decimals, bool zeros) -> std::string {
        std::string t = "old key text";
        size_t at = 3;
        if (!writeStoredNumber(t, at, stored, width, decimals, zeros)) {
            EXPECT_EQ(t, "old key text");
            EXPECT_EQ(at, 3u);
            return "refused";
        }
        t.resize(at);
        return t;
    };
    // taken says whether the text is accepted at these decimals: "  12.5" lacks a second decimal,
    // "    -0" is a negative zero, and the 16-digit text exceeds 15 digits.
    struct Case {
        const char* stored;
        int decimals;  // STR's
        bool taken;
    } cases[] = {
        {"  1234", 0, true},          {"     0", 0, true},          {"   -42", 0, true},     {"999999", 0, true},
        {"-99999", 0, true},          {"     1234.50", 2, true},   {"    0.05", 2, true},   {"   -0.05", 2, true},
        {"999999999999999", 0, true}, {"1234567890.12345", 5, true}, {"7", 0, true},        {"     ", 0, false},
        {"******", 0, false},         {"   +42", 0, false},         {"  0042", 0, false},   {"    -0", 0, false},
        {" -0.00", 2, false},         {"  12,50", 2, false},        {"   .50", 2, false},   {"  12.5", 2, false},
        {"  12.50", 1, false},        {"  12.50", 0, false},        {"  1234", 2, false},   {"12 34", 0, false},
        {"  12  ", 0, false},         {"1234567890123456", 0, false}, {"   -", 0, false},   {"1e5", 0, false},
    };
    for (const Case& c : cases) {
        // The number the stored text stands for, formatted as the reference.
        const double value = std::strtod(c.stored, nullptr);
        for (const int width : {1, 2, 4, 6, 9, 12, 20})
            for (const bool zeros : {false, true}) {
                const std::string got = fromStored(c.stored, width, c.decimals, zeros);
                // Decimals that leave no room are fewer, and the stored text has to have those.
                const bool asked = c.decimals <= std::max(width - 2, 0);
                if (asked) {
                    EXPECT_EQ(got != "refused", c.taken) << '"' << c.stored << "\" " << width << "," << c.decimals;
                }
                // Any accepted text has to give exactly the formatted number.
                if (got != "refused") {
                    EXPECT_EQ(got, formatted(value, width, c.decimals, zeros))
                        << '"' << c.stored << "\" " << width << "," << c.decimals << (zeros ? " zeros" : "");
                }
            }
    }
    // Every number a table writes with its field's decimals is taken, and gives what the number gives.
    std::mt19937_64 random(31);
    // Values of up to 8 integer digits and three decimals, negative one time in three, stored with
    // 0 to 3 decimals.
    for (int i = 0; i < 20000; ++i) {
        const int decimals = static_cast<int>(random() % 4);
        const double whole = static_cast<double>(random() % 100000000);
        const double value = (random() % 3 == 0 ? -1 : 1) * (whole + static_cast<double>(random() % 1000) / 1000);
        const int length = static_cast<int>(random() % 14) + 1;
        // The text a field of this length and these decimals holds.
        const std::string stored = formatNumber(value, length, decimals);
        // Texts of asterisks and texts that read as zero are skipped.
        if (stored.find('*') != std::string::npos || std::strtod(stored.c_str(), nullptr) == 0) continue;
        const int width = static_cast<int>(random() % 16) + 1;
        const bool zeros = random() % 2 == 0;
        // Cases where the width would cut the decimals are skipped, as the stored text keeps them
        // all.
        if (decimals > std::max(width - 2, 0) && decimals > 0) continue;
        // The reference is the number read back from the stored text, which is already rounded,
        // not the random value.
        ASSERT_EQ(fromStored(stored, width, decimals, zeros),
                  formatted(std::strtod(stored.c_str(), nullptr), width, decimals, zeros))
            << '"' << stored << "\" " << width << "," << decimals;
    }
}

}  // namespace
}  // namespace vemo
