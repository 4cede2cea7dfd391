#include "shell/lecserel.h"

#include <gtest/gtest.h>

#include "platform/term/utf8.h"

namespace vemo {
namespace {

TEST(Lecserel, FileSafeForms) {
    const struct {
        const char* text;  // UTF-8 here, CP852 for the routine
        const char* safe;
    } cases[] = {
        {"Árvíztűrő Kft.", "ARVIZTURO_KFT"},
        {"tükörfúrógép bt", "TUKORFUROGEP_BT"},
        {"Ő  és   Ö", "O_ES_O"},                     // two blanks one "_", then "__" merged
        {"A&B: \"Kft\"/(2024)?", "AB_KFT2024"},        // punctuation removed
        {"../../etc/passwd", "ETCPASSWD"},             // no way out of the folder
        {"Straße\tNord\n", "STRA_E_NORD_"},            // no letter of other languages, no control byte
        {"a____b", "A__B"},                            // one pass: pairs become one
    };
    for (const auto& c : cases) EXPECT_EQ(LECSEREL(term::cp852(c.text)), c.safe) << c.text;
    EXPECT_EQ(KERESO_KIF(term::cp852(" Árvíz Tűrő kft. ")), "ARVIZTUROKFT");
}

TEST(Lecserel, DatumReadsEightDigitsOrGivesTheEmptyDate) {
    EXPECT_EQ(DATUM("20251231"), fromYmd(2025, 12, 31));
    EXPECT_EQ(DATUM(" 20240229 "), fromYmd(2024, 2, 29));
    for (const char* bad : {"", "        ", "20251340", "20250229", "abcdefgh"}) EXPECT_TRUE(DATUM(bad).isEmpty()) << bad;
}

TEST(Lecserel, IfnilFillsOnlyAMissingValue) {
    Value missing, given(0);
    EXPECT_EQ(IFNIL(missing, Value("x")).text(), "x");
    EXPECT_EQ(missing.text(), "x");
    EXPECT_EQ(IFNIL(given, Value("x")).num(), 0);
}

}  // namespace
}  // namespace vemo
