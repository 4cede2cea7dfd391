#include "platform/term/output_encoder.h"

#include <gtest/gtest.h>

namespace vemo::term {
namespace {

TEST(OutputEncoder, CellsBecomeUtf8ThroughTheCharacterTable) {
    CellGrid g(2, 4);
    g.set(0, 0, Cell{0xCD, 0x1F});  // ═ in W+/B
    g.set(0, 1, Cell{0x00, 0x1F});  // NUL shows as a blank
    g.set(0, 2, Cell{0x8B, 0x1F});  // ő
    g.set(0, 3, Cell{0x7F, 0xF0});  // N/W*
    OutputEncoder enc(16);
    std::string out;
    enc.encode(g, out);
    EXPECT_EQ(out, "\x1b[1;1H\x1b[0;97;44m═ ő\x1b[0;30;107m⌂\x1b[2;1H\x1b[0;37;40m    ");  // the first flush sends every cell
    g.clearDirty();

    out.clear();
    g.set(1, 2, Cell{'x', 0x1F});
    g.set(0, 0, Cell{0xCD, 0x1F});  // unchanged
    enc.encode(g, out);
    EXPECT_EQ(out, "\x1b[2;3H\x1b[0;97;44mx");
}

TEST(OutputEncoder, EightColourTerminalsGetBoldForBrightText) {
    CellGrid g(1, 1);
    g.set(0, 0, Cell{'a', 0x9E});  // GR+*/B
    OutputEncoder enc(8);
    std::string out;
    enc.encode(g, out);
    EXPECT_EQ(out, "\x1b[1;1H\x1b[0;1;33;44ma");
}

TEST(OutputEncoder, CursorShapeAndPositionAfterTheCells) {
    CellGrid g(1, 3);
    OutputEncoder enc(16);
    std::string out;
    enc.encode(g, out);
    out.clear();
    enc.encodeCursor(0, 2, 0, out);
    EXPECT_EQ(out, "\x1b[?25l");
    out.clear();
    enc.encodeCursor(0, 1, 1, out);
    EXPECT_EQ(out, "\x1b[?25h\x1b[4 q\x1b[1;2H");
}

}  // namespace
}  // namespace vemo::term
