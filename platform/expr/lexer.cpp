// The lexer: one pass over the bytes, one token per step.
#include "platform/expr/lexer.h"

#include <charconv>

#include "platform/values/codepage.h"

namespace vemo::expr {
namespace {

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// A '[' after one of these indexes; anywhere else it opens a string.
bool endsOperand(Tok t) {
    switch (t) {
        case Tok::Name: case Tok::Number: case Tok::String: case Tok::True: case Tok::False:
        case Tok::Macro: case Tok::RParen: case Tok::RBracket: case Tok::RBrace:
            return true;
        default:
            return false;
    }
}

struct Symbol {
    std::string_view spelling;
    Tok kind;
};

// Longest spellings first so that "**=" wins over "**" and "*".
constexpr Symbol kSymbols[] = {
    {"**=", Tok::PowerAssign}, {"**", Tok::Power}, {"++", Tok::Inc}, {"--", Tok::Dec},
    {"+=", Tok::PlusAssign}, {"-=", Tok::MinusAssign}, {"*=", Tok::StarAssign},
    {"/=", Tok::SlashAssign}, {"%=", Tok::PercentAssign}, {"^=", Tok::PowerAssign},
    {"->", Tok::Arrow}, {"==", Tok::ExactEq}, {"=>", Tok::HashArrow}, {"!=", Tok::NotEq},
    {"<>", Tok::NotEq}, {"<=", Tok::LessEq}, {">=", Tok::GreaterEq}, {":=", Tok::Assign},
    {"+", Tok::Plus}, {"-", Tok::Minus}, {"*", Tok::Star}, {"/", Tok::Slash},
    {"%", Tok::Percent}, {"^", Tok::Power}, {"=", Tok::Eq}, {"!", Tok::Not},
    {"<", Tok::Less}, {">", Tok::Greater}, {"#", Tok::NotEq}, {"$", Tok::Dollar},
    {":", Tok::Colon}, {"(", Tok::LParen}, {")", Tok::RParen}, {"[", Tok::LBracket},
    {"]", Tok::RBracket}, {"{", Tok::LBrace}, {"}", Tok::RBrace}, {",", Tok::Comma},
    {"|", Tok::Pipe}, {"@", Tok::At},
};

struct DotWord {
    std::string_view word;
    Tok kind;
};

constexpr DotWord kDotWords[] = {
    {"T", Tok::True}, {"Y", Tok::True}, {"F", Tok::False}, {"N", Tok::False},
    {"AND", Tok::And}, {"OR", Tok::Or}, {"NOT", Tok::Not},
};

class Lexer {
public:
    Lexer(std::string_view text, std::vector<Token>& out, SyntaxError& err) : s_(text), out_(out), err_(err) {}

    bool run() {
        out_.clear();
        for (;;) {
            while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n' || s_[i_] == '\f'))
                ++i_;
            if (i_ >= s_.size()) break;
            if (!next()) return false;
        }
        emit(Tok::End, s_.size());
        return true;
    }

private:
    bool fail(size_t pos, std::string message) {
        err_ = {pos, std::move(message)};
        return false;
    }

    Token& emit(Tok kind, size_t pos) {
        Token& t = out_.emplace_back();
        t.kind = kind;
        t.pos = pos;
        return t;
    }

    Tok previous() const { return out_.empty() ? Tok::End : out_.back().kind; }

    bool next() {
        const size_t start = i_;
        const char c = s_[i_];
        if (isDigit(c) || (c == '.' && i_ + 1 < s_.size() && isDigit(s_[i_ + 1]))) return number();
        if (c == '.') return dotWord();
        if (isNameStart(c)) {
            emit(Tok::Name, start).text = name();
            return true;
        }
        if (c == '"' || c == '\'') return string(c);
        if (c == '[' && !endsOperand(previous())) return string(']');
        if (c == '&') return macro();
        for (const Symbol& sym : kSymbols) {
            if (s_.substr(i_, sym.spelling.size()) == sym.spelling) {
                emit(sym.kind, start);
                i_ += sym.spelling.size();
                return true;
            }
        }
        return fail(start, std::string("unexpected character '") + c + "'");
    }

    std::string name() {
        const size_t start = i_;
        while (i_ < s_.size() && isNameChar(s_[i_])) ++i_;
        return std::string(s_.substr(start, i_ - start));
    }

    bool number() {
        const size_t start = i_;
        Token& t = emit(Tok::Number, start);
        if (s_[i_] == '0' && i_ + 2 < s_.size() && (s_[i_ + 1] == 'x' || s_[i_ + 1] == 'X') && isHexDigit(s_[i_ + 2])) {
            i_ += 2;
            unsigned long long v = 0;
            const size_t digits = i_;
            while (i_ < s_.size() && isHexDigit(s_[i_])) ++i_;
            if (i_ - digits > 15) return fail(start, "hexadecimal number too long");
            std::from_chars(s_.data() + digits, s_.data() + i_, v, 16);
            t.number = static_cast<double>(v);
        } else {
            while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
            if (i_ + 1 < s_.size() && s_[i_] == '.' && isDigit(s_[i_ + 1])) {
                const size_t dot = ++i_;
                while (i_ < s_.size() && isDigit(s_[i_])) ++i_;
                t.decimals = static_cast<int>(i_ - dot);
            }
            if (std::from_chars(s_.data() + start, s_.data() + i_, t.number).ec != std::errc())
                return fail(start, "number out of range");
        }
        if (i_ < s_.size() && isNameStart(s_[i_])) return fail(i_, "letter after a number");
        t.text = std::string(s_.substr(start, i_ - start));
        return true;
    }

    bool dotWord() {
        const size_t start = i_++;
        const size_t end = s_.find('.', i_);
        if (end != std::string_view::npos) {
            const std::string word = cp::upper(s_.substr(i_, end - i_));
            for (const DotWord& w : kDotWords) {
                if (word == w.word) {
                    emit(w.kind, start);
                    i_ = end + 1;
                    return true;
                }
            }
        }
        return fail(start, "unexpected '.'");
    }

    bool string(char close) {
        const size_t start = i_++;
        const size_t end = s_.find(close, i_);
        if (end == std::string_view::npos) return fail(start, "unterminated string");
        emit(Tok::String, start).text = std::string(s_.substr(i_, end - i_));
        i_ = end + 1;
        return true;
    }

    bool macro() {
        const size_t start = i_++;
        if (i_ < s_.size() && s_[i_] == '(') {
            emit(Tok::MacroParen, start);
            return true;
        }
        if (i_ >= s_.size() || !isNameStart(s_[i_])) return fail(start, "'&' without a name or '('");
        std::string n = name();
        if (i_ < s_.size() && s_[i_] == '.') ++i_;  // "&name." ends the macro name
        emit(Tok::Macro, start).text = std::move(n);
        return true;
    }

    std::string_view s_;
    std::vector<Token>& out_;
    SyntaxError& err_;
    size_t i_ = 0;
};

}  // namespace

bool tokenize(std::string_view text, std::vector<Token>& out, SyntaxError& err) {
    return Lexer(text, out, err).run();
}

std::string_view describe(Tok kind) {
    switch (kind) {
        case Tok::End: return "end of text";
        case Tok::Number: return "number";
        case Tok::String: return "string";
        case Tok::Name: return "name";
        case Tok::True: return ".T.";
        case Tok::False: return ".F.";
        case Tok::Macro: case Tok::MacroParen: return "&";
        case Tok::And: return ".AND.";
        case Tok::Or: return ".OR.";
        case Tok::Not: return ".NOT.";
        default: break;
    }
    for (const Symbol& sym : kSymbols)
        if (sym.kind == kind) return sym.spelling;
    return "?";
}

}  // namespace vemo::expr
