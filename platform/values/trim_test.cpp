#include "platform/values/trim.h"

#include <gtest/gtest.h>

#include <string>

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

TEST(Trim, PaddingOfAnyLengthGoesWhateverTheWordBoundaries) {
    // Blanks are skipped in blocks of 32 and of eight: every split of text and padding around
    // a block.
    // The text is dense, or blanks before its last byte, which alone tells a block apart.
    for (const bool dense : {true, false})
        for (size_t textLength = 0; textLength <= 40; ++textLength)
            for (size_t padding = 0; padding <= 70; ++padding) {
                std::string text(textLength, ' ');
                for (size_t i = 0; dense && i < textLength; i += 3) text[i] = 'x';
                if (textLength > 0) text.back() = 'y';
                const std::string padded = text + std::string(padding, ' ');
                EXPECT_EQ(trimRight(padded), text) << dense << ": " << textLength << " + " << padding;
            }
}

}  // namespace
}  // namespace vemo
