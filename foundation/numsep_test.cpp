#include "foundation/numsep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "platform/values/regex.h"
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

// The rule as regular expressions state it: a run of "0-9.,-/" after a word boundary, rewritten
// when the whole run is a grouped number. The scanner must agree with it on every text.
std::string byExpressions(std::string_view text, std::string_view dec, std::string_view group) {
    static const auto run = Regex::compile("\\b([0-9.,-/]+)", false, true);
    static const auto grouped = Regex::compile("^(\\d{1,3}(,\\d{3})*(\\.\\d+)?)$", true, false);
    std::string out;
    size_t done = 0;
    for (const Regex::Match& m : run->matchAll(text)) {
        const std::string_view r = text.substr(m.groups[0].start, m.groups[0].end - m.groups[0].start);
        if (r.size() < 3 || std::count(r.begin(), r.end(), '.') > 1 || grouped->matchAll(r, 1).empty()) continue;
        out.append(text.substr(done, m.groups[0].start - done));
        for (const char c : r) out += c == ',' ? std::string(group) : c == '.' ? std::string(dec) : std::string(1, c);
        done = m.groups[0].end;
    }
    return out.append(text.substr(done));
}

TEST(NumSep, StrChgSepAgreesWithTheExpressionsOnTrickyTexts) {
    const char* tricky[] = {
        "1,234", "12,345.678", "123,456,789.1", "1234,567", "1,23", "1,2345", "1,234.", "1,234.5.6", ".1,234",
        ",123", "1,234,", "-1,234", "1,234-", "1/2,345", "a1,234", "_1,234", ("\x82" "1,234"), "1,234\x82", "Ft1,234",
        "x.1,234 y", "5-1,234", "1,234 2,345,678.9 3.14", "(1,234)", "1,234%", "1..2", "12.", "1.5", "99",
        "2025.12.31.", "A12.5 b 12.5", "\t1,000\r\n2,000", "1,000,00", "0,000.0", "1,234a", "1,234_5",
    };
    for (const char* t : tricky)
        for (const auto& [dec, group] : {std::pair<const char*, const char*>{",", "."}, {",", "\\~"}, {".", ""}})
            EXPECT_EQ(STRCHGSEP(t, Value(dec), Value(group)), byExpressions(t, dec, group)) << t;

    // Random texts over the characters that matter, with letters, "_" and a CP852 letter.
    std::mt19937 random(852);
    const std::string alphabet = "0123456789012345.,.,-/ a_\x82";
    for (int n = 0; n < 3000; ++n) {
        std::string t(random() % 24, ' ');
        for (char& c : t) c = alphabet[random() % alphabet.size()];
        ASSERT_EQ(STRCHGSEP(t, Value(","), Value(" ")), byExpressions(t, ",", " ")) << t;
    }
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
