// The standard number functions (VAL, STR, STRZERO, ROUND, INT, ABS, MAX, MIN, MOD),
// registered by name. The display width and decimals of each result follow number.h.
#include <algorithm>
#include <cmath>

#include "platform/runtime/error.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/key_parts.h"
#include "platform/values/number.h"

namespace vemo {
namespace {

Value fnVal(Args& a) { return a[0].isText() ? Value(val(a[0].text())) : argumentError(a, 1098); }

// STR(n [, width [, decimals]]) of a number, and STRZERO: a width without decimals means no
// decimals. A width beyond any text (given, or made by a huge count of decimals) is a string
// overflow. Built in the caller's value: index keys call STR and STRZERO for every record.
template <bool Zeros>
void strInto(Args& a, Value& out) {
    const Value& number = a[0];
    if (!number.isNumber()) {
        out = argumentError(a, Zeros ? 0 : 1099);
        return;
    }
    const Value &widthArg = a[1], &decimalsArg = a[2];
    if ((widthArg.isNumber() && widthArg.num() > kMaxTextLength) ||
        (decimalsArg.isNumber() && decimalsArg.asInt() > kMaxTextLength)) {
        out = stringOverflow(a);
        return;
    }
    const keyparts::StrLayout l = keyparts::strLayout(number.numberInfo(), widthArg, decimalsArg);
    formatNumberInto(out, number.num(), l.width, l.decimals, Zeros);
}

}  // namespace

namespace keyparts {

void str(Args& a, Value& out) { strInto<false>(a, out); }
void strZero(Args& a, Value& out) { strInto<true>(a, out); }

StrLayout strLayout(const Number& n, const Value& width, const Value& decimals) {
    StrLayout l;
    if (!width.isNumber() && !decimals.isNumber())
        l.decimals = decimalsOf(n);
    else
        l.decimals = decimals.isNumber() ? std::max(decimals.asInt(), 0) : 0;
    l.width = width.isNumber() ? width.asInt() : integerWidthOf(n) + (l.decimals > 0 ? l.decimals + 1 : 0);
    return l;
}

}  // namespace keyparts

namespace {

Value fnRound(Args& a) {
    if (!a[0].isNumber() || !a[1].isNumber()) return argumentError(a, 1094);
    const int d = a[1].asInt();
    return Value(Number{roundHalfAway(a[0].num(), d), 0, static_cast<int16_t>(std::clamp(d, 0, 15))});
}

Value fnInt(Args& a) {
    if (!a[0].isNumber()) return argumentError(a, 1090);
    return Value(Number{std::trunc(a[0].num()), 0, 0});
}

Value fnAbs(Args& a) {
    if (!a[0].isNumber()) return argumentError(a, 1089);
    Number n = a[0].numberInfo();
    n.value = std::fabs(n.value);
    return Value(n);
}

// MAX / MIN of two numbers, dates (or timestamps) or logicals; the chosen argument keeps its
// own display attributes.
int compareForMax(const Value& x, const Value& y, bool& ok) {
    ok = true;
    if (x.isNumber() && y.isNumber()) return x.num() < y.num() ? -1 : x.num() > y.num();
    if ((x.isDate() || x.isTimestamp()) && (y.isDate() || y.isTimestamp())) {
        const Timestamp tx = x.isDate() ? Timestamp{x.date(), 0} : x.timestamp();
        const Timestamp ty = y.isDate() ? Timestamp{y.date(), 0} : y.timestamp();
        return tx < ty ? -1 : tx > ty;
    }
    if (x.isLogical() && y.isLogical()) return static_cast<int>(x.logical()) - static_cast<int>(y.logical());
    ok = false;
    return 0;
}

Value fnMax(Args& a) {
    bool ok;
    const int c = compareForMax(a[0], a[1], ok);
    return ok ? (c >= 0 ? a[0] : a[1]) : argumentError(a, 1093);
}

Value fnMin(Args& a) {
    bool ok;
    const int c = compareForMax(a[0], a[1], ok);
    return ok ? (c <= 0 ? a[0] : a[1]) : argumentError(a, 1092);
}

// MOD(a, b): the remainder takes the sign of the divisor (MOD(-1, 3) = 2).
Value fnMod(Args& a) {
    if (!a[0].isNumber() || !a[1].isNumber()) return argumentError(a, 1085);
    const double x = a[0].num(), y = a[1].num();
    if (y == 0) {
        Error e = Error::zeroDivision("%", a.copy());
        e.subCode = 1341;
        return raise(std::move(e)).value;
    }
    double r = std::fmod(x, y);
    if (r != 0 && ((x > 0) != (y > 0))) r += y;
    const int d = std::max(decimalsOf(a[0].numberInfo()), decimalsOf(a[1].numberInfo()));
    return Value(Number{r, 0, static_cast<int16_t>(d)});
}

VEMO_FUNCTIONS({
    {"VAL", fnVal, 1, 1, "text"},
    {"STR", returning<keyparts::str>, 1, 3, "number, width, decimals", keyparts::str},
    {"STRZERO", returning<keyparts::strZero>, 1, 3, "number, width, decimals", keyparts::strZero},
    {"ROUND", fnRound, 2, 2, "number, decimals"},
    {"INT", fnInt, 1, 1, "number"},
    {"ABS", fnAbs, 1, 1, "number"},
    {"MAX", fnMax, 2, 2, "value1, value2"},
    {"MIN", fnMin, 2, 2, "value1, value2"},
    {"MOD", fnMod, 2, 2, "dividend, divisor"},
});

}  // namespace
}  // namespace vemo
