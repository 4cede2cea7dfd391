#include "platform/values/regex.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(Regex, FindsEveryMatchWithGroups) {
    auto re = Regex::compile("([a-z])([0-9]+)?", true, false);
    ASSERT_TRUE(re);
    EXPECT_EQ(re->groupCount(), 2u);
    const auto m = re->matchAll("a1 b c22");
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].whole.start, 0u);
    EXPECT_EQ(m[0].whole.end, 2u);
    EXPECT_FALSE(m[1].groups[1].matched());  // "b" has no digits
    EXPECT_EQ(m[2].groups[1].start, 6u);
    EXPECT_EQ(re->matchAll("a1 b c22", 2).size(), 2u);
}

TEST(Regex, EmptyMatchesMoveOn) {
    auto re = Regex::compile("x*", true, false);
    EXPECT_EQ(re->matchAll("abc").size(), 4u);  // before a, b, c and at the end
}

TEST(Regex, FlagsAndBytes) {
    EXPECT_EQ(Regex::compile("abc", false, false)->matchAll("xABCx").size(), 1u);
    EXPECT_EQ(Regex::compile("abc", true, false)->matchAll("xABCx").size(), 0u);
    EXPECT_EQ(Regex::compile("^b", true, true)->matchAll("a\nb").size(), 1u);
    EXPECT_EQ(Regex::compile("^b", true, false)->matchAll("a\nb").size(), 0u);
    EXPECT_EQ(Regex::compile("\xA0+", true, false)->matchAll("x\xA0\xA0y")[0].whole.end, 3u);  // a CP852 byte
}

TEST(Regex, BadPatternsAreReported) {
    std::string error;
    EXPECT_EQ(Regex::compile("(a", true, false, &error), nullptr);
    EXPECT_NE(error.find("offset"), std::string::npos);
}

}  // namespace
}  // namespace vemo
