// Value <-> index key bytes (layout in index_key.h).
#include "platform/table/index_key.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/values/codepage.h"

namespace vemo::table {
namespace {

struct InverseWeights {
    std::array<uint8_t, 256> byte{};
    InverseWeights() {
        for (int b = 0; b < 256; ++b) byte[cp::collationWeight(static_cast<uint8_t>(b))] = static_cast<uint8_t>(b);
    }
};

const InverseWeights& inverse() {
    static const InverseWeights w;
    return w;
}

void putNumber(double d, char* out) {
    if (d == 0) d = 0;  // -0 sorts as 0
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    bits = (bits & (uint64_t{1} << 63)) ? ~bits : bits | (uint64_t{1} << 63);
    for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(bits >> (56 - 8 * i));
}

double getNumber(const char* in) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | static_cast<uint8_t>(in[i]);
    bits = (bits & (uint64_t{1} << 63)) ? bits & ~(uint64_t{1} << 63) : ~bits;
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

void complement(std::string& s) {
    for (char& c : s) c = static_cast<char>(~static_cast<uint8_t>(c));
}

bool encode(const Value& v, KeyType type, uint16_t length, bool partial, std::string* out) {
    switch (type) {
        case KeyType::Char: {
            if (!v.isText()) return false;
            const std::string& s = v.text();
            out->resize(partial ? std::min<size_t>(s.size(), length) : length);
            encodeTextKey(s, static_cast<uint16_t>(out->size()), false, out->data());
            return true;
        }
        case KeyType::Numeric:
            if (!v.isNumber()) return false;
            out->resize(8);
            putNumber(v.num(), out->data());
            return true;
        case KeyType::Date:
            if (!v.isDate() && !v.isTimestamp()) return false;
            out->resize(8);
            putNumber(v.asDate().jd, out->data());
            return true;
        case KeyType::Logical:
            if (!v.isLogical()) return false;
            out->assign(1, v.logical() ? 'T' : 'F');
            return true;
    }
    return false;
}

}  // namespace

void encodeTextKey(std::string_view text, uint16_t length, bool descending, char* out) {
    const uint8_t flip = descending ? 0xFF : 0;
    const size_t n = std::min<size_t>(text.size(), length);
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<char>(cp::collationWeight(static_cast<uint8_t>(text[i])) ^ flip);
    if (n < length) std::memset(out + n, cp::collationWeight(' ') ^ flip, length - n);
}

bool keyTypeOf(const Value& v, KeyType* type) {
    if (v.isText()) *type = KeyType::Char;
    else if (v.isNumber()) *type = KeyType::Numeric;
    else if (v.isDate() || v.isTimestamp()) *type = KeyType::Date;
    else if (v.isLogical()) *type = KeyType::Logical;
    else return false;
    return true;
}

uint16_t keyLengthOf(const Value& v, KeyType type) {
    switch (type) {
        case KeyType::Char: return static_cast<uint16_t>(std::clamp<size_t>(v.isText() ? v.text().size() : 0, 1, kMaxKeyLength));
        case KeyType::Logical: return 1;
        default: return 8;
    }
}

bool encodeKey(const Value& v, KeyType type, uint16_t length, bool descending, std::string* out) {
    if (!encode(v, type, length, false, out)) return false;
    if (descending) complement(*out);
    return true;
}

bool encodeSeek(const Value& v, KeyType type, uint16_t length, bool descending, std::string* out) {
    if (!encode(v, type, length, true, out)) return false;
    if (descending) complement(*out);
    return true;
}

Value decodeKey(std::string_view key, KeyType type, bool descending) {
    std::string k(key);
    if (descending) complement(k);
    switch (type) {
        case KeyType::Char:
            for (char& c : k) c = static_cast<char>(inverse().byte[static_cast<uint8_t>(c)]);
            return Value(std::move(k));
        case KeyType::Numeric: return k.size() == 8 ? Value(getNumber(k.data())) : Value(0);
        case KeyType::Date: return k.size() == 8 ? Value(Date{static_cast<int32_t>(getNumber(k.data()))}) : Value(Date{});
        case KeyType::Logical: return Value(!k.empty() && k[0] == 'T');
    }
    return {};
}

}  // namespace vemo::table
