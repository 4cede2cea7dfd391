#include "foundation/valueutil.h"

#include <gtest/gtest.h>

#include "platform/runtime/error.h"

namespace vemo {
namespace {

TEST(ValueUtil, NvlAndValSafe) {
    const Value dflt("d");
    for (const Value& empty : {Value(), Value(0), Value(""), Value(false), Value(Date{}), Value::array()})
        EXPECT_EQ(NVL(empty, dflt).text(), "d") << empty.typeLetter();
    EXPECT_EQ(NVL(Value(3), dflt).num(), 3);
    EXPECT_EQ(VAL_SAFE(Value("0"), Value(5)).num(), 5);
    EXPECT_EQ(VAL_SAFE(Value(" 12.5 Ft"), Value(5)).num(), 12.5);
    EXPECT_EQ(VAL_SAFE(Value(7), Value(5)).num(), 7);
    EXPECT_EQ(VAL_SAFE(Value(fromYmd(2025, 1, 1)), Value(5)).num(), 5);
    EXPECT_TRUE(VAL_SAFE(Value("x"), Value()).isNil());
}

TEST(ValueUtil, OnOff) {
    for (const char* yes : {"on", "Yes", "IGEN", "igaz", "TRUE", "t", ".t."}) EXPECT_TRUE(_ONOFF(Value(yes))) << yes;
    for (const char* no : {"off", "no", "nem", "", " on", "1"}) EXPECT_FALSE(_ONOFF(Value(no))) << no;
    EXPECT_TRUE(_ONOFF(Value(2)));
    EXPECT_FALSE(_ONOFF(Value(0)));
    EXPECT_TRUE(_ONOFF(Value(true)));
    EXPECT_FALSE(_ONOFF(Value()));
}

TEST(ValueUtil, DecodeAndFirstNonEmpty) {
    const std::vector<Value> args = {Value("B"), Value("A"), Value(1), Value("B"), Value(2), Value(0)};
    EXPECT_EQ(DECODE(args).num(), 2);
    const std::vector<Value> prefix = {Value("AB"), Value("A"), Value(1), Value(0)};
    EXPECT_EQ(DECODE(prefix).num(), 0);  // exact comparison, no prefix match
    const std::vector<Value> onlyDefault = {Value(1), Value("d")};
    EXPECT_EQ(DECODE(onlyDefault).text(), "d");
    EXPECT_THROW(DECODE({}), ErrorException);
    const std::vector<Value> odd = {Value(1), Value(1), Value(2)};
    EXPECT_THROW(DECODE(odd), ErrorException);

    EXPECT_EQ(__ISEMPTY(Value::array({Value(), Value(""), Value(0), Value("x"), Value(1)})).text(), "x");
    EXPECT_TRUE(__ISEMPTY(Value::array({Value(), Value(false)})).isNil());
    EXPECT_TRUE(__ISEMPTY(Value(1)).isNil());
}

TEST(ValueUtil, Base64Rfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, coded] : vectors) {
        EXPECT_EQ(BASE64ENC(plain), coded);
        EXPECT_EQ(BASE64DEC(coded), plain);
    }
    const std::string bytes("\x00\xFF\x8A\x10", 4);
    EXPECT_EQ(BASE64DEC(BASE64ENC(bytes)), bytes);
    EXPECT_EQ(BASE64DEC("Zm9v\r\nYmFy"), "foobar");
}

}  // namespace
}  // namespace vemo
