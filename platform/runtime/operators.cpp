// The operators of the coercion table in operators.h.
#include "platform/runtime/operators.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/error.h"
#include "platform/values/codepage.h"
#include "platform/values/compare.h"
#include "platform/values/number.h"
#include "platform/values/settings.h"

namespace vemo::ops {
namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr double kLastDay = 5373484;  // day number of 9999-12-31

void operandError(Value& left, const Value& right, int subCode, const char* op) {
    left = raise(Error::argument(op, {left, right}, subCode)).value;
}

bool bothNumbers(const Value& a, const Value& b) { return a.isNumber() && b.isNumber(); }

// The date (or timestamp) moved by whole days (by days and fractions) into out; false,
// leaving out alone, when the result would fall before the empty date or after the year 9999.
bool moved(const Value& when, double days, Value& out) {
    if (when.isDate()) {
        const double jd = when.date().jd + std::trunc(days);
        if (!(jd >= 0 && jd <= kLastDay)) return false;
        out = Date{static_cast<int32_t>(jd)};
        return true;
    }
    const Timestamp t = when.timestamp();
    const double ms = static_cast<double>(t.date.jd) * kMsPerDay + t.ms + std::round(days * kMsPerDay);
    const double jd = std::floor(ms / kMsPerDay);
    if (!(jd >= 0 && jd <= kLastDay)) return false;
    out = Timestamp{Date{static_cast<int32_t>(jd)}, static_cast<int32_t>(ms - jd * kMsPerDay)};
    return true;
}

double daysBetween(Timestamp a, Timestamp b) {
    return (a.date.jd - b.date.jd) + (a.ms - b.ms) / kMsPerDay;
}

// Order of two texts for < <= > >=: SET EXACT off, a longer left that starts with right
// counts as equal; on, trailing blanks beyond the shorter text do not count.
int orderText(std::string_view a, std::string_view b, bool exact) {
    size_t la = a.size(), lb = b.size();
    if (exact) {
        while (la > lb && a[la - 1] == ' ') --la;
        while (lb > la && b[lb - 1] == ' ') --lb;
    }
    const size_t n = std::min(la, lb);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t x = cp::collationWeight(static_cast<uint8_t>(a[i]));
        const uint8_t y = cp::collationWeight(static_cast<uint8_t>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (la == lb) return 0;
    if (exact) return la < lb ? -1 : 1;
    return la > lb ? 0 : -1;
}

int sign(double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; }

struct CompareInfo {
    int subCode;
    const char* op;
};

constexpr CompareInfo kCompare[] = {
    {1070, "="}, {1071, "=="}, {1072, "<>"}, {1073, "<"}, {1074, "<="}, {1075, ">"}, {1076, ">="},
};

bool isEquality(Compare how) { return how == Compare::Equal || how == Compare::ExactEqual || how == Compare::NotEqual; }

// Order of two operands for a comparison: <0, 0, >0, or false when the types do not compare.
bool order(const Value& a, const Value& b, Compare how, int& out) {
    if (a.isNil() || b.isNil()) {
        if (!isEquality(how)) return false;
        out = a.isNil() && b.isNil() ? 0 : 1;
        return true;
    }
    const bool aTime = a.isDate() || a.isTimestamp(), bTime = b.isDate() || b.isTimestamp();
    if (aTime && bTime) {
        const Timestamp x = a.isDate() ? Timestamp{a.date()} : a.timestamp();
        const Timestamp y = b.isDate() ? Timestamp{b.date()} : b.timestamp();
        out = x < y ? -1 : x == y ? 0 : 1;
        return true;
    }
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Type::Text:
            if (how == Compare::ExactEqual) out = a.text() == b.text() ? 0 : 1;
            else if (isEquality(how)) out = textEqual(a.text(), b.text(), settings().exact) ? 0 : 1;
            else out = orderText(a.text(), b.text(), settings().exact);
            return true;
        case Type::Number: out = sign(a.num() - b.num()); return true;
        case Type::Logical: out = static_cast<int>(a.logical()) - static_cast<int>(b.logical()); return true;
        case Type::Array: case Type::Hash: case Type::Block: case Type::Object:
            if (how != Compare::ExactEqual) return false;
            out = a.sameAs(b) ? 0 : 1;
            return true;
        default:
            return false;
    }
}

}  // namespace

void plus(Value& left, const Value& right) {
    if (left.isText() && right.isText()) {
        left.text() += right.text();
    } else if (bothNumbers(left, right)) {
        left = combineForAdd(left.numberInfo(), right.numberInfo());
    } else if ((left.isDate() || left.isTimestamp()) && right.isNumber()) {
        if (!moved(left, right.num(), left)) operandError(left, right, 1081, "+");
    } else if (left.isNumber() && right.isDate()) {
        if (!moved(right, left.num(), left)) operandError(left, right, 1081, "+");
    } else {
        operandError(left, right, 1081, "+");
    }
}

void minus(Value& left, const Value& right) {
    if (left.isText() && right.isText()) {
        std::string& s = left.text();
        const size_t kept = s.find_last_not_of(' ') + 1;  // npos + 1 == 0: all blanks
        const size_t blanks = s.size() - kept;
        s.resize(kept);
        s += right.text();
        s.append(blanks, ' ');
    } else if (bothNumbers(left, right)) {
        left = combineForSubtract(left.numberInfo(), right.numberInfo());
    } else if ((left.isDate() || left.isTimestamp()) && right.isNumber()) {
        if (!moved(left, -right.num(), left)) operandError(left, right, 1082, "-");
    } else if (left.isDate() && right.isDate()) {
        left = Value(left.date().jd - right.date().jd);
    } else if (left.isTimestamp() && right.isTimestamp()) {
        left = computedNumber(daysBetween(left.timestamp(), right.timestamp()));
    } else {
        operandError(left, right, 1082, "-");
    }
}

void multiply(Value& left, const Value& right) {
    if (!bothNumbers(left, right)) return operandError(left, right, 1083, "*");
    left = combineForMultiply(left.numberInfo(), right.numberInfo());
}

void divide(Value& left, const Value& right) {
    if (!bothNumbers(left, right)) return operandError(left, right, 1084, "/");
    if (right.num() == 0) {
        left = raise(Error::zeroDivision("/", {left, right})).value;
        return;
    }
    left = combineForDivide(left.numberInfo(), right.numberInfo());
}

void modulo(Value& left, const Value& right) {
    if (!bothNumbers(left, right)) return operandError(left, right, 1085, "%");
    if (right.num() == 0) {
        Error e = Error::zeroDivision("%", {left, right});
        e.subCode = 1341;
        left = raise(std::move(e)).value;
        return;
    }
    left = computedNumber(std::fmod(left.num(), right.num()));
}

void power(Value& left, const Value& right) {
    if (!bothNumbers(left, right)) return operandError(left, right, 1088, "**");
    left = computedNumber(std::pow(left.num(), right.num()));
}

void negate(Value& operand) {
    if (!operand.isNumber()) {
        operand = raise(Error::argument("-", {operand}, 1080)).value;
        return;
    }
    operand = vemo::negate(operand.numberInfo());
}

void unaryPlus(Value& operand) {
    if (!operand.isNumber()) operand = raise(Error::argument("+", {operand}, 1081)).value;
}

void logicalNot(Value& operand) {
    operand = operand.isLogical() ? Value(!operand.logical()) : raise(Error::argument(".NOT.", {operand}, 1077)).value;
}

void compare(Value& left, const Value& right, Compare how) {
    int c = 0;
    if (!order(left, right, how, c)) {
        const CompareInfo& info = kCompare[static_cast<int>(how)];
        return operandError(left, right, info.subCode, info.op);
    }
    bool r = false;
    switch (how) {
        case Compare::Equal: case Compare::ExactEqual: r = c == 0; break;
        case Compare::NotEqual: r = c != 0; break;
        case Compare::Less: r = c < 0; break;
        case Compare::LessEqual: r = c <= 0; break;
        case Compare::Greater: r = c > 0; break;
        case Compare::GreaterEqual: r = c >= 0; break;
    }
    left = Value(r);
}

void contains(Value& left, const Value& right) {
    if (!left.isText() || !right.isText()) return operandError(left, right, 1109, "$");
    left = Value(!left.text().empty() && right.text().find(left.text()) != std::string::npos);
}

}  // namespace vemo::ops
