// The one door to libxlsxwriter: a workbook with its worksheets and cell formats. Rows and
// columns are counted from 1 as the program counts them; the library's 0-based numbers stay
// in here. The file is written under a temporary name beside its target and takes the
// target's name only when the library wrote it whole, so a workbook that cannot be written
// leaves neither a half file nor a changed target behind. Texts given to the library are
// UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/value.h"

namespace vemo::xlsx {

class Sheet;   // a worksheet of an open Book
class Format;  // a cell format of an open Book

struct DateTime {
    int year = 1900, month = 1, day = 1, hour = 0, minute = 0;
    double seconds = 0;  // with the milliseconds
};

// Why a workbook was not written.
enum class Failure { None, NotOpen, TemporaryFile, Library, Rename, Write };

class Book {
public:
    Book();
    ~Book();  // an open book is abandoned: nothing is written
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    // Starts a workbook for the target path (an open one is abandoned first). False when
    // the library could not start one.
    bool create(const std::string& target);
    bool isOpen() const;
    const std::string& target() const { return target_; }

    // A new worksheet; nullptr when the name is not one a workbook may hold (empty, over 31
    // characters, one of []:*?/\ in it, an apostrophe at either end, or used already).
    Sheet* addSheet(std::string_view utf8Name);
    Format* addFormat();

    // Writes the file and closes the book. True when the file is in place under the target
    // name; otherwise nothing is left under either name and failure()/osError() say why.
    bool close();
    // Closes the book without writing anything.
    void abandon();

    Failure failure() const { return failure_; }
    int osError() const { return osError_; }  // errno of a failed file step, 0 otherwise
    std::string libraryMessage() const;       // the library's text for its last error

    // A write into a sheet of this book failed (the value is not in the sheet): close()
    // then reports Failure::Write and writes nothing.
    void noteWriteError(int libraryError);

private:
    struct State;
    std::unique_ptr<State> state_;
    std::string target_;
    Failure failure_ = Failure::None;
    int osError_ = 0;
    int libraryError_ = 0;
};

// Cell writes; false when the library refused the cell (a row or column outside the
// sheet, a text over the 32,767 characters a cell holds). format may be nullptr.
bool writeNumber(Sheet& sheet, int row, int column, double value, const Format* format);
bool writeString(Sheet& sheet, int row, int column, const std::string& utf8, const Format* format);
bool writeBlank(Sheet& sheet, int row, int column, const Format* format);
bool writeDateTime(Sheet& sheet, int row, int column, const DateTime& value, const Format* format);
// Width of one column in character units.
void setColumnWidth(Sheet& sheet, int column, double width);
// Freezes the first rows and columns (counts, not cell numbers: 1, 0 keeps row 1 in view).
void freezePanes(Sheet& sheet, int rows, int columns);
void setTabColour(Sheet& sheet, uint32_t rgb);

// The format properties a description may set, each applied with the library's setter of
// that name; the keys in the order the table lists them.
const std::vector<std::string_view>& formatKeys();
// Applies one property: "num_format" takes a text, "font_name" a text, "font_size" a
// number, colours a 24-bit RGB number, the switches ("bold", "italic", ...) nothing (the
// value is ignored), the rest small integers. False for a key outside the table or a value
// of the wrong type (the format is unchanged then).
bool applyFormatKey(Format& format, std::string_view key, const Value& value);

}  // namespace vemo::xlsx
