// TGrid and TGridColumn: columns and their cells, spacing and positions on the page, header
// spans and empty header lines, and the heights of the header, summary and footer rows.
#include "output/tgrid.h"

#include <algorithm>

#include "platform/table/areas.h"
#include "platform/table/work_area.h"
#include "platform/values/trim.h"

namespace vemo {
namespace {

// A header line counts as empty when it is NIL or a text of blanks only; CleanHeaders drops a line
// only when it is empty in this sense in every column.
bool emptyLine(const Value& v) { return v.isNil() || (v.isText() && trimBlanks(v.text()).empty()); }

}  // namespace

TGridColumn::TGridColumn(Block valueBlock, bool withCells) : block(std::move(valueBlock)) {
    // The header, footer and summary cells are built with withCells false, so they get no cells of
    // their own and the construction stops after one level.
    if (!withCells) return;
    header = std::make_unique<TGridColumn>(Block{}, false);
    footer = std::make_unique<TGridColumn>(Block{}, false);
    summary = std::make_unique<TGridColumn>(Block{}, false);
}

void TGridColumn::setPos(TGridColumn& cell) const {
    cell.left = left, cell.leftX = leftX, cell.rightX = rightX, cell.width = width, cell.size = size;
}

// Detail rows have no separate cell object, so the column itself is answered for them.
TGridColumn& cellOf(TGridColumn& column, GridSection section) {
    switch (section) {
    case GridSection::Header: return *column.header;
    case GridSection::Summary: return *column.summary;
    case GridSection::Footer: return *column.footer;
    case GridSection::Detail: break;
    }
    return column;
}

TGrid::TGrid(TPrinterBase* p) : printer(p) {
    // The default row source is whichever work area is current when the grid is printed, not when
    // it is built.
    goTopBlock = [](TGrid&, TPrinterBase&) {
        if (table::WorkArea* a = table::areas().current()) a->goTop();
    };
    skipBlock = [](int step, TGrid&, TPrinterBase&) {
        table::WorkArea* a = table::areas().current();
        // With no current work area there are no rows at all; a step of 0 moves nothing and only
        // tests for end of file.
        if (!a) return false;
        if (step) a->skip(step);
        return !a->eof();
    };
    if (p) font = p->GetFont();
}

TGridColumn& TGrid::addColumn(TGridColumn::Block block) {
    auto column = std::make_unique<TGridColumn>(std::move(block));
    column->parent = this;
    column->font = column->header->font = column->footer->font = column->summary->font = font;
    column->header->parent = column->footer->parent = column->summary->parent = this;
    columns.push_back(std::move(column));
    // colnum is 1-based (the column count after the push), and the three cells share their
    // column's number, font and parent grid.
    columns.back()->colnum = static_cast<int>(columns.size());
    for (TGridColumn* cell : {columns.back()->header.get(), columns.back()->footer.get(), columns.back()->summary.get()})
        cell->colnum = columns.back()->colnum;
    return *columns.back();
}

void TGrid::Measuring(TPrinterBase& p) {
    printer = &p;
    // Stored heights and measured flags are reset, so the section heights are measured again for
    // the new page layout.
    nHeaderHeight = nSummaryHeight = nFooterHeight = 0;
    std::fill(std::begin(measured_), std::end(measured_), false);
    if (padX == 0) padX = static_cast<int>(1.5 * p.GetTextWidth("."));
    // An explicit vertical spacing is kept; YPadding alone asks for half the horizontal one.
    if (!YPadding) padY = 0;
    else if (padY == 0) padY = padX / 2;
    // size is the text width: the given width less the spacing on both sides.
    for (auto& c : columns) c->size = c->width - 2 * padX;
    int total = 0, fixedTotal = 0, flexible = 0, flexibleCount = 0;
    for (const auto& c : columns) {
        total += c->width;
        if (c->fixwidth) fixedTotal += c->width;
        else flexible += c->width, ++flexibleCount;
    }
    const int client = p.ClientWidth();
    int x = p.LeftMargin;
    if (align == 2) x = p.LeftMargin + client - total;
    else if (align == 6) x = p.LeftMargin + (client - total) / 2;
    else if (align == 4 && flexible > 0) {
        // With justified alignment x stays at LeftMargin and the flexible columns share what
        // remains, in proportion to their widths. With client 1000, one fixed column of 200,
        // flexible widths 300 and 100 and padX 10: room = 1000-200-40 = 760, giving sizes 570 and
        // 190 and outer widths 590 and 210, which fill 1000.
        const int room = client - fixedTotal - 2 * padX * flexibleCount;
        for (auto& c : columns)
            if (!c->fixwidth) c->size = static_cast<int>(static_cast<double>(c->width) / flexible * room);
    }
    // Columns sit edge to edge, each starting at the previous rightX, and each column's cells take
    // the same position.
    for (auto& c : columns) {
        c->leftX = x;
        c->rightX = x + c->size + 2 * padX;
        c->left = x + padX;
        for (TGridColumn* cell : {c->header.get(), c->footer.get(), c->summary.get()}) c->setPos(*cell);
        x = c->rightX;
    }
}

bool TGrid::RecalcSpan(int row, GridSection section) {
    std::vector<TGridColumn*> owners;  // per header line: the cell whose text spans it
    for (auto& column : columns) {
        TGridColumn& cell = cellOf(*column, section);
        cell.spanned = false;
        // A cell with a value routine gets its text refreshed for this row; otherwise its existing
        // text is used.
        if (cell.block) cell.text = cell.block(cell, column->colnum, row, *this);
        if (!cell.text.isArray()) {
            cell.spanSize.clear();
            continue;
        }
        const Array& lines = cell.text.arr();
        // Each line first owns only its own text width; a NIL line below adds the spanned column's
        // full width to the owner. With an owner size of 80 and a next column of width 100,
        // spanSize becomes 180.
        cell.spanSize.assign(lines.size(), cell.size);
        if (owners.size() < lines.size()) owners.resize(lines.size(), nullptr);
        for (size_t k = 0; k < lines.size(); ++k) {
            if (!lines[k].isNil()) {
                owners[k] = &cell;
                continue;
            }
            // Columns after this one keep their earlier text and span data.
            if (!owners[k]) return false;
            owners[k]->spanSize[k] += column->width;
            // The owner's right edge moves to the spanned cell's edge for the whole cell,
            // whichever line did the spanning.
            owners[k]->rightX = cell.rightX;
            cell.spanned = true;
        }
    }
    return true;
}

void TGrid::CleanHeaders() {
    if (columns.empty()) return;
    const Value& first = columns.front()->header->text;
    if (!first.isArray()) return;
    const size_t lines = first.arr().size();
    for (const auto& c : columns)
        if (!c->header->text.isArray() || c->header->text.arr().size() != lines) return;
    // Lines are walked from the last to the first, so erasing line k never shifts a line still to
    // be checked.
    for (size_t k = lines; k-- > 0;) {
        const bool empty = std::all_of(columns.begin(), columns.end(),
                                       [k](const auto& c) { return emptyLine(c->header->text.arr()[k]); });
        if (!empty) continue;
        for (auto& c : columns) {
            // A header text may be shared by other holders: each column gets its own copy.
            Array copy = c->header->text.arr();
            copy.erase(copy.begin() + static_cast<long>(k));
            c->header->text = Value::array(std::move(copy));
        }
    }
}

int TGrid::sectionHeight(int& stored, GridSection section, int row) {
    bool& measured = measured_[section == GridSection::Header ? 0 : section == GridSection::Summary ? 1 : 2];
    // A stored nonzero height is kept as given; the flag keeps a row measured as 0 high from being
    // measured again.
    if (!measured && stored == 0 && printer) {
        stored = printer->measurer().PrintGridCells(*this, section, row);
        measured = true;
    }
    return stored;
}

// The row numbers 0, -2 and -1 follow the convention of the row hooks for header, summary and
// footer.
int TGrid::HeaderHeight() { return sectionHeight(nHeaderHeight, GridSection::Header, 0); }
int TGrid::SummaryHeight() { return sectionHeight(nSummaryHeight, GridSection::Summary, -2); }
int TGrid::FooterHeight() { return sectionHeight(nFooterHeight, GridSection::Footer, -1); }

}  // namespace vemo
