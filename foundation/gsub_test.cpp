#include "foundation/gsub.h"

#include <gtest/gtest.h>

#include "platform/runtime/error.h"

namespace vemo {
namespace {

Value upperBlock() {
    return makeBlock([](std::span<Value> a) {
        std::string s = a[0].text();
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return Value(s);
    });
}

TEST(Gsub, BlockReplacementsAndKeptMatches) {
    std::vector<std::string> seen;
    const Value block = makeBlock([&](std::span<Value> a) {
        seen.push_back(a[0].text());
        return a[0].text() == "1" ? Value() : Value("<" + a[0].text() + ">");
    });
    EXPECT_EQ(GSUB(Value("a1b22"), Value("[0-9]+"), block).text(), "a1b<22>");
    EXPECT_EQ(seen, (std::vector<std::string>{"22", "1"}));  // last match first
}

TEST(Gsub, TextReplacementsGroupsAndLimits) {
    EXPECT_EQ(GSUB(Value("a-b-c"), Value("-"), Value("+")).text(), "a+b+c");
    EXPECT_EQ(GSUB(Value("a-b-c"), Value("-"), Value("+"), Value(), Value(), Value(1)).text(), "a+b-c");
    EXPECT_EQ(GSUB(Value("x=1, y=2"), Value("(\\w)=\\d"), Value("$1")).text(), "$1, $1");  // no expansion
    EXPECT_EQ(GSUB(Value("x=1, y=2"), Value("(\\w)=\\d"), upperBlock()).text(), "X, Y");  // group 1 to the block
    EXPECT_EQ(GSUB(Value("abc"), Value("z"), Value("-")).text(), "abc");
    EXPECT_EQ(GSUB(Value("ABC abc"), Value("abc"), Value("-"), Value(false)).text(), "- -");
    EXPECT_EQ(GSUB(Value("ab"), Value(""), Value(".")).text(), ".a.b.");
}

TEST(Gsub, CompiledPatternsAndErrors) {
    const Value re = HB_REGEXCOMP(Value("^\\d+"), Value(true), Value(true));
    ASSERT_TRUE(re.isObject());
    EXPECT_EQ(GSUB(Value("12 a\n34 b"), re, Value("#")).text(), "# a\n# b");
    EXPECT_THROW(GSUB(Value("x"), Value("(x"), Value("")), ErrorException);
    EXPECT_EQ(GSUB(Value(5), Value("5"), Value("")).num(), 5);  // a non-text passes through
}

}  // namespace
}  // namespace vemo
