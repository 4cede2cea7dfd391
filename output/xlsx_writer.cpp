// TXlsxWriter and TXlsxFormat: the workbook, its format cache and the measuring font. The
// sheet's filling is in xlsx_sheet.cpp.
#include "output/xlsx_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/hash.h"
#include "foundation/ticonv.h"

namespace vemo {
namespace {

// The extent "1234567" has in the spreadsheet's default column of 8.43 characters.
constexpr std::string_view kWidthCalibration = "1234567";
// The calibration text's extent counts as this many character units, so a width is a text's extent
// over that extent times 8.43, plus 1. For example, a text measuring twice the extent of "1234567"
// is 2 × 8.43 + 1 = 17.86 wide.
constexpr double kDefaultColumnWidth = 8.43;

// Writes the type letter first, so Value(12) and Value("12") give different texts. A text is
// written with its length before it, so a text holding "=>" or ";" cannot look like the separators
// that formatKey puts between pairs.
void appendFormatLiteral(std::string& out, const Value& v) {
    out += v.typeLetter();
    switch (v.type()) {
    case Type::Text:
        out += std::to_string(v.text().size()) + ':' + v.text();
        break;
    case Type::Number: {
        char buffer[32];
        // With no precision given, to_chars writes the shortest text that reads back as the same
        // double, so 12 and 12.5 give different keys.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v.num()).ptr;
        out.append(buffer, end);
        break;
    }
    case Type::Logical: out += v.logical() ? 'T' : 'F'; break;
    case Type::Date: out += std::to_string(v.date().jd); break;
    // Any other type adds only its type letter, so two such values of one type give the same text.
    default: break;
    }
}

}  // namespace

// Only the measuring fields change; the library's format handle is untouched. Style letters
// accumulate without repeating: 'b' and then 'i' gives "bi", and 'b' again leaves it. An empty
// name, a zero letter or a height of 0 or less leaves its field as it was.
void TXlsxFormat::setfont(const std::optional<std::string>& name, char styleLetter, std::optional<double> height) {
    if (name && !name->empty()) fontname = *name;
    if (styleLetter && fontstyle.find(styleLetter) == std::string::npos) fontstyle += styleLetter;
    if (height && *height > 0) fontheight = *height;
}

xlsx::Font TXlsxFormat::measuringFont() const {
    // Bold and italic come from whichever style letters setfont has gathered.
    return {fontname, fontstyle.find('b') != std::string::npos, fontstyle.find('i') != std::string::npos, fontheight};
}

// Every text is at least 1 wide: measured against none, it always is.
double TXlsxFormat::textwidth(std::string_view utf8) const { return widened(0, utf8); }

// Measures in this format's font, calibrated per call, so a larger font gives wider columns. A
// cheap bound from the byte count comes first. For example, with width 20 and a bound that gives
// 15, the method returns 20 and the text is never measured.
double TXlsxFormat::widened(double width, std::string_view utf8) const {
    const xlsx::Font font = measuringFont();
    const double calibration = xlsx::textExtent(kWidthCalibration, font);
    if (xlsx::textExtentBound(utf8.size(), font) / calibration * kDefaultColumnWidth + 1 <= width) return width;
    return std::max(width, xlsx::textExtent(utf8, font) / calibration * kDefaultColumnWidth + 1);
}

// The table is a function-local static, built on the first call. Each input byte then costs one
// 4-byte copy, and the output pointer advances by that form's real size.
void workbookUtf8Into(std::string_view cp852, std::string& out) {
    // Each byte's UTF-8 form, at most three bytes (the code page lies in the first plane),
    // stored in four so that every form is copied with one fixed-size move.
    struct ByteForms {
        struct Form {
            char bytes[4];
            uint8_t size;
        } form[256];
        ByteForms() {
            for (int b = 0; b < 256; ++b) {
                const std::string utf8 = OEMTOUTF8(std::string(1, static_cast<char>(b)));
                // The size is capped at the four stored bytes, so a longer conversion result
                // cannot run past the form.
                form[b].size = static_cast<uint8_t>(std::min<size_t>(utf8.size(), sizeof form[b].bytes));
                std::memcpy(form[b].bytes, utf8.data(), form[b].size);
            }
        }
    };
    static const ByteForms table;
    // The buffer is sized for four bytes per input byte, so the last fixed 4-byte copy still lands
    // inside it. Whatever out held before is overwritten.
    out.resize(cp852.size() * sizeof(ByteForms::Form::bytes));
    char* at = out.data();
    for (const char c : cp852) {
        const ByteForms::Form& f = table.form[static_cast<unsigned char>(c)];
        // All four bytes are copied even when the form is shorter. The surplus is overwritten by
        // the next form or cut off by the final resize.
        std::memcpy(at, f.bytes, sizeof f.bytes);
        at += f.size;
    }
    out.resize(static_cast<size_t>(at - out.data()));
}

std::string workbookUtf8(std::string_view cp852) {
    std::string out;
    workbookUtf8Into(cp852, out);
    return out;
}

// A value that is not a hash gives an empty key. Pairs are taken in the hash's own order, so the
// same pairs in another order give another key.
std::string formatKey(const Value& description) {
    std::string key;
    if (!description.isHash()) return key;
    for (const Hash::Pair& p : description.hashValue()) {
        appendFormatLiteral(key, p.key);
        key += "=>";
        appendFormatLiteral(key, p.value);
        key += ';';
    }
    return key;
}

TXlsxWriter::TXlsxWriter() = default;

TXlsxWriter::~TXlsxWriter() {
    // Dropping an open writer still writes its file.
    if (book_.isOpen()) close();
}

bool TXlsxWriter::create(const std::string& fileName) {
    // Sheets and formats of any earlier workbook are dropped before the new one starts.
    sheets_.clear();
    formats_.clear();
    return book_.create(fileName);
}

TXlsxSheet* TXlsxWriter::add_sheet(const std::string& name, const Value& rows, const StringConversion& conversion,
                                   const FormatRoutine& format, std::optional<uint32_t> tabColour) {
    xlsx::Sheet* sheet = book_.addSheet(workbookUtf8(name));
    if (!sheet) return nullptr;
    // The writer owns each sheet. The pointer returned stays valid until close or create clears
    // sheets_.
    sheets_.push_back(std::make_unique<TXlsxSheet>(*this, *sheet));
    TXlsxSheet* added = sheets_.back().get();
    // Rows that are not an array leave the sheet empty.
    if (rows.isArray()) added->add_data(rows, conversion, format);
    if (tabColour) added->setTabColour(*tabColour);
    return added;
}

TXlsxFormat* TXlsxWriter::add_format(const Value& description) {
    if (!description.isHash() || description.hashValue().empty()) return nullptr;
    const std::string key = formatKey(description);
    const auto found = formats_.find(key);
    if (found != formats_.end()) return found->second.get();
    TXlsxFormat* made = create_format(description);
    // A failed creation is not cached, so a later call with the same description tries again.
    if (made) formats_.emplace(key, std::unique_ptr<TXlsxFormat>(made));
    return made;
}

// Each text key goes to applyFormatKey as written. Only a key it accepts also updates the
// measuring font, matched without regard to case through cp::upper. So "font_size" with the value
// "nagy" leaves fontheight at its default.
TXlsxFormat* TXlsxWriter::create_format(const Value& description) {
    xlsx::Format* handle = book_.addFormat();
    if (!handle) return nullptr;
    auto* format = new TXlsxFormat(handle);
    for (const Hash::Pair& p : description.hashValue()) {
        if (!p.key.isText()) continue;
        const std::string key = cp::upper(p.key.text());
        // A key outside the table, or a value its setter cannot take, is left out.
        if (!xlsx::applyFormatKey(*handle, p.key.text(), p.value)) continue;
        // Bold and italic add their letter whatever value the key carries, once the library has
        // taken the key.
        if (key == "BOLD") format->setfont({}, 'b');
        else if (key == "ITALIC") format->setfont({}, 'i');
        else if (key == "FONT_NAME") format->setfont(p.value.text());
        else if (key == "FONT_SIZE") format->setfont({}, 0, p.value.num());
    }
    return format;
}

bool TXlsxWriter::close() {
    if (!book_.isOpen()) return false;
    // Sheets are closed first, so their measured column widths reach the library before the book
    // is written.
    for (auto& sheet : sheets_) sheet->close();
    const bool written = book_.close();
    // Sheets and formats are dropped whether or not the write succeeded.
    sheets_.clear();
    formats_.clear();
    return written;
}

// Builds the failure line, the file name, CRLF and the reason for this kind of failure. Each part
// is converted to CP852 with term::cp852.
std::string workbookFailureMessage(const TXlsxWriter& writer, const std::string& fileName) {
    std::string reason;
    switch (writer.failure()) {
    case xlsx::Failure::TemporaryFile: reason = "A mappába nem lehet írni."; break;
    case xlsx::Failure::Rename: reason = "A régi fájl nem írható felül: lehet, hogy egy másik program használja."; break;
    case xlsx::Failure::Write: reason = "Egy cella értéke nem fér el a munkafüzetben."; break;
    default: reason = "A munkafüzet írása nem sikerült."; break;
    }
    return term::cp852("Az Excel fájl nem készült el: ") + term::cp852(fileName) + "\r\n" + term::cp852(reason);
}

}  // namespace vemo
