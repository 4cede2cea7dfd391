#include "platform/values/trim.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(Trim, BlanksAndWhiteSpaceAreTrimmedWhereEachHelperSays) {
    const struct {
        std::string_view text, right, blanks, leftWhite, white;
    } cases[] = {
        {"  a b  ", "  a b", "a b", "a b  ", "a b"},
        {"\t a \r\n", "\t a \r\n", "\t a \r\n", "a \r\n", "a"},
        {"    ", "", "", "", ""},
        {"", "", "", "", ""},
        {"x", "x", "x", "x", "x"},
        // Padding longer than a word: trailing blanks in runs of eight and the rest.
        {"   ab c                    ", "   ab c", "ab c", "ab c                    ", "ab c"},
        {"a        b       ", "a        b", "a        b", "a        b       ", "a        b"},
        {"                 ", "", "", "", ""},
        {"x\t              ", "x\t", "x\t", "x\t              ", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(trimRight(c.text), c.right) << c.text;
        EXPECT_EQ(trimBlanks(c.text), c.blanks) << c.text;
        EXPECT_EQ(trimLeftWhiteSpace(c.text), c.leftWhite) << c.text;
        EXPECT_EQ(trimWhiteSpace(c.text), c.white) << c.text;
    }
}

}  // namespace
}  // namespace vemo
