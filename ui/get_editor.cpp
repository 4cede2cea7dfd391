// The entry field's buffer, its editable positions, the character check and the editing
// commands.
#include "ui/get_editor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "foundation/chartable.h"
#include "platform/values/codepage.h"
#include "platform/values/datefmt.h"
#include "platform/values/number.h"
#include "platform/values/settings.h"

namespace vemo {
namespace {

bool isDigitPlace(char m) { return m == '9' || m == '#' || m == '$' || m == '*'; }
char upperAscii(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool isAsciiDigit(uint8_t c) { return c >= '0' && c <= '9'; }
bool isLetter(uint8_t c) { return ISALPHA(Value(std::string(1, static_cast<char>(c)))); }
bool isDigit(uint8_t c) { return ISDIGIT(Value(std::string(1, static_cast<char>(c)))); }

// The language's yes letter ("Igen" in Hungarian); no is "N" in both languages.
uint8_t yesLetter() { return cp::upper(settings().language).starts_with("HU") ? 'I' : 'Y'; }

// A typed logical letter as stored: 'Y' or 'N', 0 when it is no logical letter.
uint8_t logicalLetter(uint8_t c) {
    const uint8_t u = cp::upperByte(c);
    if (u == 'Y' || u == 'T' || u == yesLetter()) return 'Y';
    if (u == 'N' || u == 'F') return 'N';
    return 0;
}

bool hasDigit(std::string_view s) { return std::any_of(s.begin(), s.end(), [](char c) { return isAsciiDigit(static_cast<uint8_t>(c)); }); }

// A date format's letters as digit places: "yyyy.mm.dd" -> "9999.99.99".
std::string digitMask(std::string format) {
    for (char& c : format)
        if (std::strchr("YMDymd", c)) c = '9';
    return format;
}

constexpr std::string_view kTimeMask = " 99:99:99.999";

}  // namespace

void GetEditor::setPicture(std::string_view picture, const Value& value) {
    pictureText_ = std::string(picture);
    shown_ = pict_ = parsePicture(picture);
    const char letter = value.typeLetter();
    type_ = std::strchr("CNDTL", letter) ? letter : 'U';
    if (type_ == 'N') number_ = value.numberInfo();
    if (pict_.mask.empty()) {
        switch (type_) {
            case 'D': pict_.mask = digitMask(dateFormat()); break;
            case 'T': pict_.mask = digitMask(dateFormat()) + std::string(kTimeMask); break;
            case 'N': {
                pict_.mask = str(number_);
                for (char& c : pict_.mask)
                    if (c != '.') c = '9';
                break;
            }
            case 'C':
                if (pict_.dateFormat) pict_.mask = digitMask(dateFormat());
                else if (pict_.digitsOnly) pict_.mask = std::string(value.text().size(), '9');
                break;
            default: break;
        }
    }
    const size_t point = type_ == 'N' ? pict_.mask.find('.') : std::string::npos;
    decPos_ = point == std::string::npos ? -1 : static_cast<int>(point);
}

std::string GetEditor::dateFormat() const { return pictureDateFormat(pict_); }

// The editing buffer: the picture without what only the unfocused field shows.
std::string GetEditor::format(const Value& v) const {
    if (type_ == 'C' && pict_.mask.empty()) return pict_.upper ? cp::upper(v.text()) : v.text();
    Picture p = pict_;
    p.blankZero = p.leftJustify = false;
    p.debit = p.credit = p.parens = p.parensTight = false;
    p.scrollWidth = 0;
    return transform(v, p);
}

std::string GetEditor::displayText(const Value& value) const { return transform(value, shown_); }

void GetEditor::start(const Value& value) {
    // A mask made from the value follows the value it edits now.
    if (value.typeLetter() != type_ || shown_.mask.empty()) setPicture(pictureText_, value);
    buffer_ = hasBuffer() ? format(value) : std::string();
    const int first = firstEditable();
    pos_ = std::max(first, 0);
    scroll_ = 0;
    changed = rejected = false;
    typeOut = first < 0;
    clear = type_ == 'N' || pict_.clearOnFirstKey || pict_.passwordChar != 0;
    badDate = false;
}

void GetEditor::reload(const Value& value) {
    if (!hasBuffer() || value.typeLetter() != type_) return start(value);
    buffer_ = format(value);
    if (!editable(pos_)) pos_ = std::max(firstEditable(), 0);
    badDate = false;
}

Value GetEditor::value() const {
    switch (type_) {
        case 'C': {
            if (pict_.mask.empty() || !pict_.insertLiterals) return Value(buffer_);
            std::string out;
            for (int i = 0; i < static_cast<int>(buffer_.size()); ++i)
                if (editable(i)) out += buffer_[static_cast<size_t>(i)];
            return Value(std::move(out));
        }
        case 'N': {
            std::string whole, fraction;
            for (int i = 0; i < static_cast<int>(buffer_.size()); ++i) {
                const char c = buffer_[static_cast<size_t>(i)];
                if (editable(i) && isAsciiDigit(static_cast<uint8_t>(c))) (decPos_ >= 0 && i > decPos_ ? fraction : whole) += c;
            }
            const int decimals = decPos_ < 0 ? 0 : static_cast<int>(std::count_if(pict_.mask.begin() + decPos_, pict_.mask.end(), isDigitPlace));
            double v = val(whole + "." + fraction).value;
            if (minus() && v != 0) v = -v;
            return Value::number(v, number_.width, decimals);
        }
        case 'D': return Value(ctod(buffer_, dateFormat()));
        case 'T': {
            const size_t dateLength = dateFormat().size();
            std::string digits;
            for (size_t i = dateLength; i < buffer_.size(); ++i)
                if (isAsciiDigit(static_cast<uint8_t>(buffer_[i]))) digits += buffer_[i];
            digits.resize(9, '0');
            const int ms = std::stoi(digits.substr(0, 2)) * 3600000 + std::stoi(digits.substr(2, 2)) * 60000 +
                           std::stoi(digits.substr(4, 2)) * 1000 + std::stoi(digits.substr(6, 3));
            return Value(Timestamp{ctod(buffer_.substr(0, dateLength), dateFormat()), std::min(ms, 86399999)});
        }
        case 'L': {
            const int at = std::max(firstEditable(), 0);
            return Value(at < static_cast<int>(buffer_.size()) && logicalLetter(static_cast<uint8_t>(buffer_[static_cast<size_t>(at)])) == 'Y');
        }
        default: return {};
    }
}

bool GetEditor::editable(int i) const {
    if (type_ == 'U' || i < 0 || i >= static_cast<int>(buffer_.size())) return false;
    if (pict_.mask.empty()) return true;
    if (i >= static_cast<int>(pict_.mask.size())) return false;
    const char m = pict_.mask[static_cast<size_t>(i)];
    switch (type_) {
        case 'C': return m != '\0' && std::strchr("!ANXLY9#", upperAscii(m)) != nullptr;
        case 'N': return isDigitPlace(m);
        case 'D': case 'T': return m == '9';
        case 'L': return upperAscii(m) == 'L' || upperAscii(m) == 'Y';
        default: return false;
    }
}

int GetEditor::nextEditable(int from) const {
    for (int i = std::max(from, 0); i < static_cast<int>(buffer_.size()); ++i)
        if (editable(i)) return i;
    return -1;
}

int GetEditor::prevEditable(int from) const {
    for (int i = std::min(from, static_cast<int>(buffer_.size()) - 1); i >= 0; --i)
        if (editable(i)) return i;
    return -1;
}

int GetEditor::firstEditable() const { return nextEditable(0); }
int GetEditor::lastEditable() const { return prevEditable(static_cast<int>(buffer_.size()) - 1); }

int GetEditor::runEnd(int from) const {
    int e = from;
    while (editable(e + 1)) ++e;
    return e;
}

bool GetEditor::minus() const {
    if (type_ != 'N') return false;
    for (int i = 0; i < static_cast<int>(buffer_.size()); ++i)
        if (editable(i) && (buffer_[static_cast<size_t>(i)] == '-' || buffer_[static_cast<size_t>(i)] == '(')) return true;
    return false;
}

uint8_t GetEditor::check(uint8_t c) const {
    uint8_t ch = c;
    switch (type_) {
        case 'N': if (ch != '-' && !isAsciiDigit(ch)) return 0; break;
        case 'D': case 'T': if (!isAsciiDigit(ch)) return 0; break;
        case 'L': if (!(ch = logicalLetter(ch))) return 0; break;
        default: break;
    }
    if (pict_.upper) ch = cp::upperByte(ch);
    if (pict_.mask.empty() || pos_ >= static_cast<int>(pict_.mask.size())) return ch;
    const char m = pict_.mask[static_cast<size_t>(pos_)];
    switch (upperAscii(m)) {
        case 'A': return isLetter(ch) ? ch : 0;
        case 'N': return isLetter(ch) || isDigit(ch) ? ch : 0;
        case '9': return isDigit(ch) || (type_ == 'N' && ch == '-') ? ch : 0;
        case '#': return isDigit(ch) || std::strchr(" .+-", ch) ? ch : 0;
        case '$': case '*': return type_ == 'N' && (isDigit(ch) || ch == '-') ? ch : 0;
        case 'L': return type_ == 'L' ? ch : logicalLetter(ch) ? cp::upperByte(ch) : 0;
        case 'Y': {
            const uint8_t u = cp::upperByte(ch);
            return u == 'Y' || u == 'N' ? u : 0;
        }
        case '!': return cp::upperByte(ch);
        default: return ch;
    }
}

// A number's group separators show between digits only, as the picture formats them.
void GetEditor::separators() {
    const int whole = decPos_ < 0 ? static_cast<int>(buffer_.size()) : decPos_;
    const char separator = pict_.european ? '.' : ',';
    const auto digitIn = [&](int from, int to) {
        for (int i = from; i < to; ++i)
            if (editable(i) && isAsciiDigit(static_cast<uint8_t>(buffer_[static_cast<size_t>(i)]))) return true;
        return false;
    };
    for (int i = 0; i < whole && i < static_cast<int>(pict_.mask.size()); ++i)
        if (pict_.mask[static_cast<size_t>(i)] == ',')
            buffer_[static_cast<size_t>(i)] = digitIn(0, i) && digitIn(i + 1, whole) ? separator : ' ';
}

void GetEditor::edited() {
    changed = true;
    if (type_ == 'N') separators();
    if (type_ == 'D' || type_ == 'T') badDate = hasDigit(buffer_) && value().asDate().isEmpty();
}

void GetEditor::put(uint8_t c, bool insertMode) {
    // The cursor ran past the last place of a number with the character before: one more
    // would go over the last digit (or push one out) and leave another number than typed.
    const bool pastTheEnd = typeOut && pos_ == lastEditable();
    rejected = typeOut = false;
    const int first = firstEditable();
    const bool clearing = clear && first >= 0 && (pos_ == first || pict_.passwordChar != 0);
    if (clearing) pos_ = first;
    const uint8_t ch = editable(pos_) ? check(c) : 0;
    if (!ch) {
        rejected = true;
        return;
    }
    if (type_ == 'N' && !clearing && isAsciiDigit(ch) &&
        (pastTheEnd || (insertMode && buffer_[static_cast<size_t>(runEnd(pos_))] != ' '))) {
        rejected = typeOut = true;  // still past the end: the read loop sounds the refusal
        return;
    }
    if (clearing) deleteAll();
    clear = false;
    if (type_ == 'N' && ch == '-' && decPos_ >= 0 && pos_ > decPos_) {
        placeSign();  // a sign typed among the decimals belongs in front of the number
        return;
    }
    const size_t at = static_cast<size_t>(pos_);
    if (insertMode) {
        const size_t end = static_cast<size_t>(runEnd(pos_));
        buffer_.erase(end, 1);
        buffer_.insert(at, 1, static_cast<char>(ch));
    } else {
        buffer_[at] = static_cast<char>(ch);
    }
    edited();
    right();
}

// The minus sign on the editable place just left of the number's first digit.
void GetEditor::placeSign() {
    const double v = value().asNumber();
    buffer_ = format(Value::number(-std::fabs(v), number_.width, number_.decimals));
    if (!minus()) {
        int digit = decPos_;
        for (int i = firstEditable(); i >= 0 && i < decPos_; i = nextEditable(i + 1))
            if (buffer_[static_cast<size_t>(i)] != ' ') {
                digit = i;
                break;
            }
        if (const int sign = prevEditable(digit - 1); sign >= 0 && buffer_[static_cast<size_t>(sign)] == ' ')
            buffer_[static_cast<size_t>(sign)] = '-';
    }
    edited();
}

void GetEditor::home() {
    typeOut = clear = false;
    pos_ = std::max(firstEditable(), 0);
}

void GetEditor::end() {
    typeOut = clear = false;
    const int first = firstEditable(), last = lastEditable();
    if (first < 0) return;
    if (pos_ > first && buffer_[static_cast<size_t>(pos_)] == ' ') {
        pos_ = last;
        return;
    }
    int nonBlank = last;
    while (nonBlank >= first && (!editable(nonBlank) || buffer_[static_cast<size_t>(nonBlank)] == ' ')) --nonBlank;
    int behind = nonBlank < first ? first : nextEditable(nonBlank + 1);
    if (behind < 0) behind = last;
    pos_ = pos_ == behind ? last : behind;
}

void GetEditor::right() {
    typeOut = clear = false;
    const int next = nextEditable(pos_ + 1);
    if (next < 0) typeOut = true;
    else pos_ = next;
}

void GetEditor::left() {
    typeOut = clear = false;
    const int prev = prevEditable(pos_ - 1);
    if (prev < 0) typeOut = true;
    else pos_ = prev;
}

void GetEditor::wordRight() {
    typeOut = clear = false;
    const int last = lastEditable();
    if (pos_ >= last) {
        typeOut = true;
        return;
    }
    while (pos_ < last && buffer_[static_cast<size_t>(pos_)] != ' ') pos_ = nextEditable(pos_ + 1);
    while (pos_ < last && buffer_[static_cast<size_t>(pos_)] == ' ') pos_ = nextEditable(pos_ + 1);
}

void GetEditor::wordLeft() {
    typeOut = clear = false;
    const int first = firstEditable();
    if (pos_ <= first) {
        typeOut = true;
        return;
    }
    pos_ = prevEditable(pos_ - 1);
    while (pos_ > first && buffer_[static_cast<size_t>(pos_)] == ' ') pos_ = prevEditable(pos_ - 1);
    while (pos_ > first && buffer_[static_cast<size_t>(prevEditable(pos_ - 1))] != ' ') pos_ = prevEditable(pos_ - 1);
}

void GetEditor::moveTo(int i) {
    typeOut = clear = false;
    int at = nextEditable(i);
    if (at < 0) at = lastEditable();
    if (at >= 0) pos_ = at;
}

bool GetEditor::toDecPos() {
    if (type_ != 'N' || decPos_ < 0) return false;
    if (clear && pos_ == firstEditable()) deleteAll();
    clear = typeOut = false;
    const bool negative = minus();
    const Value v = value();
    buffer_ = format(v);
    if (negative && v.num() == 0) placeSign();
    if (const int next = nextEditable(decPos_ + 1); next >= 0) pos_ = next;
    changed = true;
    return true;
}

void GetEditor::del() {
    typeOut = clear = false;
    if (!editable(pos_)) return;
    const size_t end = static_cast<size_t>(runEnd(pos_));
    buffer_.erase(static_cast<size_t>(pos_), 1);
    buffer_.insert(end, 1, ' ');
    edited();
}

void GetEditor::backSpace() {
    typeOut = clear = false;
    const int prev = prevEditable(pos_ - 1);
    if (prev < 0) return;
    pos_ = prev;
    del();
}

void GetEditor::delRight() {
    const int next = nextEditable(pos_ + 1);
    if (next < 0) return;
    const int saved = pos_;
    pos_ = next;
    del();
    pos_ = saved;
}

void GetEditor::delEnd() {
    typeOut = clear = false;
    for (int i = pos_; i < static_cast<int>(buffer_.size()); ++i)
        if (editable(i)) buffer_[static_cast<size_t>(i)] = ' ';
    edited();
}

void GetEditor::delWordRight() {
    typeOut = clear = false;
    if (!editable(pos_)) return;
    const int end = runEnd(pos_);
    int i = pos_;
    while (i <= end && buffer_[static_cast<size_t>(i)] != ' ') ++i;
    while (i <= end && buffer_[static_cast<size_t>(i)] == ' ') ++i;
    for (int n = i - pos_; n > 0; --n) del();
}

void GetEditor::delWordLeft() {
    wordLeft();
    delWordRight();
}

void GetEditor::deleteAll() {
    if (type_ == 'L') {
        buffer_ = format(Value(false));
    } else {
        for (int i = 0; i < static_cast<int>(buffer_.size()); ++i)
            if (editable(i)) buffer_[static_cast<size_t>(i)] = ' ';
    }
    pos_ = std::max(firstEditable(), 0);
    edited();
}

int GetEditor::scrollStart(int width) {
    const int size = static_cast<int>(buffer_.size());
    if (width <= 0 || size <= width) return scroll_ = 0;
    if (width > 8) {
        if (pos_ > scroll_ + width - 5) scroll_ = pos_ - width + 5;
        if (pos_ < scroll_) scroll_ = pos_;
    } else {
        scroll_ = pos_ - width / 2;
    }
    return scroll_ = std::clamp(scroll_, 0, size - width);
}

}  // namespace vemo
