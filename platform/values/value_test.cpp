#include "platform/values/value.h"

#include <gtest/gtest.h>

#include "platform/values/hash.h"
#include "platform/values/object.h"

namespace vemo {
namespace {

TEST(Value, EmptyValuesStayDistinct) {
    const Value values[] = {Value(), Value(""), Value(0), Value(false), Value(Date{})};
    const char letters[] = {'U', 'C', 'N', 'L', 'D'};
    for (size_t i = 0; i < std::size(values); ++i) {
        EXPECT_TRUE(values[i].empty());
        EXPECT_EQ(values[i].typeLetter(), letters[i]);
        for (size_t j = 0; j < std::size(values); ++j) EXPECT_EQ(values[i].sameAs(values[j]), i == j);
    }
    EXPECT_TRUE(Value("  ").empty());
    EXPECT_FALSE(Value(" x").empty());
    EXPECT_TRUE(Value::array().empty());
    EXPECT_TRUE(Value::hash().empty());
}

TEST(Value, ContainersHaveReferenceSemantics) {
    Value a = Value::array({1, "x"});
    Value b = a;
    b.arr().emplace_back(true);
    EXPECT_EQ(a.arr().size(), 3u);
    EXPECT_TRUE(a.sameAs(b));
    EXPECT_FALSE(a.sameAs(Value::array({1, "x", true})));
    Value t = Value("abc");
    Value u = t;
    u.text() += "d";
    EXPECT_EQ(t.text(), "abc");
}

TEST(Value, NumbersCarryTheirDisplayAttributes) {
    EXPECT_EQ(Value(5).numberInfo().decimals, 0);
    EXPECT_EQ(Value(2.5).numberInfo().decimals, -1);
    const Value field = Value::number(12.3, 12, 2);
    EXPECT_EQ(field.numberInfo().width, 12);
    EXPECT_EQ(field.asInt(), 12);
    EXPECT_EQ(Value(-7.9).asInt(), -7);
    EXPECT_EQ(Value("x").asInt(3), 3);
}

TEST(Value, BlocksAndObjects) {
    Value sum = makeBlock([](std::span<Value> a) { return Value(a[0].num() + a[1].num()); });
    EXPECT_EQ(evalBlock(sum, {2, 3}).num(), 5);

    auto obj = std::make_shared<DynamicObject>("PARTNER_ADATOK");
    obj->addMember("cegnev", Value("Teszt Kft."));
    obj->addMethod("hossz", makeBlock([](std::span<Value> a) {
                       Value v;
                       a[0].object().getMember("CEGNEV", v);
                       return Value(static_cast<int>(v.text().size()));
                   }));
    Value o{ObjectRef(obj)};
    Value out;
    EXPECT_TRUE(o.object().getMember("CegNev", out));
    EXPECT_EQ(out.text(), "Teszt Kft.");
    EXPECT_FALSE(o.object().setMember("nincs", 1));
    Value len;
    std::vector<Value> none;
    EXPECT_TRUE(o.object().callMethod("HOSSZ", none, len));
    EXPECT_EQ(len.num(), 10);
    EXPECT_EQ(o.object().memberNames(), std::vector<std::string>{"cegnev"});
}

// setText reuses the buffer of the text the value holds: whatever it held before, and when
// the new text is a piece of the old one, the value ends up exactly the new text.
TEST(Value, SetTextOverAnyEarlierContent) {
    const std::string longText(40, '#');
    const Value before[] = {Value(), Value(7), Value(""), Value("ab"), Value("abcdef"), Value(longText)};
    const std::string texts[] = {"", "x", "wxyz", "12345678", "123456789012345678", std::string(30, 'k')};
    for (const Value& old : before) {
        for (const std::string& text : texts) {
            Value v = old;
            v.setText(text);
            ASSERT_TRUE(v.isText());
            EXPECT_EQ(v.text(), text) << old.typeLetter() << " " << text;
        }
    }
    struct Piece {
        size_t pos, len;
    } pieces[] = {{0, 0}, {0, 6}, {0, 3}, {2, 4}, {6, 0}, {1, 2}};
    for (const Piece& p : pieces) {
        Value v("abcdef");
        v.setText(std::string_view(v.text()).substr(p.pos, p.len));
        EXPECT_EQ(v.text(), std::string("abcdef").substr(p.pos, p.len)) << p.pos << "," << p.len;
    }
}

}  // namespace
}  // namespace vemo
