#include "platform/values/transform.h"

#include <gtest/gtest.h>

#include "platform/values/number.h"
#include "platform/values/settings.h"

namespace vemo {
namespace {

struct Case {
    Value value;
    const char* picture;
    const char* expected;
};

class Transform : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = settings();
        settings().decimals = 2;
        settings().dateFormat = "yyyy.mm.dd";
        settings().century = true;
    }
    void TearDown() override { settings() = saved_; }

    static void expectAll(const std::vector<Case>& cases) {
        for (const Case& c : cases)
            EXPECT_EQ(transform(c.value, c.picture), c.expected) << "case " << (&c - cases.data()) << ": \"" << c.picture << '"';
    }

private:
    Settings saved_;
};

TEST_F(Transform, NumbersThroughMasks) {
    expectAll({
        {1234567, "@E 999,999,999,999", "      1.234.567"},
        {-1234567, "@E 999,999,999,999", "     -1.234.567"},
        {1234567, "999,999,999,999", "      1,234,567"},
        {Value(1234.5), "999,999.99", "  1,234.50"},
        {Value(1234.5), "@E 999,999.99", "  1.234,50"},
        {Value(-234.5), "999,999.99", "   -234.50"},  // the minus next to the digits
        {Value(-1234.5), "9,999.99", "********"},      // no place left for the minus
        {Value(0.5), "999.99", "  0.50"},
        {Value(0.5), ".99", ".50"},
        {Value(-0.5), ".99", "***"},
        {Value(-0.001), "9.99", "0.00"},
        {Value(2.675), "9.99", "2.68"},
        {Value(99.999), "99.99", "*****"},
        {1234567, "999,999", "*******"},
        {Value(1234567.891), "@RK 9,999,999.99", "1,234,567.89"},
        {Value(1234.5), "@R 9 999.99", "1 234.50"},  // a literal stays in place
        {Value(12.5), "$$$,$$9.99", "$$$$$12.50"},
        {Value(12.5), "***,**9.99", "*****12.50"},
        {Value(-12.5), "$$$,$$9.99", "$$$$-12.50"},
        {42, "@L 99999", "00042"},
        {-42, "@L 99999", "-0042"},
        {12, "####", "  12"},
    });
}

TEST_F(Transform, NumberFunctions) {
    expectAll({
        {0, "@Z 999.99", "      "},
        {Value(0.0), "@Z", "             "},
        {5, "@Z 999", "  5"},
        {-5, "@X 999", "  5 DB"},
        {5, "@X 999", "  5"},
        {5, "@C 999", "  5 CR"},
        {-5, "@C 999", " -5"},
        {0, "@C 999", "  0"},
        {-5, "@( 999", "( 5)"},
        {-5, "@) 999", " (5)"},
        {5, "@( 999", "  5"},
        {-123, "@( 999", "****"},
        {5, "@B 999", "5  "},
        {-5, "@B 999", "-5 "},
        {Value(Number{-1234.5, 0, 1}), "@(", "(     1234.5)"},
    });
}

TEST_F(Transform, NumbersWithoutMaskFollowTheirOwnWidth) {
    expectAll({
        {123, "", "       123"},
        {Value(literalNumber(1234.5, 1)), "", "      1234.5"},
        {Value(fieldNumber(1234.5, 10, 2)), "@E", "   1234,50"},
        {Value(fieldNumber(-7, 5, 0)), "@L", "-0007"},
        {Value(fieldNumber(7, 5, 0)), "@B", "7    "},
        {Value(1.0 / 3), "", "         0.33"},
    });
}

TEST_F(Transform, Texts) {
    expectAll({
        {"abc", "", "abc"},
        {"abc", "@!", "ABC"},
        {"\xA0rv\xA1z", "@!", "\xB5RV\xD6Z"},  // árvíz
        {"0112345678", "@R XX-XX-XXXXXX", "01-12-345678"},
        {"0112345678", "XX-XX-XXXXXX", "01-23-5678  "},  // literals overlay without @R
        {"ab", "@R !!-!!", "AB-  "},
        {"abcdef", "XX", "ab"},
        {"20251231", "@R 9999.99.99", "2025.12.31"},
        {"", "@R 9999.99.99", "    .  .  "},
        {"hello world", "@S5", "hello"},
        {"abc", "@S10", "abc"},
        {"abc", "@S AAAAA", "abc  "},
        {"abc", "!xx", "Abc"},
        {"12345678", "@R 99999999-9-99", "12345678- -  "},
        {"2025.03.07", "@D", "2025.03.07"},
    });
}

TEST_F(Transform, DatesLogicalsAndTimestamps) {
    const Value d(fromYmd(2025, 3, 7));
    expectAll({
        {d, "", "2025.03.07"},
        {d, "@D", "2025.03.07"},
        {d, "@E", "2025.07.03"},
        {d, "@2", "25.03.07"},
        {Value(Date{}), "", "    .  .  "},
        {Value(Date{}), "@Z", "          "},
        {true, "", "T"},
        {false, "", "F"},
        {false, "Y", "N"},
        {true, "@R (L)", "(T)"},
        {Value(Timestamp{fromYmd(2025, 3, 7), ((13 * 60 + 5) * 60 + 9) * 1000 + 250}), "", "2025.03.07 13:05:09.250"},
        {Value(), "999", ""},
    });
    settings().dateFormat = "mm/dd/yy";
    settings().century = false;
    EXPECT_EQ(transform(d, "@E"), "07/03/25");
    EXPECT_EQ(transform(d, "@4"), "03/07/2025");
}

TEST_F(Transform, ParsedPictureCarriesEntryFlags) {
    Picture p = parsePicture("@KS60! AAA");
    EXPECT_TRUE(p.clearOnFirstKey);
    EXPECT_EQ(p.scrollWidth, 60);
    EXPECT_TRUE(p.upper);
    EXPECT_EQ(p.mask, "AAA");
    EXPECT_EQ(parsePicture("@P#").passwordChar, '#');
    p = parsePicture("@PK");
    EXPECT_EQ(p.passwordChar, '*');
    EXPECT_TRUE(p.clearOnFirstKey);
    EXPECT_EQ(parsePicture("999.99").mask, "999.99");
    EXPECT_EQ(parsePicture("@R").mask, "");
}

}  // namespace
}  // namespace vemo
