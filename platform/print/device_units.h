// What every page device shares: the fixed resolution of device units, colours as the
// program stores them, the text alignment flags, and pens and brushes by their style codes.
// Drawing code above this layer works only in these terms; no library type shows through.
#pragma once

#include <cstdint>

namespace vemo::print {

// Every page device draws in device units of 1/600 inch on both axes, whether the page ends
// up in a PDF file or on a printer's paper: layouts computed once fit everywhere.
inline constexpr int kUnitsPerInch = 600;
inline constexpr double kUnitsPerMm = kUnitsPerInch / 25.4;
inline constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;

// Colours are 0x00BBGGRR numbers: 0 black, 255 red, 8421504 grey, 16777215 white.
using Color = uint32_t;
inline constexpr Color kBlack = 0;
inline constexpr Color kWhite = 16777215;
struct Rgb {
    double r, g, b;
};
inline Rgb rgbOf(Color c) { return {(c & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, ((c >> 16) & 0xFF) / 255.0}; }

// Text alignment flags: the horizontal and the vertical flag are added. A text is anchored
// at its left end, right end or centre, and at its top, its bottom or its baseline.
enum TextAlign : int {
    kAlignLeft = 0,
    kAlignRight = 2,
    kAlignCenter = 6,
    kAlignTop = 0,
    kAlignBottom = 8,
    kAlignBaseline = 24,
};
inline constexpr int kHorizontalAlignMask = 6;
inline constexpr int kVerticalAlignMask = 24;

// Whether the background of a text is painted first (opaque) or left as it is.
enum BackgroundMode : int { kTransparent = 1, kOpaque = 2 };

// Pen styles: solid 0, dash 1, dot 2, dash-dot 3, dash-dot-dot 4, none 5, inside frame 6.
// Width in device units; 0 is the thinnest line the device draws.
enum PenStyle : int { kPenSolid = 0, kPenDash, kPenDot, kPenDashDot, kPenDashDotDot, kPenNull, kPenInsideFrame };
struct Pen {
    int style = kPenSolid;
    int width = 0;
    Color color = kBlack;
    bool operator==(const Pen&) const = default;
};

// Brush styles: solid 0, hollow 1 (nothing is filled), hatched 2. Hatches: horizontal 0,
// vertical 1, forward diagonal 2, backward diagonal 3, cross 4, diagonal cross 5.
enum BrushStyle : int { kBrushSolid = 0, kBrushHollow = 1, kBrushHatched = 2 };
struct Brush {
    int style = kBrushSolid;
    Color color = kWhite;
    int hatch = 0;
    bool operator==(const Brush&) const = default;
};

}  // namespace vemo::print
