// The geometry of a report table written as RTF rows: the column widths in twips (fixed widths
// of numeric and date columns from the digit table, text columns sharing the rest of the line,
// or taking their natural or measured widths when the table is aligned), the table's
// alignment letter, and the cells of the two header rows. Pure computation: the table writer
// hands in what it read of the table.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::rtf {

// Line widths of the page in twips.
constexpr int kPortraitLine = 9200;
constexpr int kLandscapeLine = 14600;

// The size words of one table: text cells, numeric cells, header cells ("\fs18" to "\fs22").
struct SizeWords {
    std::string text, numbers, header;
    bool operator==(const SizeWords&) const = default;
};

// Numeric (N, U, M, F), date (D, R) and every other type, which counts as text.
bool numericColumn(char type);
bool dateColumn(char type);
bool textColumn(char type);

// The width of a numeric column of the digits (display length plus decimals and the mark, at
// most 13) in the numeric size of the table.
int numericColumnWidth(std::string_view numbersSize, int digits);

// One column as the layout sees it.
struct ColumnSpec {
    char type = 'C';
    int display = 0;   // display width in characters
    int length = 0;    // numeric display length
    int decimals = 0;
};

// The columns' right edges (cumulative, twips) and the alignment letter "l", "r" or "c".
struct ColumnLayout {
    std::vector<int> rightEdges;
    char alignment = 'c';
};

// Lays the columns out on a line of lineWidth twips. igazitas is the table's alignment field;
// measured(), asked only when the natural widths do not fit an aligned table, gives every
// column's longest text in characters (0 for columns that are not text).
ColumnLayout layColumns(const std::vector<ColumnSpec>& columns, const SizeWords& sizes, int lineWidth, char igazitas,
                        const std::function<std::vector<int>()>& measured);

// One header cell: where it ends and its caption (as stored, not yet escaped).
struct HeaderCell {
    int rightEdge = 0;
    std::string caption;
    bool operator==(const HeaderCell&) const = default;
};
struct HeaderLayout {
    std::vector<HeaderCell> first, second;  // empty rows are not written
};
// The header rows from the captions of each column (first and second row) and the group fields
// (FEJSOR1A, FEJSOR1B, ...: the columns a first-row caption spans, ending with the letter of
// its last column). No header rows when no column has a caption.
HeaderLayout layHeader(const std::vector<int>& rightEdges, const std::vector<std::string>& firstCaptions,
                       const std::vector<std::string>& secondCaptions, const std::vector<std::string>& groups);

}  // namespace vemo::rtf
