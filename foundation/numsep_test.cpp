#include "foundation/numsep.h"

#include <gtest/gtest.h>

#include "platform/values/settings.h"

namespace vemo {
namespace {

TEST(NumSep, StrChgSepRewritesGroupedNumbersOnly) {
    const Value comma(","), dot("."), blank(" ");
    struct Case {
        const char* text;
        Value decimal, grouping;
        const char* expected;
    } cases[] = {
        {"Total: 1,234,567.89 Ft", comma, dot, "Total: 1.234.567,89 Ft"},
        {"Total: 1,234,567.89 Ft", comma, blank, "Total: 1 234 567,89 Ft"},
        {"2025.12.31 and 1234.5 and 12-3,456", comma, dot, "2025.12.31 and 1234.5 and 12-3,456"},
        {"12.5% of 100", comma, dot, "12,5% of 100"},
        {"1,000 and 10,00 and 1,2345", comma, dot, "1.000 and 10,00 and 1,2345"},
        {"x1,234", comma, dot, "x1,234"},  // no word boundary before the digits
        {"", comma, dot, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(STRCHGSEP(c.text, c.decimal, c.grouping), c.expected) << c.text;
}

TEST(NumSep, XTransformSwapsTheSeparatorsOnce) {
    settings().decimals = 2;
    EXPECT_EQ(XTRANSFORM(Value(1234.5), "999,999.99", Value(","), Value(".")), "  1.234,50");
    EXPECT_EQ(XTRANSFORM(Value(1234.5), "@E 999,999.99", Value("."), Value(" ")), "  1 234.50");
    EXPECT_EQ(XTRANSFORM(Value(1234567), "999,999,999", Value(","), Value("")), "  1234567");
    EXPECT_EQ(XTRANSFORM(Value("a,b.c"), "", Value(","), Value(".")), "a,b.c");  // texts as formatted
    EXPECT_EQ(XTRANSFORM(Value(1234.5), "999,999.99"), "  1,234.50");            // the module pair
}

TEST(NumSep, SetNumSepReturnsThePreviousPair) {
    const Value before = SETNUMSEP(Value(","), Value("."));
    EXPECT_EQ(before.arr()[0].text(), ".");
    EXPECT_EQ(before.arr()[1].text(), ",");
    EXPECT_EQ(STRCHGSEP("1,234.5"), "1.234,5");
    EXPECT_EQ(XTRANSFORM(Value(1234.5), "9,999.99"), "1.234,50");
    const Value mine = SETNUMSEP(Value(), Value(" "));  // NIL keeps the decimal separator
    EXPECT_EQ(mine.arr()[1].text(), ".");
    EXPECT_EQ(SETNUMSEP(Value("."), Value(",")).arr()[0].text(), ",");
}

}  // namespace
}  // namespace vemo
