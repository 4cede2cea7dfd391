// Colour attributes and the colour strings of the console layer ("W+/B", "N/W*",
// "GR+/B,N/G,N,,GR+/B"). An attribute is one byte in a 16-bit cell field: foreground in
// bits 0-3 (bit 3 bright), background in bits 4-7 (bit 7 bright: the screen runs with
// bright backgrounds instead of blinking). Letters add up per side: B 1, G 2, R 4, so "BG",
// "GB", "RB" and "GR" mix them; W is 7, N is 0. "+" anywhere brightens the foreground and
// "*" anywhere the background, whichever side it is written on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vemo::term {

using Attr = uint16_t;
constexpr Attr kDefaultAttr = 0x07;  // W/N

// One "fore/back" pair; nullopt when it holds nothing to set (blank text).
std::optional<Attr> parseColor(std::string_view pair);
// The pair in the canonical notation: "W+/B", "N/W*".
std::string colorName(Attr a);

// The five slots of a colour list.
enum ColorSlot { kStandard = 0, kEnhanced, kBorder, kBackground, kUnselected, kColorSlots };

struct ColorSpec {
    std::array<Attr, kColorSlots> slot{0x07, 0x70, 0x00, 0x00, 0x70};

    // The list applied over this one: empty items keep the slot as it was.
    ColorSpec with(std::string_view list) const;
    std::string text() const;  // "W/N,N/W,N/N,N/N,N/W"
};

}  // namespace vemo::term
