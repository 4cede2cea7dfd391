// XLSX workbooks filled from the program's values: TXlsxWriter (one workbook with its sheets
// and a cache of cell formats), TXlsxSheet (one worksheet filled from rows given as arrays or
// as keyed records, its columns made as wide as their widest value) and TXlsxFormat (one cell
// format with the font its texts are measured in). Rows and columns count from 1.
//
// A format description is a hash whose keys are the format properties of
// platform/xlsx/book.h (formatKeys()); equal descriptions (same keys, values and order) share
// one format. Program texts are CP852; what reaches a cell is UTF-8: a sheet without a string
// conversion of its own converts CP852 to UTF-8.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/value.h"
#include "platform/xlsx/book.h"
#include "platform/xlsx/text_width.h"

namespace vemo {

class TXlsxWriter;

class TXlsxFormat {
public:
    explicit TXlsxFormat(xlsx::Format* format = nullptr) : fmt(format) {}

    // A given name, a style letter ("b" bold, "i" italic) not yet in the style, or a given
    // height changes the measuring font; what is not given stays.
    void setfont(const std::optional<std::string>& name, char styleLetter = 0, std::optional<double> height = {});
    // The width of a UTF-8 text in character units: its extent against that of "1234567",
    // times 8.43 (the spreadsheet's default column), plus 1.
    double textwidth(std::string_view utf8) const;
    // The wider of width and the text's width; a text too short to pass width (even were
    // each of its bytes the widest letter) is not measured.
    double widened(double width, std::string_view utf8) const;

    xlsx::Format* fmt;  // none for a sheet's measuring-only default format
    std::string fontname = "Calibri";
    std::string fontstyle;
    double fontheight = 11;

private:
    xlsx::Font measuringFont() const;
};

// (text, format, row, column) -> the text to store, UTF-8.
using StringConversion = std::function<std::string(const std::string& text, const TXlsxFormat* format, int row, int column)>;
// (row, column, value, row record) -> a format description (NIL or an empty hash: none).
using FormatRoutine = std::function<Value(int row, int column, const Value& value, const Value& record)>;

class TXlsxSheet {
public:
    TXlsxSheet(TXlsxWriter& workbook, xlsx::Sheet& sheet) : workbook_(workbook), sheet_(sheet) {}

    // Rows of keyed records go to add_hash, other arrays to add_array; anything else is
    // ignored.
    void add_data(const Value& rows, const StringConversion& conversion = {}, const FormatRoutine& format = {});
    // Element j of row i goes below the rows written so far, to column j.
    void add_array(const Value& rows, const StringConversion& conversion = {}, const FormatRoutine& format = {});
    // Each record's keys are columns with their names in the sheet's first row (bold, shaded,
    // kept in view); a key keeps its column in every later record and batch; the records go
    // below the rows written so far.
    void add_hash(const Value& rows, const StringConversion& conversion = {}, const FormatRoutine& format = {});

    // Texts through the conversion as strings, numbers as numbers, dates and timestamps as
    // date-times; other values are not written.
    void write_value(int row, int column, const Value& value, const Value& description = {},
                     const StringConversion& conversion = {});
    void write_number(int row, int column, double value, TXlsxFormat* format = nullptr);
    void write_string(int row, int column, const std::string& utf8, TXlsxFormat* format = nullptr);
    // An empty date is written as a blank cell.
    void write_datetime(int row, int column, const Value& value, TXlsxFormat* format = nullptr);
    void write_blank(int row, int column, const Value& description = {});
    void freeze_panes(int rows, int columns);
    void calc_col_width(int column, std::string_view utf8, const TXlsxFormat* format = nullptr);
    // Sets the measured widths in the library.
    void close();

    int rowcount() const { return rowcount_; }
    double colwidth(int column) const;
    void setTabColour(uint32_t rgb);

private:
    int keyColumn(size_t position, const Value& key, const StringConversion& conversion);
    // The text as the cell stores it, in the sheet's conversion buffer.
    const std::string& stored(const std::string& text, const TXlsxFormat* format, int row, int column,
                              const StringConversion& conversion);

    TXlsxWriter& workbook_;
    xlsx::Sheet& sheet_;
    std::vector<double> colwidths_;  // by column number - 1
    TXlsxFormat default_format_;
    // The columns of the last keyed record's keys by position: records of one shape find
    // their columns without a lookup when the key at a position is the same text.
    std::vector<std::pair<Value, int>> lastKeyColumns_;
    int rowcount_ = 0;                  // rows taken so far, the header row included
    int headerRow_ = 0;                 // the row of the keyed records' names, 0 before any
    Value header_ = Value::hash();      // key -> column number, over every add_hash batch
    std::string converted_;             // the text cell being written, UTF-8
};

class TXlsxWriter {
public:
    TXlsxWriter();
    ~TXlsxWriter();  // an open workbook is closed (and written)
    TXlsxWriter(const TXlsxWriter&) = delete;
    TXlsxWriter& operator=(const TXlsxWriter&) = delete;

    // Starts the workbook for the file; false when the library cannot start one.
    bool create(const std::string& fileName);
    // A new sheet filled with the rows (when an array is given); nullptr when the workbook
    // cannot hold a sheet of that name (CP852 name).
    TXlsxSheet* add_sheet(const std::string& name, const Value& rows = {}, const StringConversion& conversion = {},
                          const FormatRoutine& format = {}, std::optional<uint32_t> tabColour = {});
    // nullptr for an empty description.
    TXlsxFormat* add_format(const Value& description);
    // Closes every sheet and writes the file. True when the file is in place; otherwise no
    // file is left under its name and failure() tells why.
    bool close();

    xlsx::Failure failure() const { return book_.failure(); }
    int osError() const { return book_.osError(); }
    size_t formatCount() const { return formats_.size(); }

private:
    TXlsxFormat* create_format(const Value& description);

    xlsx::Book book_;
    std::vector<std::unique_ptr<TXlsxSheet>> sheets_;
    std::map<std::string, std::unique_ptr<TXlsxFormat>> formats_;  // by the description's literal text
};

// CP852 text as UTF-8, the same as OEMTOUTF8 gives, through a table of every byte's form
// made once: the code page has one byte per character, so a text converts byte by byte
// without a converter call per cell.
std::string workbookUtf8(std::string_view cp852);
// The same into the caller's buffer (its old text replaced): a sheet converts every text
// cell through one buffer instead of a new string per cell.
void workbookUtf8Into(std::string_view cp852, std::string& out);

// The description's literal text form: equal descriptions give equal texts.
std::string formatKey(const Value& description);

// The Hungarian message of a workbook that was not written, for the file named.
std::string workbookFailureMessage(const TXlsxWriter& writer, const std::string& fileName);

}  // namespace vemo
