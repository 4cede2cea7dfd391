// Escaping, code-page conversion and piece cutting of RTF text. The CP852 -> CP1250 table is
// made once from the system's conversion; a byte counts as a CP1250 character only when it
// converts back to itself.
#include "output/rtf_text.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "foundation/ticonv.h"
#include "platform/values/codepage.h"

namespace vemo::rtf {
namespace {

constexpr size_t kPieceWidth = 200;
constexpr char kParagraphMark = '\x1C';

using ByteSet = std::array<bool, 256>;

// The Unicode escape of a CP852 byte: RTF's \u takes a signed 16-bit number, and "?" is
// what a reader without Unicode shows.
std::string unicodeEscape(unsigned char b) {
    const int code = cp::table(cp::Table::HU852)[b].unicode;
    return "\\u" + std::to_string(code > 32767 ? code - 65536 : code) + "?";
}

// Every byte's form in each conversion, worked out once: the bytes a conversion copies as
// they are, and what it writes for each of the others.
struct CodePageTables {
    std::array<std::string, 256> line;  // what a byte becomes in a file line
    ByteSet lineCopied{};               // ... when that is the byte itself
    std::array<std::string, 256> data;  // what a byte of a data text becomes when not copied
    ByteSet dataCopied{};               // copied as they are by escaped()
    ByteSet escapedCopied{};            // ... by codePageEscaped() (the syntax escaped already)
    ByteSet notSyntax{};                // all but "\\", "{" and "}"
    CodePageTables() {
        const TIconv back("cp852", "cp1250");
        for (int b = 0; b < 256; ++b) {
            const std::string byte(1, static_cast<char>(b));
            const char c = static_cast<char>(b);
            line[b] = b < 0x80 ? byte : OEMTOANSI(byte);
            lineCopied[b] = b < 0x80 && c != kParagraphMark;
            const bool windows = b < 0x80 || (line[b].size() == 1 && back.convert(std::string_view(line[b])) == byte);
            notSyntax[b] = c != '\\' && c != '{' && c != '}';
            escapedCopied[b] = (b >= 0x20 || c == kParagraphMark) && b != 0x7F && windows;
            dataCopied[b] = escapedCopied[b] && notSyntax[b];
            // Other control bytes are left out: their form stays empty.
            if (!notSyntax[b]) data[b] = std::string("\\") + c;
            else if (c == '\t') data[b] = "\\tab ";
            else if (b >= 0x20 && b != 0x7F && !windows) data[b] = unicodeEscape(static_cast<unsigned char>(b));
        }
        line[static_cast<unsigned char>(kParagraphMark)] = "\\par ";
    }
};

const CodePageTables& tables() {
    static const CodePageTables t;
    return t;
}

// Appends text to out: runs of the bytes in `copied` as they are, every other byte as `form`
// gives it.
template <class Form>
void appendConverted(std::string& out, std::string_view text, const ByteSet& copied, Form form) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* run = p;
        while (p < end && copied[static_cast<unsigned char>(*p)]) ++p;
        out.append(run, static_cast<size_t>(p - run));
        if (p < end) form(out, static_cast<unsigned char>(*p++));
    }
}

// Length of the control word, control symbol or Unicode escape at the start of s ("\" first).
size_t controlLength(std::string_view s) {
    size_t n = 1;
    if (n < s.size() && std::isalpha(static_cast<unsigned char>(s[n]))) {
        while (n < s.size() && std::isalpha(static_cast<unsigned char>(s[n]))) ++n;
        const bool unicode = n == 2 && s[1] == 'u';
        if (n < s.size() && s[n] == '-') ++n;
        const size_t digitsFrom = n;
        while (n < s.size() && std::isdigit(static_cast<unsigned char>(s[n]))) ++n;
        if (unicode && n > digitsFrom && n < s.size()) return n + 1;  // \uN and its stand-in
        if (n < s.size() && s[n] == ' ') ++n;                       // the delimiter
        return n;
    }
    return std::min<size_t>(2, s.size());
}

}  // namespace

std::string syntaxEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    appendConverted(out, text, tables().notSyntax, [](std::string& o, unsigned char b) {
        o += '\\';
        o += static_cast<char>(b);
    });
    return out;
}

void appendCodePageEscaped(std::string& out, std::string_view text) {
    const CodePageTables& t = tables();
    appendConverted(out, text, t.escapedCopied, [&t](std::string& o, unsigned char b) { o += t.data[b]; });
}

std::string codePageEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    appendCodePageEscaped(out, text);
    return out;
}

std::string escaped(std::string_view text) {
    const CodePageTables& t = tables();
    std::string out;
    out.reserve(text.size() + 8);
    appendConverted(out, text, t.dataCopied, [&t](std::string& o, unsigned char b) { o += t.data[b]; });
    return out;
}

void appendFileLine(std::string& out, std::string_view line) {
    const CodePageTables& t = tables();
    appendConverted(out, line, t.lineCopied, [&t](std::string& o, unsigned char b) { o += t.line[b]; });
    out += "\r\n";
}

std::string fileLine(std::string_view line) {
    std::string out;
    out.reserve(line.size() + 8);
    appendFileLine(out, line);
    return out;
}

std::string withBullets(std::string_view text) {
    if (text.find('\x07') == std::string_view::npos && text.find("?\t") == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\x07') {
            while (i + 1 < text.size() && text[i + 1] == '\t') ++i;
            out += "\\bullet ";
        } else if (text[i] == '?' && i + 1 < text.size() && text[i + 1] == '\t') {
            ++i;
            out += "\\bullet ";
        } else {
            out += text[i];
        }
    }
    return out;
}

namespace {

constexpr std::string_view kBullet = "\\bullet ", kNonBreakingSpace = "\\~";

// The piece of the width: up to the last token boundary within it (a control word whose
// delimiter falls just beyond it ends the piece instead, a line a little longer than the
// width).
size_t widthPiece(std::string_view rest) {
    if (rest.size() <= kPieceWidth) return rest.size();
    const std::string_view window = rest.substr(0, kPieceWidth);
    for (size_t at = 0;;) {
        const size_t control = window.find('\\', at);
        if (control == std::string_view::npos) return kPieceWidth;
        const size_t next = control + controlLength(rest.substr(control));
        if (next > kPieceWidth) return control > 0 ? control : next;
        at = next;
    }
}

}  // namespace

Pieces::Pieces(std::string_view text)
    : text_(text), bullet_(text.find(kBullet)), nonBreaking_(text.find(kNonBreakingSpace)) {}

std::string_view Pieces::next() {
    const std::string_view rest = text_.substr(at_);
    // The marks found before are kept while the cutting has not passed them.
    if (bullet_ != std::string_view::npos && bullet_ < at_) bullet_ = text_.find(kBullet, at_);
    size_t n;
    if (bullet_ != std::string_view::npos) {
        // A bullet beyond the width makes a piece of the width, whatever comes before it.
        n = bullet_ - at_ < kPieceWidth ? bullet_ - at_ + kBullet.size() : widthPiece(rest);
    } else {
        if (nonBreaking_ != std::string_view::npos && nonBreaking_ < at_) nonBreaking_ = text_.find(kNonBreakingSpace, at_);
        n = nonBreaking_ != std::string_view::npos && nonBreaking_ - at_ < kPieceWidth
                ? nonBreaking_ - at_ + kNonBreakingSpace.size()
                : widthPiece(rest);
    }
    at_ += n;
    return rest.substr(0, n);
}

size_t pieceLength(std::string_view rest) { return Pieces(rest).next().size(); }

}  // namespace vemo::rtf
