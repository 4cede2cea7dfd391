// A table to print (TGrid) and its columns (TGridColumn). A grid has a title, columns with a
// value routine each, a header row (lines of texts that may span the columns to their
// right), detail rows taken from a record source, a summary and a footer row, and a frame
// drawn in an outer and an inner pen. TPrinterBase::PrintGrid lays it out: it measures each
// row on the measuring printer first, breaks pages between rows, repeats the header on every
// page and closes the frame. Cell values are Values: texts (CP852), numbers with a picture,
// dates, or arrays of header lines; NIL leaves a cell empty.
//
//   TGrid g(&printer);
//   g.skipBlock = [&, n = 0](int step, TGrid&, TPrinterBase&) mutable { return (n += step) < rows; };
//   TGridColumn& c = g.addColumn([&](TGridColumn&, int, int row, TGrid&) { return Value(names[row - 1]); });
//   c.width = printer.mm2x(60);
//   c.header->text = Value::array({Value("Megnevezés")});
//   printer.PrintGrid(g);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "output/print_objects.h"
#include "output/tprinter.h"
#include "platform/values/value.h"

namespace vemo {

class TGrid;

class TGridColumn {
public:
    using Block = std::function<Value(TGridColumn& cell, int column, int row, TGrid& grid)>;
    using ColorBlock = std::function<Value(TGridColumn& cell, int column, int row, TGrid& grid, const Value& text)>;
    using AfterDraw = std::function<void(TGrid& grid, int row, TPrinterBase& printer, const TRect& cell, int column,
                                         TGridColumn& object)>;

    // A column (or a header, summary or footer cell, which have no cells of their own).
    explicit TGridColumn(Block valueBlock = {}, bool withCells = true);
    // Copies the position of this column into one of its cells.
    void setPos(TGridColumn& cell) const;

    Block block;
    Value text;
    std::string picture;
    Value colorvalue;      // {text colour, background colour}
    ColorBlock colorblock; // or a routine giving it
    std::unique_ptr<TGridColumn> header, footer, summary;
    std::optional<int> align;  // 0 left, 2 right, 6 centre, 4 justified; by the value when unset
    int left = 0;              // where the text starts
    int size = 0;              // the text's width
    int width = 0;             // the given width, inner spacing included
    int leftX = 0, rightX = 0; // the cell's edges
    std::vector<int> spanSize; // per header line: the width of a cell spanning further columns
    bool spanned = false;
    std::vector<int> spanlines;  // per header line: the lines it took
    bool fixwidth = false;
    int height = 0;
    bool autoheight = false;
    bool multiline = false;
    TFont font;
    TGrid* parent = nullptr;
    int colnum = 0;
    AfterDraw afterDraw;
};

class TGrid {
public:
    using RowHook = std::function<void(TGrid& grid, int row, TPrinterBase& printer)>;
    using AfterDraw = std::function<void(TGrid& grid, int row, TPrinterBase& printer, const TRect& row_)>;

    // Rows come from the current work area unless goTopBlock and skipBlock are replaced.
    explicit TGrid(TPrinterBase* printer = nullptr);

    TGridColumn& addColumn(TGridColumn::Block block = {});
    // Spacing and column positions for the printer's page.
    void Measuring(TPrinterBase& printer);
    // Who owns each header line of the section's cells; false when a line is spanned with no
    // owner to its left (the alert "hibás SPAN" is the caller's).
    bool RecalcSpan(int row, GridSection section);
    // Header lines empty in every column are dropped (when every header has as many lines).
    void CleanHeaders();
    int HeaderHeight();
    int SummaryHeight();
    int FooterHeight();

    std::string title;  // CP852
    TFont titleFont;
    int titleAlign = 0;
    std::vector<std::unique_ptr<TGridColumn>> columns;
    int nHeaderHeight = 0, nSummaryHeight = 0, nFooterHeight = 0;
    int align = 6;  // 0 left, 2 right, 6 centre, 4 filling the client width
    int padX = 0, padY = 0;
    bool gridVisible = true;
    bool YPadding = false;
    std::function<void(TGrid& grid, TPrinterBase& printer)> goTopBlock;
    // Called with 0 before the first row and 1 after each: true while there is a row.
    std::function<bool(int step, TGrid& grid, TPrinterBase& printer)> skipBlock;
    // Called before and after each row is measured and drawn (row 0 the header, -1 the footer,
    // -2 the summary); moving PosY down leaves that much room above or below the row's text,
    // inside its frame.
    RowHook beforeRow, afterRow;
    AfterDraw afterDraw;
    bool forcedNewPage = false;
    TFont font;
    int frameStyle = 15;  // 1 outer horizontal, 2 inner horizontal, 4 outer vertical, 8 inner vertical
    TPen outerLine{0, 10, 0};
    TPen innerLine{0, 2, 8421504};
    // The last frame line drawn across a row: its ends, its height, whether it was outer, and
    // whether there is one to close the frame on.
    int lastLeftX = 0, lastRightX = 0, lastY = 0;
    bool lastOuter = false;
    bool lastLine = false;

    TPrinterBase* printer = nullptr;
    // Set when measuring the header found a line spanned with no owner.
    bool spanFailed = false;

private:
    int sectionHeight(int& stored, GridSection section, int row);
    // Which of the header, summary and footer heights were measured (a row of nothing is 0 high).
    bool measured_[3] = {false, false, false};
};

// The cell of a column for a section: the column itself for detail rows.
TGridColumn& cellOf(TGridColumn& column, GridSection section);

}  // namespace vemo
