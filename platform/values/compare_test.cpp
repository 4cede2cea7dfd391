#include "platform/values/compare.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/values/settings.h"

namespace vemo {
namespace {

TEST(Compare, TextEqualityUnderExact) {
    struct Case {
        const char* left;
        const char* right;
        bool exact, expected;
    } cases[] = {
        {"abc", "ab", false, true},   {"ab", "abc", false, false}, {"abc", "", false, true},
        {"abc", "abc", false, true},  {"abc", "ab", true, false},  {"abc  ", "abc", true, true},
        {"abc", "abc ", true, true},  {" abc", "abc", true, false}, {"", "", true, true},
        {"ABC", "abc", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(textEqual(c.left, c.right, c.exact), c.expected) << c.left << "|" << c.right << "|" << c.exact;
}

TEST(Compare, ScanEqualityByType) {
    settings().exact = false;
    EXPECT_TRUE(scanEqual(Value("abc"), Value("ab")));
    EXPECT_FALSE(scanEqual(Value("abc"), Value("ab"), true));
    EXPECT_TRUE(scanEqual(Value(2), Value(2.0)));
    EXPECT_FALSE(scanEqual(Value(2), Value("2")));
    EXPECT_TRUE(scanEqual(Value(fromYmd(2025, 1, 1)), Value(Timestamp{fromYmd(2025, 1, 1), 0})));
    EXPECT_TRUE(scanEqual(Value(), Value()));
    const Value a = Value::array({1});
    EXPECT_TRUE(scanEqual(a, a));
    EXPECT_FALSE(scanEqual(a, Value::array({1})));
}

TEST(Compare, SortOrderGroupsTypesAndCollatesTexts) {
    // \xB5 is Á: after A and before B in the Hungarian order, not after Z as in byte order.
    std::vector<Value> v = {Value("B"), Value(2), Value("\xB5"), Value(), Value(fromYmd(2025, 1, 1)),
                            Value(true), Value("A"), Value(-1), Value(false)};
    std::stable_sort(v.begin(), v.end(), sortsBefore);
    std::string letters;
    for (const Value& x : v) letters += x.typeLetter();
    EXPECT_EQ(letters, "ULLNNDCCC");
    EXPECT_FALSE(v[1].logical());
    EXPECT_EQ(v[3].num(), -1);
    EXPECT_EQ(v[6].text(), "A");
    EXPECT_EQ(v[7].text(), "\xB5");
}

}  // namespace
}  // namespace vemo
