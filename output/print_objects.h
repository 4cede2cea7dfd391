// The small value objects of printing: a font (TFont), a brush (TBrush), a pen (TPen) and a
// rectangle in device units (TRect). Printers hand them out and take them back (GetFont and
// SetFont2, getpen and setpen, GetBrush and SetBrush); charts and grids keep them as members.
#pragma once

#include <string>

namespace vemo {

class Win32Prn;

// A character width as a fraction of an inch {numerator, denominator}; {0, 0} is the font's
// own width, a negative denominator asks for fixed spacing. A plain number n means {1, n}.
struct FontWidthFraction {
    int numerator = 0;
    int denominator = 0;
    static FontWidthFraction of(int n) { return n ? FontWidthFraction{1, n} : FontWidthFraction{}; }
    bool operator==(const FontWidthFraction&) const = default;
};

// A font as a printer selects it (face name in CP852).
struct TFont {
    std::string FontName = "Arial New";
    double FontPointSize = 10;
    FontWidthFraction FontWidth;
    int bold = 400;  // a weight: 400 normal, 700 bold
    bool underline = false;
    bool italic = false;
    int charset = 1;
    bool autoheight = true;  // the printer's line height follows the font
    bool operator==(const TFont&) const = default;
};

// style 0 solid, 1 hollow, 2 hatched; colour as 0x00BBGGRR; hatch 0-5 (device_units.h).
struct TBrush {
    int style = 0;
    int color = 8421504;
    int hatch = 5;
    bool operator==(const TBrush&) const = default;
};

// style 0 solid ... 5 none; width in device units; colour as 0x00BBGGRR.
struct TPen {
    int style = 0;
    int width = 0;
    int color = 0;
    bool operator==(const TPen&) const = default;
};

// A rectangle in device units; the edges are x1, y1 (top left) and x2, y2 (bottom right).
struct TRect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    int width() const { return x2 - x1; }
    int height() const { return y2 - y1; }
    int left() const { return x1; }
    int top() const { return y1; }
    int right() const { return x2; }
    int bottom() const { return y2; }
    // Setting the size moves the right or bottom edge; setting an edge moves only that edge.
    void setWidth(int w) { x2 = x1 + w; }
    void setHeight(int h) { y2 = y1 + h; }
    void setLeft(int x) { x1 = x; }
    void setTop(int y) { y1 = y; }
    void setRight(int x) { x2 = x; }
    void setBottom(int y) { y2 = y; }

    // To (x, y) keeping the size.
    void move(int x, int y);
    // Beside another rectangle, keeping the size: "C", "CH" or "H" centres horizontally on it,
    // "CV" or "V" vertically; "T", "B", "L", "R" line up the top, bottom, left or right edge.
    void align(const TRect& other, const std::string& mode);
    // A box with the pen (default thin black) and the brush (default hollow); the printer's
    // own pen and brush are set back afterwards.
    void draw_frame(Win32Prn& printer, const TPen* pen = nullptr, const TBrush* brush = nullptr) const;
    // The line a debugging print shows: "label    = left,top:width,height", numbers 5 wide.
    std::string print(const std::string& label) const;
};

}  // namespace vemo
