#include "platform/term/color.h"

#include <gtest/gtest.h>

namespace vemo::term {
namespace {

TEST(Color, PairsParseLikeTheConsole) {
    struct Case {
        const char* text;
        Attr attr;
    } cases[] = {
        {"W+/B", 0x1F},   {"GR+/R", 0x4E}, {"N/W*", 0xF0},  {"N+/W", 0x78},  {"R*/GR+", 0xEC},
        {"N/GR*", 0xE0},  {"N+/GB", 0x38}, {"BG+/B", 0x1B}, {"W/N", 0x07},   {" W/B  ", 0x17},
        {"GR+*/B", 0x9E}, {"n/bg", 0x30},  {"7/1", 0x17},   {"N", 0x00},     {"RB/G", 0x25},
    };
    for (const Case& c : cases) EXPECT_EQ(parseColor(c.text), c.attr) << c.text;
    EXPECT_FALSE(parseColor("   ").has_value());
    EXPECT_EQ(colorName(0xF0), "N/W*");
    EXPECT_EQ(colorName(0x1F), "W+/B");
}

TEST(Color, ListsReplaceOnlyTheSlotsTheyName) {
    ColorSpec base;
    ColorSpec s = base.with("GR+/B,N/G,N,,GR+/B");
    EXPECT_EQ(s.text(), "GR+/B,N/G,N/N,N/N,GR+/B");
    ColorSpec t = s.with(" , W+/R");  // empty first item keeps the standard colour
    EXPECT_EQ(t.slot[kStandard], 0x1E);
    EXPECT_EQ(t.slot[kEnhanced], 0x4F);
    EXPECT_EQ(base.with("W/B  , B/W  ").text(), "W/B,B/W,N/N,N/N,N/W");
}

}  // namespace
}  // namespace vemo::term
