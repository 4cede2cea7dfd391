// TPrinterBase::PrintGrid and PrintGridCells: a TGrid laid out row by row. Each row is first
// run on the measuring printer (which also computes the cell values once, from the column
// routines) and only then printed, so a row that would cross the bottom margin goes to the
// next page whole, under a repeated header. Text stands on the bottom of its line: a row's
// top is one line (and the vertical spacing) above the position it starts at.
#include <algorithm>

#include "foundation/numsep.h"
#include "output/tgrid.h"
#include "platform/term/utf8.h"
#include "platform/values/datefmt.h"
#include "platform/values/number.h"
#include "platform/values/trim.h"

namespace vemo {
namespace {

constexpr char kHardBreak = 28;
constexpr int kWhite = 16777215;

// A cell's value as the text to print: its alignment when none is given, and whether it
// takes several lines.
struct CellText {
    std::string text;
    int align = 0;
    bool lines = false;  // header lines: the value is an array
};

std::optional<CellText> cellText(const TGridColumn& cell) {
    const Value& v = cell.text;
    CellText out;
    if (v.isText()) {
        out.text = v.text();
        // A soft line break of a memo is only a place where the line may break.
        for (size_t at; (at = out.text.find("\x8D\n")) != std::string::npos;) out.text.erase(at, 1);
    } else if (v.isNumber()) {
        out.align = 2;
        out.text = cell.picture.empty() ? std::string(trimBlanks(str(v.numberInfo()))) : XTRANSFORM(v, cell.picture);
    } else if (v.isDate()) {
        out.text = dtoc(v.date());
        if (v.date().isEmpty()) out.text.assign(out.text.size(), ' ');
    } else if (v.isArray()) {
        out.align = 6;
        out.lines = true;
    } else {
        return std::nullopt;
    }
    if (cell.align) out.align = *cell.align;
    return out;
}

bool emptyCell(const TGridColumn& cell, const CellText& t) {
    if (!t.lines) return t.text.empty();
    return std::all_of(cell.text.arr().begin(), cell.text.arr().end(),
                       [](const Value& line) { return !line.isText() || line.text().empty(); });
}

}  // namespace

void TPrinterBase::gridRule(TGrid& grid, int x1, int y1, int x2, int y2, bool outer) {
    setpen(outer ? grid.outerLine : grid.innerLine);
    Line(x1, y1, x2, y2);
}

bool TPrinterBase::PrintGrid(TGrid& grid) {
    if (abandoned_ || grid.columns.empty()) return !abandoned_;
    const TFont font = GetFont();
    grid.CleanHeaders();
    grid.spanFailed = false;
    if (grid.goTopBlock) grid.goTopBlock(grid, *this);
    SetFont2(grid.font);
    grid.Measuring(*this);
    TPrinterBase& m = measurer();
    int titleHeight = 0;
    if (!grid.title.empty()) {
        m.SetFont2(grid.titleFont);
        titleHeight = m.LineHeight;
        m.SetFont2(grid.font);
    }
    const int headerHeight = m.PrintGridCells(grid, GridSection::Header, 0);
    const int firstHeight = grid.spanFailed ? 0 : m.PrintGridCells(grid, GridSection::Detail, 1);
    const auto stop = [&] {
        // A header that cannot be laid out stops the whole print: nothing half-made is left.
        PRINT_ALERT(term::cp852("hibás SPAN"));
        if (JobStarted) Win32Prn::EndDoc(true);
        abandoned_ = true;
        return false;
    };
    if (grid.spanFailed) return stop();
    // A table never starts with its title or header alone at the foot of a page.
    if (PosY + headerHeight + firstHeight + titleHeight > BottomMargin && !insideFooter) NewPage();
    if (!grid.title.empty()) {
        SetFont2(grid.titleFont);
        Title(grid.title, grid.titleAlign);
        SetFont2(grid.font);
    }
    PrintGridCells(grid, GridSection::Header, 0);
    int row = 0;
    bool first = true;
    for (int step = 0; grid.skipBlock && grid.skipBlock(step, grid, *this); step = 1) {
        ++row;
        const int height = m.PrintGridCells(grid, GridSection::Detail, row);
        if ((PosY + height + grid.FooterHeight() > BottomMargin || grid.forcedNewPage) && !insideFooter) {
            PrintGridCells(grid, GridSection::Footer, -1);
            NewPage();
            PrintGridCells(grid, GridSection::Header, 0);
            first = true;
        }
        PrintGridCells(grid, GridSection::Detail, row, height, first);
        first = false;
        grid.forcedNewPage = false;
    }
    if (row > 0) {
        PrintGridCells(grid, GridSection::Summary, -2);
        PrintGridCells(grid, GridSection::Footer, -1);
    }
    SetFont2(font);
    return true;
}

int TPrinterBase::PrintGridCells(TGrid& grid, GridSection section, int row, std::optional<int> height, bool first) {
    if (grid.columns.empty() || abandoned_) return 0;
    const bool measuring = isMeasuring();
    const int x1 = grid.columns.front()->leftX, x2 = grid.columns.back()->rightX;
    if (measuring) SetPos(LeftMargin, TopMargin);
    const int start = PosY;
    const int top = PosY - (LineHeight + grid.padY);
    // The hook before a row may move the position down: the room it leaves stays in the row.
    if (grid.beforeRow) grid.beforeRow(grid, row, *this);
    const int rowY = PosY;
    if (!measuring && !height) height = measurer().PrintGridCells(grid, section, row);
    if (measuring && section == GridSection::Header && !grid.RecalcSpan(row, section)) grid.spanFailed = true;
    if (grid.spanFailed) return 0;

    const int keepMode = GetBkMode();
    SetBkMode(1);  // cell texts over the cell's own background
    int bottom = rowY;
    bool anyText = false;
    for (size_t i = 0; i < grid.columns.size(); ++i) {
        TGridColumn& column = *grid.columns[i];
        TGridColumn& cell = cellOf(column, section);
        if (measuring && cell.block && section != GridSection::Header)
            cell.text = cell.block(cell, column.colnum, row, grid);
        const std::optional<CellText> t = cellText(cell);
        if (!t) continue;
        anyText = anyText || !emptyCell(cell, *t);
        const Value colors = cell.colorblock ? cell.colorblock(cell, column.colnum, row, grid, cell.text) : cell.colorvalue;
        const bool colored = colors.isArray() && colors.arr().size() >= 2 && colors.arr()[0].isNumber() &&
                             colors.arr()[1].isNumber();
        const int ink = colored ? static_cast<int>(colors.arr()[0].num()) : 0;
        const int paper = colored ? static_cast<int>(colors.arr()[1].num()) : kWhite;
        SetFont2(cell.font);
        SetColor(ink, paper);
        // White paper needs no white fill.
        if (!measuring && !cell.spanned && paper != kWhite) FillRect(cell.leftX, top, cell.rightX, top + *height, paper);
        PosY = rowY;
        PosX = cell.left;
        const bool multiline = column.multiline || t->text.find('\n') != std::string::npos ||
                               t->text.find(kHardBreak) != std::string::npos;
        if (t->lines) {
            const Array lines = cell.text.arr();
            cell.spanlines.resize(lines.size(), 1);
            for (size_t k = 0; k < lines.size(); ++k) {
                if (lines[k].isNil()) {
                    // Spanned by a cell to the left: as many lines down as that cell used.
                    int used = 1;
                    for (size_t j = i; j-- > 0;) {
                        const TGridColumn& owner = cellOf(*grid.columns[j], section);
                        if (owner.text.isArray() && k < owner.text.arr().size() && !owner.text.arr()[k].isNil()) {
                            used = k < owner.spanlines.size() ? owner.spanlines[k] : 1;
                            break;
                        }
                    }
                    PosY += used * LineHeight;
                    continue;
                }
                const std::string line = lines[k].isText() ? lines[k].text() : std::string();
                const int width = k < cell.spanSize.size() ? cell.spanSize[k] : cell.size;
                const int used = ParagraphOut(line, cell.left, width, t->align, true);
                if (measuring) cell.spanlines[k] = used;
            }
            PosY -= LineHeight;
        } else if (multiline && t->text.find(kHardBreak) != std::string::npos) {
            std::string_view rest = t->text;
            for (;;) {
                const size_t cut = rest.find(kHardBreak);
                const std::string_view piece = rest.substr(0, cut);
                if (piece.empty()) PosY += LineHeight;
                else ParagraphOut(piece, cell.left, cell.size, t->align, true);
                if (cut == std::string_view::npos) break;
                rest.remove_prefix(cut + 1);
            }
            PosY -= LineHeight;
        } else if (multiline) {
            ParagraphOut(t->text, cell.left, cell.size, t->align, false);
        } else {
            const int anchor = t->align == 6 ? cell.left + cell.size / 2 : t->align == 2 ? cell.left + cell.size : cell.left;
            TextOutAt(anchor, rowY, t->text, false, false, t->align == 4 ? 0 : t->align);
        }
        bottom = std::max(bottom, PosY);
    }
    SetColor(defColor[0], defColor[1]);
    SetBkMode(keepMode);
    // So may the hook after it: the row ends that much lower.
    const int beforeAfterRow = PosY;
    if (grid.afterRow) grid.afterRow(grid, row, *this);
    bottom += PosY - beforeAfterRow + grid.padY;
    const bool closing = section == GridSection::Summary || section == GridSection::Footer;
    const auto closeFrame = [&] {
        // The frame is closed under the last row drawn, even by a footer that prints nothing.
        if (!measuring && closing && grid.lastLine && grid.gridVisible && (grid.frameStyle & 1))
            gridRule(grid, grid.lastLeftX, grid.lastY, grid.lastRightX, grid.lastY, true);
        if (!measuring && closing) grid.lastLine = false;
    };
    if (!anyText) {
        // A row with nothing to show takes no room.
        PosY = start;
        closeFrame();
        return 0;
    }
    if (measuring) return bottom - top;

    PosY = bottom + grid.padY;
    NewLine();
    const bool edgeRow = section != GridSection::Detail || first;
    bool outerBottom = false;
    if (grid.gridVisible) {
        if ((grid.frameStyle & 1) && edgeRow) gridRule(grid, x1, top, x2, top, true);
        else if (section == GridSection::Detail && (grid.frameStyle & 2) && !grid.lastOuter)
            gridRule(grid, x1, top, x2, top, false);
        // The inner rules before the outer ones: lines of one pen in a row are stroked together.
        if (grid.frameStyle & 8) {
            for (size_t i = 1; i < grid.columns.size(); ++i) {
                if (cellOf(*grid.columns[i], section).spanned) continue;
                gridRule(grid, grid.columns[i]->leftX, top, grid.columns[i]->leftX, bottom, false);
            }
        }
        if (grid.frameStyle & 4) {
            gridRule(grid, x1, top, x1, bottom, true);
            gridRule(grid, x2, top, x2, bottom, true);
        }
        if ((grid.frameStyle & 1) && section != GridSection::Detail) {
            gridRule(grid, x1, bottom, x2, bottom, true);
            outerBottom = true;
            if (section == GridSection::Header) PosY += grid.outerLine.width / 2;
        }
        grid.lastLeftX = x1, grid.lastRightX = x2, grid.lastY = bottom, grid.lastLine = true;
        setpen(0, 1, 0);
    }
    grid.lastOuter = outerBottom;
    const int afterY = PosY, afterX = PosX;
    for (size_t i = 0; i < grid.columns.size(); ++i) {
        TGridColumn& cell = cellOf(*grid.columns[i], section);
        if (cell.spanned || !cell.afterDraw) continue;
        cell.afterDraw(grid, row, *this, TRect{cell.leftX, top, cell.rightX, bottom}, grid.columns[i]->colnum, cell);
        SetPos(afterX, afterY);
    }
    if (grid.afterDraw) {
        grid.afterDraw(grid, row, *this, TRect{x1, top, x2, bottom});
        SetPos(afterX, afterY);
    }
    closeFrame();
    return bottom - top;
}

}  // namespace vemo
