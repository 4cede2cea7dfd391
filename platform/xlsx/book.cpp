// Book over libxlsxwriter. The library is told a temporary name beside the target at the
// start; at the close that name is first created by us (so a folder we cannot write is found
// before the library tries, and the library's own complaint on standard error never reaches a
// screen), then filled by the library, synced, and renamed over the target.
#include "platform/xlsx/book.h"

#include <cerrno>

#include "platform/sys/file.h"
#include "platform/sys/paths.h"
#include "platform/xlsx/handles.h"

namespace vemo::xlsx {

struct Book::State {
    lxw_workbook* workbook = nullptr;
    std::string temporary;
    std::vector<std::unique_ptr<Sheet>> sheets;
    std::vector<std::unique_ptr<Format>> formats;
};

namespace {

// A name beside the target that no file has yet.
std::string freeTemporaryName(const std::string& target) {
    for (int n = 1;; ++n) {
        std::string name = target + ".tmp" + (n > 1 ? std::to_string(n) : std::string());
        if (!sys::fileExists(name) || n >= 1000) return name;
    }
}

// The checks the library makes of a sheet name, made here so that a refused name is an
// answer rather than a message of the library on standard error.
bool acceptableSheetName(std::string_view name) {
    if (name.empty() || name.front() == '\'' || name.back() == '\'') return false;
    size_t characters = 0;
    for (unsigned char c : name) {
        if ((c & 0xC0) != 0x80) ++characters;
        if (std::string_view("[]:*?/\\").find(static_cast<char>(c)) != std::string_view::npos) return false;
    }
    return characters <= LXW_SHEETNAME_MAX;
}

bool noted(Sheet& sheet, lxw_error result) {
    if (result == LXW_NO_ERROR) return true;
    sheet.book->noteWriteError(result);
    return false;
}

lxw_row_t libraryRow(int row) { return static_cast<lxw_row_t>(row - 1); }
lxw_col_t libraryColumn(int column) { return static_cast<lxw_col_t>(column - 1); }
bool inSheet(int row, int column) {
    return row >= 1 && row <= LXW_ROW_MAX && column >= 1 && column <= LXW_COL_MAX;
}

lxw_format* handleOf(const Format* format) { return format ? format->handle : nullptr; }

}  // namespace

Book::Book() : state_(std::make_unique<State>()) {}
Book::~Book() { abandon(); }

bool Book::create(const std::string& target) {
    abandon();
    target_ = target;
    failure_ = Failure::None;
    osError_ = libraryError_ = 0;
    state_->temporary = freeTemporaryName(target);
    state_->workbook = workbook_new(state_->temporary.c_str());
    return state_->workbook != nullptr;
}

bool Book::isOpen() const { return state_->workbook != nullptr; }

Sheet* Book::addSheet(std::string_view utf8Name) {
    if (!isOpen() || !acceptableSheetName(utf8Name)) return nullptr;
    const std::string name(utf8Name);
    if (workbook_validate_sheet_name(state_->workbook, name.c_str()) != LXW_NO_ERROR) return nullptr;
    lxw_worksheet* handle = workbook_add_worksheet(state_->workbook, name.c_str());
    if (!handle) return nullptr;
    state_->sheets.push_back(std::make_unique<Sheet>(Sheet{handle, this}));
    return state_->sheets.back().get();
}

Format* Book::addFormat() {
    if (!isOpen()) return nullptr;
    lxw_format* handle = workbook_add_format(state_->workbook);
    if (!handle) return nullptr;
    state_->formats.push_back(std::make_unique<Format>(Format{handle}));
    return state_->formats.back().get();
}

void Book::noteWriteError(int libraryError) {
    if (libraryError_ == 0) libraryError_ = libraryError;
    if (failure_ == Failure::None) failure_ = Failure::Write;
}

bool Book::close() {
    if (!isOpen()) {
        failure_ = Failure::NotOpen;
        return false;
    }
    if (failure_ == Failure::Write) {
        abandon();
        failure_ = Failure::Write;
        return false;
    }
    const std::string temporary = state_->temporary;
    int err = 0;
    {
        sys::File reserved = sys::File::open(temporary, sys::Access::ReadWrite, sys::Create::New, &err);
        if (!reserved.isOpen()) {
            abandon();
            failure_ = Failure::TemporaryFile;
            osError_ = err;
            return false;
        }
    }
    const lxw_error result = workbook_close(state_->workbook);
    state_->workbook = nullptr;
    state_->sheets.clear();
    state_->formats.clear();
    if (result != LXW_NO_ERROR) {
        sys::removeFile(temporary);
        failure_ = Failure::Library;
        libraryError_ = result;
        osError_ = errno;
        return false;
    }
    {
        // Written through the C library's stream: synced here so that a rename never puts a
        // name on bytes the disk does not have yet.
        sys::File written = sys::File::open(temporary, sys::Access::ReadWrite, sys::Create::No, &err);
        if (!written.isOpen() || !written.syncChecked(&err) || !written.closeChecked(&err)) {
            sys::removeFile(temporary);
            failure_ = Failure::TemporaryFile;
            osError_ = err;
            return false;
        }
    }
    if (!sys::renameFile(temporary, target_)) {
        osError_ = errno;
        sys::removeFile(temporary);
        failure_ = Failure::Rename;
        return false;
    }
    return true;
}

void Book::abandon() {
    if (state_->workbook) lxw_workbook_free(state_->workbook);
    state_->workbook = nullptr;
    state_->sheets.clear();
    state_->formats.clear();
}

std::string Book::libraryMessage() const {
    return libraryError_ ? lxw_strerror(static_cast<lxw_error>(libraryError_)) : std::string();
}

bool writeNumber(Sheet& sheet, int row, int column, double value, const Format* format) {
    if (!inSheet(row, column)) return noted(sheet, LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    return noted(sheet, worksheet_write_number(sheet.handle, libraryRow(row), libraryColumn(column), value, handleOf(format)));
}

bool writeString(Sheet& sheet, int row, int column, const std::string& utf8, const Format* format) {
    if (!inSheet(row, column)) return noted(sheet, LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    return noted(sheet, worksheet_write_string(sheet.handle, libraryRow(row), libraryColumn(column), utf8.c_str(), handleOf(format)));
}

bool writeBlank(Sheet& sheet, int row, int column, const Format* format) {
    if (!inSheet(row, column)) return noted(sheet, LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    return noted(sheet, worksheet_write_blank(sheet.handle, libraryRow(row), libraryColumn(column), handleOf(format)));
}

bool writeDateTime(Sheet& sheet, int row, int column, const DateTime& value, const Format* format) {
    if (!inSheet(row, column)) return noted(sheet, LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    lxw_datetime when{value.year, value.month, value.day, value.hour, value.minute, value.seconds};
    return noted(sheet, worksheet_write_datetime(sheet.handle, libraryRow(row), libraryColumn(column), &when, handleOf(format)));
}

void setColumnWidth(Sheet& sheet, int column, double width) {
    if (column < 1 || column > LXW_COL_MAX) return;
    const lxw_col_t c = libraryColumn(column);
    noted(sheet, worksheet_set_column(sheet.handle, c, c, width, nullptr));
}

void freezePanes(Sheet& sheet, int rows, int columns) {
    if (rows < 0 || columns < 0 || rows >= LXW_ROW_MAX || columns >= LXW_COL_MAX) return;
    worksheet_freeze_panes(sheet.handle, static_cast<lxw_row_t>(rows), static_cast<lxw_col_t>(columns));
}

void setTabColour(Sheet& sheet, uint32_t rgb) { worksheet_set_tab_color(sheet.handle, rgb & 0xFFFFFF); }

}  // namespace vemo::xlsx
