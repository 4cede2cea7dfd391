// The rows of one form in a `tabla` file (the period's, or the template's in `etalon`), for
// the operations that change a row's layout or marks outside the table editor: the tax-return
// compilation, the row switches and the emptying of the marks. Rows are visited in display
// order; every write happens under a record lock released at once, and the loaded model row
// (when there is one) follows the file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tables/model_io.h"

namespace vemo {

// A row of the file as the operations read it (texts trimmed, marks with their blanks).
struct FormRow {
    std::string id;        // trimmed
    std::string data;      // OSZLOP
    std::string computed;  // SZAMOLT
    std::string marks;     // JELZO, right-trimmed: one mark per column from A
    std::string features;  // JELLEMZO
    bool user = false;     // SAJAT
    bool leftOut = false;  // KIHAGY
};

class FormRows {
public:
    // Opens folder/tabla for the operation named by owner.
    FormRows(const std::string& owner, const std::string& folder);
    FormRows(const FormRows&) = delete;
    FormRows& operator=(const FormRows&) = delete;

    bool open() const { return area_ != nullptr; }
    // Every row of the form in display order; visit may write the row it is given.
    void each(const std::string& form, const std::function<void(const FormRow&)>& visit);
    // Every row of the form in display order, read in one pass under one lock (a consistent
    // snapshot); nothing is written.
    std::vector<FormRow> read(const std::string& form);
    // Positions on a row; false when the form has no such row.
    bool find(const std::string& form, const std::string& rowId);
    FormRow current();
    // Writes fields of the current row.
    void write(std::initializer_list<std::pair<std::string_view, Value>> fields);

private:
    // Calls step on each row of the form in display order, the area standing on it, inside one
    // read run: the step only reads.
    void walk(const std::string& form, const std::function<void()>& step);

    model::OpenTables tables_;
    table::WorkArea* area_ = nullptr;
};

// The template's folder (`etalon` of the program folder).
std::string templateFolder();

// Sets the marks of a row in the period's file and in the loaded model.
void setRowMarks(FormRows& rows, const std::string& form, const std::string& rowId, const std::string& marks);
// The same for a row as `read` found it, unless its stored marks are no longer `expected`
// (as read, and again before a write): marks written meanwhile (by another step or
// workstation) stand. A row read with its marks as they should be is not sought again.
// True when the row holds the marks.
bool setRowMarksIfStill(FormRows& rows, const std::string& form, const FormRow& read, const std::string& expected,
                        const std::string& marks);
// The marks with one column's mark replaced (blank-padded as far as the column).
std::string withMark(std::string marks, char column, char mark);

}  // namespace vemo
