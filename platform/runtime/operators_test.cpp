// One line per row of the coercion table in operators.h.
#include "platform/runtime/operators.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/error.h"
#include "platform/values/settings.h"

namespace vemo::ops {
namespace {

Value apply(void (*op)(Value&, const Value&), Value a, const Value& b) {
    op(a, b);
    return a;
}

bool cmp(const Value& a, const Value& b, Compare how) {
    Value r = a;
    compare(r, b, how);
    return r.logical();
}

Date ymd(int y, int m, int d) { return fromYmd(y, m, d); }

class Operators : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = setErrorHandler({});  // no handler: every raise throws
        settings().exact = false;
    }
    void TearDown() override {
        setErrorHandler(saved_);
        settings().exact = false;
    }

private:
    ErrorHandler saved_;
};

TEST_F(Operators, Numbers) {
    const Value a = Value::number(1.25, 0, 2), b = Value::number(2.5, 0, 1);
    EXPECT_EQ(apply(plus, a, b).num(), 3.75);
    EXPECT_EQ(apply(plus, a, b).numberInfo().decimals, 2);       // the larger
    EXPECT_EQ(apply(minus, a, b).num(), -1.25);
    EXPECT_EQ(apply(multiply, a, b).numberInfo().decimals, 3);   // the sum
    EXPECT_EQ(apply(divide, Value(7), Value(2)).num(), 3.5);
    EXPECT_EQ(apply(divide, Value(7), Value(2)).numberInfo().decimals, -1);  // SET DECIMALS
    EXPECT_EQ(apply(divide, Value(8), Value(2)).numberInfo().decimals, 0);   // whole quotient
    EXPECT_EQ(apply(modulo, Value(-7), Value(3)).num(), -1);
    EXPECT_EQ(apply(power, Value(2), Value(10)).num(), 1024);
    EXPECT_EQ(apply(plus, Value(1), Value(2)).numberInfo().decimals, 0);    // whole stays whole
}

TEST_F(Operators, DivisionByZeroGoesThroughTheHandler) {
    setErrorHandler([](Error& e) { return ErrorReply::substitute(Value(e.subCode)); });
    EXPECT_EQ(apply(divide, Value(1), Value(0)).num(), 1340);
    EXPECT_EQ(apply(modulo, Value(1), Value(0)).num(), 1341);
    setErrorHandler({});
    try {
        apply(divide, Value(5), Value(0));
        FAIL();
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.error().genCode, EG_ZERODIV);
        EXPECT_EQ(e.error().args.size(), 2u);
    }
}

TEST_F(Operators, Texts) {
    EXPECT_EQ(apply(plus, Value("ab "), Value("cd")).text(), "ab cd");
    EXPECT_EQ(apply(minus, Value("ab  "), Value("cd ")).text(), "abcd   ");
    EXPECT_EQ(apply(minus, Value("   "), Value("x")).text(), "x   ");
}

TEST_F(Operators, DatesAndTimestamps) {
    EXPECT_EQ(apply(plus, Value(ymd(2024, 2, 28)), Value(2)).date(), ymd(2024, 3, 1));
    EXPECT_EQ(apply(plus, Value(1), Value(ymd(2024, 12, 31))).date(), ymd(2025, 1, 1));
    EXPECT_EQ(apply(minus, Value(ymd(2025, 1, 1)), Value(1)).date(), ymd(2024, 12, 31));
    EXPECT_EQ(apply(minus, Value(ymd(2025, 3, 1)), Value(ymd(2025, 2, 1))).num(), 28);
    const Timestamp noon{ymd(2025, 1, 1), 12 * 3600000};
    const Value later = apply(plus, Value(noon), Value(0.75));
    EXPECT_EQ(later.timestamp().date, ymd(2025, 1, 2));
    EXPECT_EQ(later.timestamp().ms, 6 * 3600000);
    EXPECT_EQ(apply(minus, later, Value(noon)).num(), 0.75);
    EXPECT_EQ(apply(minus, Value(noon), Value(0.5)).timestamp().ms, 0);
    EXPECT_EQ(apply(plus, Value(ymd(9999, 12, 30)), Value(1)).date(), ymd(9999, 12, 31));
}

TEST_F(Operators, UnaryOperators) {
    Value n = Value::number(2.5, 6, 1);
    negate(n);
    EXPECT_EQ(n.num(), -2.5);
    EXPECT_EQ(n.numberInfo().width, 6);
    unaryPlus(n);
    EXPECT_EQ(n.num(), -2.5);
    Value l(true);
    logicalNot(l);
    EXPECT_FALSE(l.logical());
    Value d(ymd(2025, 1, 1));
    EXPECT_THROW(negate(d), ErrorException);
}

TEST_F(Operators, TextEqualityFollowsSetExact) {
    EXPECT_TRUE(cmp("abc", "ab", Compare::Equal));     // right is a prefix of left
    EXPECT_FALSE(cmp("ab", "abc", Compare::Equal));
    EXPECT_TRUE(cmp("abc", "", Compare::Equal));       // "" equals anything
    EXPECT_FALSE(cmp("abc", "ab", Compare::NotEqual));
    EXPECT_TRUE(cmp("ab  ", "ab", Compare::Equal));
    settings().exact = true;
    EXPECT_FALSE(cmp("abc", "ab", Compare::Equal));
    EXPECT_TRUE(cmp("ab  ", "ab", Compare::Equal));    // trailing blanks do not count
    EXPECT_TRUE(cmp("ab", "ab   ", Compare::Equal));
    EXPECT_FALSE(cmp("abc", "", Compare::Equal));
    EXPECT_TRUE(cmp("abc", "ab", Compare::NotEqual));
}

TEST_F(Operators, ExactEqualityIsByteForByte) {
    EXPECT_FALSE(cmp("ab ", "ab", Compare::ExactEqual));
    EXPECT_FALSE(cmp("abc", "ab", Compare::ExactEqual));
    EXPECT_TRUE(cmp("ab", "ab", Compare::ExactEqual));
    settings().exact = true;
    EXPECT_FALSE(cmp("ab ", "ab", Compare::ExactEqual));
}

TEST_F(Operators, TextOrderIsHungarian) {
    // CP852: 0xB5 Á, 0x90 É, 0xA0 á, 0x8A Ő, 0x99 Ö
    EXPECT_TRUE(cmp("\xB5", "B", Compare::Less));          // Á before B (not by byte value)
    EXPECT_TRUE(cmp("Z", "\xA0", Compare::Less));          // upper case before lower case
    EXPECT_TRUE(cmp("\x99", "\x8A", Compare::Less));       // Ö before Ő
    EXPECT_TRUE(cmp("E", "\x90", Compare::LessEqual));
    EXPECT_TRUE(cmp("B", "\xB5", Compare::Greater));
    EXPECT_TRUE(cmp("abc", "ab", Compare::GreaterEqual));
    EXPECT_FALSE(cmp("abc", "ab", Compare::Greater));      // exact off: equal over "ab"
    settings().exact = true;
    EXPECT_TRUE(cmp("abc", "ab", Compare::Greater));
}

TEST_F(Operators, OtherKindsCompareByValue) {
    EXPECT_TRUE(cmp(Value(2), Value(10), Compare::Less));
    EXPECT_TRUE(cmp(Value(ymd(2025, 1, 1)), Value(ymd(2024, 12, 31)), Compare::Greater));
    EXPECT_TRUE(cmp(Value(ymd(2025, 1, 1)), Value(Timestamp{ymd(2025, 1, 1), 1}), Compare::Less));
    EXPECT_TRUE(cmp(Value(false), Value(true), Compare::Less));
    EXPECT_TRUE(cmp(Value(true), Value(true), Compare::ExactEqual));
}

TEST_F(Operators, NilEqualsOnlyNil) {
    EXPECT_TRUE(cmp(Value(), Value(), Compare::Equal));
    EXPECT_FALSE(cmp(Value(), Value(0), Compare::ExactEqual));
    EXPECT_TRUE(cmp(Value(""), Value(), Compare::NotEqual));
    EXPECT_THROW(cmp(Value(), Value(), Compare::Less), ErrorException);
}

TEST_F(Operators, ContainersCompareByIdentityWithExactEqualityOnly) {
    const Value a = Value::array({1}), b = Value::array({1});
    EXPECT_TRUE(cmp(a, a, Compare::ExactEqual));
    EXPECT_FALSE(cmp(a, b, Compare::ExactEqual));
    EXPECT_THROW(cmp(a, a, Compare::Equal), ErrorException);
}

TEST_F(Operators, Substring) {
    Value r("b");
    contains(r, Value("abc"));
    EXPECT_TRUE(r.logical());
    r = Value("");
    contains(r, Value("abc"));
    EXPECT_FALSE(r.logical());
    r = Value("abcd");
    contains(r, Value("abc"));
    EXPECT_FALSE(r.logical());
}

TEST_F(Operators, MismatchedKindsRaiseWithTheOperatorsSubcode) {
    struct Case {
        void (*op)(Value&, const Value&);
        Value a, b;
        int subCode;
    } cases[] = {
        {plus, Value("a"), Value(1), 1081},        {plus, Value(), Value(), 1081},
        {plus, Value(ymd(2025, 1, 1)), Value(ymd(2025, 1, 1)), 1081},
        {minus, Value(1), Value(ymd(2025, 1, 1)), 1082}, {multiply, Value("a"), Value(2), 1083},
        {divide, Value(1), Value("a"), 1084},      {modulo, Value(true), Value(1), 1085},
        {power, Value("2"), Value(2), 1088},       {contains, Value(1), Value("1"), 1109},
        // dates moved before the empty date or past 9999-12-31
        {plus, Value(ymd(9999, 12, 31)), Value(1), 1081}, {plus, Value(ymd(2025, 1, 1)), Value(1e300), 1081},
        {plus, Value(3e9), Value(ymd(2025, 1, 1)), 1081}, {minus, Value(Date{}), Value(1), 1082},
        {plus, Value(Timestamp{ymd(2025, 1, 1), 0}), Value(-1e300), 1081},
        {minus, Value(Timestamp{ymd(2025, 1, 1), 0}), Value(std::nan("")), 1082},
    };
    for (Case& c : cases) {
        try {
            apply(c.op, c.a, c.b);
            ADD_FAILURE() << c.subCode;
        } catch (const ErrorException& e) {
            EXPECT_EQ(e.error().genCode, EG_ARG);
            EXPECT_EQ(e.error().subCode, c.subCode);
            ASSERT_EQ(e.error().args.size(), 2u);
            EXPECT_EQ(e.error().args[0].type(), c.a.type());  // the operands in their own order
        }
    }
    EXPECT_THROW(cmp(Value(1), Value("1"), Compare::Equal), ErrorException);
}

}  // namespace
}  // namespace vemo::ops
