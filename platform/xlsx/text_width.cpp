// Advance widths of the printable ASCII characters in a Calibri-like face; a letter with an
// accent takes its base letter's width, other characters that of a wide letter.
#include "platform/xlsx/text_width.h"

#include <algorithm>
#include <cstdint>

namespace vemo::xlsx {
namespace {

// Thousandths of an em, from the blank (32) to the tilde (126).
constexpr uint16_t kAdvance[95] = {
    226, 266, 367, 507, 507, 715, 682, 221, 303, 303, 507, 507, 250, 306, 252, 386,  //  !"#$%&'()*+,-./
    507, 507, 507, 507, 507, 507, 507, 507, 507, 507, 268, 268, 507, 507, 507, 463,  // 0-9 :;<=>?
    894, 579, 544, 533, 615, 488, 459, 631, 623, 252, 319, 520, 420, 855, 646, 662,  // @A-O
    517, 673, 543, 459, 487, 642, 567, 890, 519, 487, 468, 307, 386, 307, 507, 498,  // P-Z [\]^_
    291, 479, 525, 423, 525, 498, 305, 471, 525, 230, 239, 455, 230, 799, 525, 527,  // `a-o
    525, 525, 349, 391, 335, 525, 452, 715, 433, 453, 395, 314, 460, 314, 507,       // p-z {|}~
};
constexpr uint16_t kWide = 662;
// Above every advance of the table and kWide.
constexpr uint16_t kAboveWidest = 900;
constexpr double kBoldWidening = 1.04;
static_assert(std::ranges::max(kAdvance) < kAboveWidest && kWide < kAboveWidest);

// The base letter of the accented letters of the Latin-1 Supplement and Latin Extended-A
// blocks that Hungarian and its neighbours use; 0 for any other code point.
char baseLetter(uint32_t cp) {
    switch (cp) {
    case 0xC1: case 0xC2: case 0xC4: case 0x102: case 0x104: return 'A';
    case 0xE1: case 0xE2: case 0xE4: case 0x103: case 0x105: return 'a';
    case 0xC9: case 0xCB: case 0x118: case 0x11A: return 'E';
    case 0xE9: case 0xEB: case 0x119: case 0x11B: return 'e';
    case 0xCD: case 0xCE: return 'I';
    case 0xED: case 0xEE: return 'i';
    case 0xD3: case 0xD4: case 0xD6: case 0x150: return 'O';
    case 0xF3: case 0xF4: case 0xF6: case 0x151: return 'o';
    case 0xDA: case 0xDC: case 0x16E: case 0x170: return 'U';
    case 0xFA: case 0xFC: case 0x16F: case 0x171: return 'u';
    case 0xC7: case 0x106: case 0x10C: return 'C';
    case 0xE7: case 0x107: case 0x10D: return 'c';
    case 0x160: case 0x15A: case 0x15E: return 'S';
    case 0x161: case 0x15B: case 0x15F: return 's';
    case 0x17D: case 0x179: case 0x17B: return 'Z';
    case 0x17E: case 0x17A: case 0x17C: return 'z';
    case 0x141: return 'L';
    case 0x142: return 'l';
    case 0x147: case 0x143: return 'N';
    case 0x148: case 0x144: return 'n';
    case 0xDF: return 'B';
    default: return 0;
    }
}

uint16_t advance(uint32_t cp) {
    if (cp >= 32 && cp < 127) return kAdvance[cp - 32];
    if (cp == 0xA0) return kAdvance[0];
    const char base = baseLetter(cp);
    return base ? kAdvance[base - 32] : kWide;
}

bool isDigit(uint32_t cp) { return cp >= '0' && cp <= '9'; }

// The room a character takes in the weight: none for line breaks and other controls. Bold
// letters run about four per cent wider; the figures keep their width so that columns of
// numbers line up in either weight.
double weightedAdvance(uint32_t cp, bool bold) {
    if (cp < 32) return 0;
    const double width = advance(cp);
    return bold && !isDigit(cp) ? width * kBoldWidening : width;
}

// The one-byte characters' room in either weight, worked out once: the texts measured are
// mostly of them.
struct OneByteWidths {
    double of[2][128];
    OneByteWidths() {
        for (int bold = 0; bold < 2; ++bold)
            for (uint32_t c = 0; c < 128; ++c) of[bold][c] = weightedAdvance(c, bold != 0);
    }
};

}  // namespace

double textExtent(std::string_view utf8, const Font& font) {
    static const OneByteWidths oneByte;
    const double* oneByteWidth = oneByte.of[font.bold ? 1 : 0];
    double total = 0;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            total += oneByteWidth[lead];
            ++i;
            continue;
        }
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        uint32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (size_t k = 1; k < length && i + k < utf8.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        i += length;
        total += weightedAdvance(cp, font.bold);
    }
    return total * font.height;
}

double textExtentBound(size_t bytes, const Font& font) {
    // A character takes a byte at least, and none is as wide as kAboveWidest.
    return static_cast<double>(bytes) * kAboveWidest * (font.bold ? kBoldWidening : 1) * font.height;
}

}  // namespace vemo::xlsx
