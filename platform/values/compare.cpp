// Text equality under SET EXACT, ASCAN equality and the ASORT order.
#include "platform/values/compare.h"

#include "platform/values/codepage.h"
#include "platform/values/settings.h"

namespace vemo {
namespace {

std::string_view withoutTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

Timestamp asTimestamp(const Value& v) { return v.isDate() ? Timestamp{v.date(), 0} : v.timestamp(); }

int typeRank(const Value& v) {
    switch (v.type()) {
        case Type::Nil: return 0;
        case Type::Logical: return 1;
        case Type::Number: return 2;
        case Type::Date:
        case Type::Timestamp: return 3;
        case Type::Text: return 4;
        default: return 5;
    }
}

}  // namespace

bool textEqual(std::string_view left, std::string_view right, bool exact) {
    if (exact) return withoutTrailingBlanks(left) == withoutTrailingBlanks(right);
    return left.substr(0, right.size()) == right;
}

bool scanEqual(const Value& element, const Value& wanted, bool forceExact) {
    if (element.isText() && wanted.isText())
        return forceExact ? element.text() == wanted.text() : textEqual(element.text(), wanted.text(), settings().exact);
    if ((element.isDate() || element.isTimestamp()) && (wanted.isDate() || wanted.isTimestamp()))
        return asTimestamp(element) == asTimestamp(wanted);
    return element.sameAs(wanted);
}

bool sortsBefore(const Value& a, const Value& b) {
    const int ra = typeRank(a), rb = typeRank(b);
    if (ra != rb) return ra < rb;
    switch (a.type()) {
        case Type::Logical: return !a.logical() && b.logical();
        case Type::Number: return a.num() < b.num();
        case Type::Date:
        case Type::Timestamp: return asTimestamp(a) < asTimestamp(b);
        case Type::Text: return cp::collate(a.text(), b.text()) < 0;
        default: return false;
    }
}

}  // namespace vemo
