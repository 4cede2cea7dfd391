// TRect's moves, alignment, frame and debugging line.
#include "output/print_objects.h"

#include <cstdio>

#include "output/win32prn.h"

namespace vemo {

void TRect::move(int x, int y) {
    const int w = width(), h = height();
    x1 = x, y1 = y;
    x2 = x + w, y2 = y + h;
}

void TRect::align(const TRect& other, const std::string& mode) {
    int x = x1, y = y1;
    if (mode == "C" || mode == "CH" || mode == "H") x = other.x1 + (other.width() - width()) / 2;
    else if (mode == "CV" || mode == "V") y = other.y1 + (other.height() - height()) / 2;
    else if (mode == "T") y = other.y1;
    else if (mode == "B") y = other.y2 - height();
    else if (mode == "L") x = other.x1;
    else if (mode == "R") x = other.x2 - width();
    move(x, y);
}

void TRect::draw_frame(Win32Prn& printer, const TPen* pen, const TBrush* brush) const {
    const TPen keepPen{printer.PenStyle, printer.PenWidth, printer.PenColor};
    const TBrush keepBrush = printer.GetBrush();
    const TPen usePen = pen ? *pen : TPen{0, 1, 0};
    printer.SetPen(usePen.style, usePen.width, usePen.color);
    printer.SetBrush(brush ? *brush : TBrush{1, 8421504, 5});
    printer.Box(x1, y1, x2, y2);
    printer.SetPen(keepPen.style, keepPen.width, keepPen.color);
    printer.SetBrush(keepBrush);
}

std::string TRect::print(const std::string& label) const {
    char line[96];
    std::snprintf(line, sizeof line, "%-8.8s = %5d,%5d:%5d,%5d", label.c_str(), left(), top(), width(), height());
    return line;
}

}  // namespace vemo
