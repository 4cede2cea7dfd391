// What the table writers (the RTF writer and the page printer) read of a report table they
// print: its head (`tablafej`, with the column description of the report model where the
// table is loaded, since a print may have changed it there) and its printed rows (`tabla`:
// not left out, not separators, within a page's row orders), each from the data folder of
// the code in work areas of their own.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tables/model_io.h"

namespace vemo {

struct PrintedHead {
    bool found = false;
    std::string types, lengths, decimals, igazitas, totals, frameStyle;
    std::vector<int> widths;  // display widths by column
    bool frame = false, title = false;
    std::vector<std::string> groups;  // FEJSOR1A .. FEJSOR1O
};
PrintedHead readPrintedHead(const std::string& table);

struct PrintedRow {
    std::string id;         // padded
    char info = ' ';        // SORINFO
    std::string cellInfo;   // CELLAINFO, a digit per column
    std::string marks;      // JELLEMZO, a character per column
    std::string cells;      // OSZLOP: the columns the row has cells in
    std::string cellFrames; // CELLAKERET, three characters per column
};
// The rows of the table printed; a page takes those by row order from the first up to but not
// including the last.
std::vector<PrintedRow> readPrintedRows(const std::string& table, const std::optional<std::pair<int, int>>& orders = {});

// The aliases a print run keeps the table heads and, for TNEV, the captions open under.
inline constexpr const char* kPrintedHeadAlias = "PRNTABLAFEJ";
inline constexpr const char* kCaptionsAlias = "TNEVTABFEJ";

// A print of many report tables from one data folder (a statement's pages and sub-tables) as
// one run: each table's printed rows are read once, under one read lock, every page taking its
// own from what was read: the pages of one print show one state of the rows. The heads, rows and
// captions read are kept from run to run while their tables are unchanged; where one of the
// tables (`tablafej`, `tabla`, the captions' `tabfej`) changed since the last run, they stay
// open for the run instead of being opened and closed for each table printed. The readers use
// the innermost run alive.
class PrintedTablesRun {
public:
    explicit PrintedTablesRun(const std::string& folder);
    ~PrintedTablesRun();
    PrintedTablesRun(const PrintedTablesRun&) = delete;
    PrintedTablesRun& operator=(const PrintedTablesRun&) = delete;

    struct OrderedRow {
        int order;
        PrintedRow row;
    };
    // Every printed row of the table with its row order, read when first asked for.
    const std::vector<OrderedRow>& rowsOf(const std::string& key);
    // The rows of the table as a walk that has just written which are left out read them
    // (the print preparation): the run takes them instead of reading them again.
    void keep(const std::string& key, std::vector<OrderedRow> rows);
    static PrintedTablesRun* current();

private:
    static model::TablesSeen& seen();

    int selected_;
    model::TablesOpenWhenChanged open_;
    PrintedTablesRun* outer_;
    std::map<std::string, std::shared_ptr<const std::vector<OrderedRow>>> rows_;
};

// The printed row of the `tabla` record an area stands on, with its row order; nullopt when the
// row is left out or is a separator. The fields are found once, in the area first given.
class PrintedRowReader {
public:
    explicit PrintedRowReader(table::WorkArea& t);
    std::optional<PrintedTablesRun::OrderedRow> operator()(table::WorkArea& t) const;

private:
    int id_, order_, skip_, info_, cellInfo_, marks_, cells_, frames_;
};

// The character at a position of a per-column field (blank past its end).
inline char columnChar(const std::string& s, size_t i) { return i < s.size() ? s[i] : ' '; }

}  // namespace vemo
