// The standard date and time functions (DATE, TIME, YEAR ... STOD), registered by name.
// Text forms follow SET DATE FORMAT / CENTURY / EPOCH (values/datefmt.h); a timestamp
// counts as its date.
#include <cstdio>

#include "platform/runtime/error.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/key_parts.h"
#include "platform/values/datefmt.h"

namespace vemo {
namespace {

bool isDateLike(const Value& v) { return v.isDate() || v.isTimestamp(); }

Value fnDate(Args&) { return Value(today()); }

Value fnTime(Args&) {
    const int secs = now().ms / 1000;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", secs / 3600, secs / 60 % 60, secs % 60);
    return Value(buf);
}

Value fnSeconds(Args&) { return Value(Number{now().ms / 1000.0, 0, 2}); }

Value fnYear(Args& a) { return isDateLike(a[0]) ? Value(toYmd(a[0].asDate()).year) : argumentError(a, 1112); }
Value fnMonth(Args& a) { return isDateLike(a[0]) ? Value(toYmd(a[0].asDate()).month) : argumentError(a, 1113); }
Value fnDay(Args& a) { return isDateLike(a[0]) ? Value(toYmd(a[0].asDate()).day) : argumentError(a, 1114); }
Value fnDow(Args& a) { return isDateLike(a[0]) ? Value(dayOfWeek(a[0].asDate())) : argumentError(a, 1115); }

Value fnCmonth(Args& a) {
    return isDateLike(a[0]) ? Value(monthName(toYmd(a[0].asDate()).month)) : argumentError(a, 1116);
}

Value fnCdow(Args& a) { return isDateLike(a[0]) ? Value(dayName(dayOfWeek(a[0].asDate()))) : argumentError(a, 1117); }

Value fnDtoc(Args& a) { return isDateLike(a[0]) ? Value(dtoc(a[0].asDate())) : argumentError(a, 1118); }
Value fnCtod(Args& a) { return a[0].isText() ? Value(ctod(a[0].text())) : argumentError(a, 1119); }
}  // namespace

Value keyparts::dtos(Args& a) { return isDateLike(a[0]) ? Value(vemo::dtos(a[0].asDate())) : argumentError(a, 1120); }

namespace {

Value fnStod(Args& a) { return Value(fromDtos(a[0].asText())); }

VEMO_FUNCTIONS({
    {"DATE", fnDate, 0, 0, ""},
    {"TIME", fnTime, 0, 0, ""},
    {"SECONDS", fnSeconds, 0, 0, ""},
    {"YEAR", fnYear, 1, 1, "date"},
    {"MONTH", fnMonth, 1, 1, "date"},
    {"DAY", fnDay, 1, 1, "date"},
    {"DOW", fnDow, 1, 1, "date"},
    {"CMONTH", fnCmonth, 1, 1, "date"},
    {"CDOW", fnCdow, 1, 1, "date"},
    {"DTOC", fnDtoc, 1, 1, "date"},
    {"CTOD", fnCtod, 1, 1, "text"},
    {"DTOS", keyparts::dtos, 1, 1, "date"},
    {"STOD", fnStod, 0, 1, "text"},
});

}  // namespace
}  // namespace vemo
