// TXlsxSheet: rows of arrays or keyed records written below what the sheet holds already,
// single cells by type, and the column widths measured on the way.
//
// Row numbering: rowcount_ is the number of rows the sheet has taken, the header row of the
// keyed records included, so that every batch (of either kind) starts on the first free row
// and a second batch never writes over the first.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "output/xlsx_writer.h"
#include "platform/values/date.h"
#include "platform/values/hash.h"

namespace vemo {
namespace {

// The header cells of keyed records: bold on a light grey.
Value keyedHeaderFormat() {
    Value f = Value::hash();
    f.hashValue().set(Value("bold"), Value(true));
    f.hashValue().set(Value("bg_color"), Value(15790320));
    return f;
}

Value dateNumberFormat(const char* pattern) {
    Value f = Value::hash();
    f.hashValue().set(Value("num_format"), Value(pattern));
    return f;
}

std::string shortestNumberText(double v) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

xlsx::DateTime libraryDateTime(const Value& v) {
    const Ymd d = toYmd(v.asDate());
    xlsx::DateTime out{d.year, d.month, d.day, 0, 0, 0};
    if (v.isTimestamp()) {
        const int ms = v.timestamp().ms;
        out.hour = ms / 3600000;
        out.minute = ms / 60000 % 60;
        out.seconds = (ms % 60000) / 1000.0;
    }
    return out;
}

}  // namespace

void TXlsxSheet::add_data(const Value& rows, const StringConversion& conversion, const FormatRoutine& format) {
    if (!rows.isArray() || rows.arr().empty()) return;
    if (rows.arr().front().isHash()) add_hash(rows, conversion, format);
    else add_array(rows, conversion, format);
}

void TXlsxSheet::add_array(const Value& rows, const StringConversion& conversion, const FormatRoutine& format) {
    if (!rows.isArray()) return;
    const Array& list = rows.arr();
    for (size_t i = 0; i < list.size(); ++i) {
        const int row = rowcount_ + static_cast<int>(i) + 1;
        if (!list[i].isArray()) continue;
        const Array& cells = list[i].arr();
        for (size_t j = 0; j < cells.size(); ++j) {
            const int column = static_cast<int>(j) + 1;
            write_value(row, column, cells[j], format ? format(row, column, cells[j], list[i]) : Value(), conversion);
        }
    }
    rowcount_ += static_cast<int>(list.size());
}

void TXlsxSheet::add_hash(const Value& rows, const StringConversion& conversion, const FormatRoutine& format) {
    if (!rows.isArray()) return;
    // The header takes the first free row when the first records come; later batches add
    // their new keys to it.
    if (headerRow_ == 0) {
        headerRow_ = ++rowcount_;
        freeze_panes(headerRow_, 0);
    }
    const Array& list = rows.arr();
    for (size_t i = 0; i < list.size(); ++i) {
        const int row = rowcount_ + static_cast<int>(i) + 1;
        if (!list[i].isHash()) continue;
        size_t position = 0;
        for (const Hash::Pair& p : list[i].hashValue()) {
            const int column = keyColumn(position++, p.key, conversion);
            write_value(row, column, p.value, format ? format(row, column, p.value, list[i]) : Value(), conversion);
        }
    }
    rowcount_ += static_cast<int>(list.size());
}

int TXlsxSheet::keyColumn(size_t position, const Value& key, const StringConversion& conversion) {
    if (position < lastKeyColumns_.size()) {
        const Value& last = lastKeyColumns_[position].first;
        // The same text is the same key (the header's lookup ignores case, so it would find
        // the same column); anything else is looked up.
        if (key.isText() && last.isText() && key.text() == last.text()) return lastKeyColumns_[position].second;
    }
    Hash& header = header_.hashValue();
    int column;
    if (const Value* known = header.find(key)) {
        column = known->asInt();
    } else {
        column = static_cast<int>(header.size()) + 1;
        header.set(key, Value(column));
        const std::string name = key.isText() ? key.text() : shortestNumberText(key.asNumber());
        write_value(headerRow_, column, Value(name), keyedHeaderFormat(), conversion);
    }
    if (lastKeyColumns_.size() <= position) lastKeyColumns_.resize(position + 1);
    lastKeyColumns_[position] = {key, column};
    return column;
}

const std::string& TXlsxSheet::stored(const std::string& text, const TXlsxFormat* format, int row, int column,
                                      const StringConversion& conversion) {
    if (conversion) converted_ = conversion(text, format, row, column);
    else workbookUtf8Into(text, converted_);
    return converted_;
}

void TXlsxSheet::write_value(int row, int column, const Value& value, const Value& description,
                             const StringConversion& conversion) {
    TXlsxFormat* format = workbook_.add_format(description);
    switch (value.type()) {
    case Type::Text: write_string(row, column, stored(value.text(), format, row, column, conversion), format); break;
    case Type::Number: write_number(row, column, value.num(), format); break;
    case Type::Date:
    case Type::Timestamp: write_datetime(row, column, value, format); break;
    default: break;
    }
}

void TXlsxSheet::write_number(int row, int column, double value, TXlsxFormat* format) {
    xlsx::writeNumber(sheet_, row, column, value, format ? format->fmt : nullptr);
    calc_col_width(column, shortestNumberText(value), format);
}

void TXlsxSheet::write_string(int row, int column, const std::string& utf8, TXlsxFormat* format) {
    xlsx::writeString(sheet_, row, column, utf8, format ? format->fmt : nullptr);
    calc_col_width(column, utf8, format);
}

void TXlsxSheet::write_datetime(int row, int column, const Value& value, TXlsxFormat* format) {
    const bool stamp = value.isTimestamp();
    if (!format) format = workbook_.add_format(dateNumberFormat(stamp ? "yyyy/mm/dd hh:mm:ss" : "yyyy/mm/dd"));
    if (value.asDate().isEmpty()) {
        xlsx::writeBlank(sheet_, row, column, format ? format->fmt : nullptr);
        return;
    }
    xlsx::writeDateTime(sheet_, row, column, libraryDateTime(value), format ? format->fmt : nullptr);
    calc_col_width(column, stamp ? "9999-99-99 99:99:99" : "9999-99-99", format);
}

void TXlsxSheet::write_blank(int row, int column, const Value& description) {
    TXlsxFormat* format = workbook_.add_format(description);
    xlsx::writeBlank(sheet_, row, column, format ? format->fmt : nullptr);
}

void TXlsxSheet::freeze_panes(int rows, int columns) { xlsx::freezePanes(sheet_, rows, columns); }

void TXlsxSheet::setTabColour(uint32_t rgb) { xlsx::setTabColour(sheet_, rgb); }

void TXlsxSheet::calc_col_width(int column, std::string_view utf8, const TXlsxFormat* format) {
    // An empty text leaves the column as it is: a column that only ever held empty texts
    // keeps the default width instead of shrinking to nothing (hidden).
    if (column < 1 || utf8.empty()) return;
    if (colwidths_.size() < static_cast<size_t>(column)) colwidths_.resize(static_cast<size_t>(column), 0);
    double& widest = colwidths_[static_cast<size_t>(column) - 1];
    widest = (format ? format : &default_format_)->widened(widest, utf8);
}

double TXlsxSheet::colwidth(int column) const {
    return column >= 1 && static_cast<size_t>(column) <= colwidths_.size() ? colwidths_[static_cast<size_t>(column) - 1] : 0;
}

void TXlsxSheet::close() {
    for (size_t c = 0; c < colwidths_.size(); ++c)
        if (colwidths_[c] > 0) xlsx::setColumnWidth(sheet_, static_cast<int>(c) + 1, std::floor(colwidths_[c]) - 1);
}

}  // namespace vemo
