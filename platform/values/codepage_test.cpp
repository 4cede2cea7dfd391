#include "platform/values/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vemo::cp {
namespace {

TEST(CodePage, ColumnsFollowTheUnicodeColumn) {
    for (Table t : {Table::HU852, Table::HUWIN}) {
        const CharTable& tab = table(t);
        for (int b = 0; b < 256; ++b) {
            const CharInfo& e = tab[b];
            // upper and lower are inverse where both are letters of the table.
            if (e.flags & kLower && e.upper != b) {
                EXPECT_EQ(tab[e.upper].lower, b) << std::hex << b;
            }
            if (e.flags & kUpper && e.lower != b) {
                EXPECT_EQ(tab[e.lower].upper, b) << std::hex << b;
            }
            // box glyph bit exactly on U+2500..U+259F
            EXPECT_EQ((e.flags & kBoxGraphic) != 0, e.unicode >= 0x2500 && e.unicode <= 0x259F) << std::hex << b;
            // the base letter of an accented letter is an ASCII letter of the same case
            if (e.base != b) {
                EXPECT_LT(e.base, 0x80);
                EXPECT_EQ(tab[e.base].flags & (kUpper | kLower), e.flags & (kUpper | kLower)) << std::hex << b;
            }
        }
    }
}

TEST(CodePage, SpotChecks) {
    const CharTable& hu = table(Table::HU852);
    EXPECT_EQ(hu[0x00].unicode, 0x20);  // NUL shows as a blank
    EXPECT_EQ(hu[0x8A].unicode, 0x0150);  // Ő
    EXPECT_EQ(hu[0x8A].lower, 0x8B);
    EXPECT_EQ(hu[0x8A].base, 'O');
    EXPECT_EQ(hu[0xFB].upper, 0xEB);  // ű -> Ű
    EXPECT_EQ(hu[0xC9].unicode, 0x2554);
    EXPECT_EQ(hu['A'].flags, kUpper | kHexLetter);
    EXPECT_EQ(hu['\t'].flags, kControl | kSpace);
    const CharTable& win = table(Table::HUWIN);
    EXPECT_EQ(win[0x98].unicode, 0x2554);
    EXPECT_EQ(win[0xFF].unicode, 0x2593);
    EXPECT_EQ(win[0xF5].unicode, 0x0151);  // ő in CP1250
    EXPECT_EQ(win[0xA3].base, 'L');        // Ł
}

TEST(CodePage, HungarianCollation) {
    // \xB5 Á, \x99 Ö, \x8A Ő, \xA0 á, \x9F č (not Hungarian: after every letter)
    std::vector<std::string> words = {"b", "\xA0", "a", "B", "\x8A", "\x99", "O", "\xB5",
                                      "Z", "1", " ", "z", "A", "\x9F", "_"};
    std::sort(words.begin(), words.end(), [](auto& x, auto& y) { return collate(x, y) < 0; });
    EXPECT_EQ(words, (std::vector<std::string>{" ", "1", "_", "A", "\xB5", "B", "O", "\x99", "\x8A", "Z",
                                               "a", "\xA0", "b", "z", "\x9F"}));
    EXPECT_LT(collate("AB", "ABC"), 0);
    EXPECT_EQ(collate("ab", "ab"), 0);
}

TEST(CodePage, CaseMappingIgnoresTheCurrentTable) {
    EXPECT_EQ(upper("\xA0rv\xA1zt\xFBr\x8B"), "\xB5RV\xD6ZT\xEBR\x8A");
    setCurrent(Table::HUWIN);
    EXPECT_EQ(lower("\x8A"), "\x8B");
    setCurrent(Table::HU852);
}

}  // namespace
}  // namespace vemo::cp
