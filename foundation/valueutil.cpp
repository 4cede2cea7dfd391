// NVL, VAL_SAFE, _ONOFF, DECODE, __ISEMPTY and Base64, also callable by name.
#include "foundation/valueutil.h"

#include <array>

#include "platform/runtime/error.h"
#include "platform/runtime/functions.h"
#include "platform/values/codepage.h"
#include "platform/values/compare.h"
#include "platform/values/number.h"

namespace vemo {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> decodeTable() {
    std::array<int8_t, 256> t{};
    for (auto& x : t) x = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kDecode = decodeTable();

}  // namespace

Value NVL(const Value& v, const Value& dflt) { return v.empty() ? dflt : v; }

Value VAL_SAFE(const Value& v, const Value& dflt) {
    return NVL(v.isNumber() ? v : v.isText() ? Value(val(v.text())) : Value(), dflt);
}

bool _ONOFF(const Value& v) {
    if (v.isLogical()) return v.logical();
    if (v.isNumber()) return v.num() != 0;
    if (!v.isText()) return false;
    const std::string u = cp::upper(v.text());
    for (const char* word : {"ON", "YES", "IGEN", "IGAZ", "TRUE", "T", ".T."})
        if (u == word) return true;
    return false;
}

Value DECODE(std::span<const Value> args) {
    if (args.empty() || args.size() % 2 != 0) {
        Error e = Error::argument("DECODE", {args.begin(), args.end()}, 0, "Wrong number of arguments");
        return raise(std::move(e)).value;
    }
    for (size_t i = 1; i + 1 < args.size(); i += 2)
        if (scanEqual(args[0], args[i], true)) return args[i + 1];
    return args.back();
}

Value __ISEMPTY(const Value& array) {
    if (!array.isArray()) return Value();
    for (const Value& e : array.arr())
        if (!e.empty()) return e;
    return Value();
}

std::string BASE64ENC(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[n >> shift & 63];
    }
    if (const size_t rest = bytes.size() - i) {
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        out += kAlphabet[n >> 18 & 63];
        out += kAlphabet[n >> 12 & 63];
        out += rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out += '=';
    }
    return out;
}

std::string BASE64DEC(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=') break;
        const int8_t v = kDecode[static_cast<uint8_t>(c)];
        if (v < 0) continue;
        acc = (acc << 6 | static_cast<uint32_t>(v)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>(acc >> bits & 0xFF);
        }
    }
    return out;
}

namespace {

Value fnNvl(Args& a) { return NVL(a[0], a[1]); }
Value fnValSafe(Args& a) { return VAL_SAFE(a[0], a[1]); }
Value fnOnoff(Args& a) { return Value(_ONOFF(a[0])); }
Value fnDecode(Args& a) { return DECODE(a.values()); }
Value fnIsempty(Args& a) { return __ISEMPTY(a[0]); }
Value fnBase64enc(Args& a) { return Value(BASE64ENC(a[0].asText())); }
Value fnBase64dec(Args& a) { return Value(BASE64DEC(a[0].asText())); }

VEMO_FUNCTIONS({
    {"NVL", fnNvl, 2, 2, "value, default"},
    {"VAL_SAFE", fnValSafe, 1, 2, "value, default"},
    {"_ONOFF", fnOnoff, 1, 1, "value"},
    {"DECODE", fnDecode, 0, -1, "value, match, result, ..., default"},
    {"__ISEMPTY", fnIsempty, 1, 1, "array"},
    {"BASE64ENC", fnBase64enc, 1, 1, "text"},
    {"BASE64DEC", fnBase64dec, 1, 1, "text"},
});

}  // namespace
}  // namespace vemo
