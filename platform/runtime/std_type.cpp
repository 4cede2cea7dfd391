// The standard functions on any value: EMPTY, VALTYPE and LEN (of texts, arrays and hashes).
#include "platform/runtime/error.h"
#include "platform/runtime/functions.h"
#include "platform/values/hash.h"

namespace vemo {
namespace {

Value fnEmpty(Args& a) { return Value(a[0].empty()); }
Value fnValtype(Args& a) { return Value(std::string(1, a[0].typeLetter())); }

Value fnLen(Args& a) {
    const Value& v = a[0];
    if (v.isText()) return Value(static_cast<int64_t>(v.text().size()));
    if (v.isArray()) return Value(static_cast<int64_t>(v.arr().size()));
    if (v.isHash()) return Value(static_cast<int64_t>(v.hashValue().size()));
    return argumentError(a, 1111);
}

VEMO_FUNCTIONS({
    {"EMPTY", fnEmpty, 1, 1, "value"},
    {"VALTYPE", fnValtype, 1, 1, "value"},
    {"LEN", fnLen, 1, 1, "value"},
});

}  // namespace
}  // namespace vemo
