// Timestamp texts, intervals and the UTC clock, also callable by name.
#include "foundation/timestamps.h"

#include <cmath>
#include <cstdio>

#include "platform/runtime/functions.h"
#include "platform/values/codepage.h"

namespace vemo {
namespace {

Timestamp timestampOr(const Value& v) {
    if (v.isTimestamp()) return v.timestamp();
    if (v.isDate()) return Timestamp{v.date(), 0};
    return now();
}

// The timestamp as date, separator, time; the date part blank for the empty date.
std::string format(const Timestamp& ts, bool compact, char separator) {
    const Ymd d = toYmd(ts.date);
    const int s = ts.ms / 1000;
    char buf[48];
    std::string out(compact ? 8 : 10, ' ');
    if (!ts.date.isEmpty()) {
        std::snprintf(buf, sizeof buf, compact ? "%04d%02d%02d" : "%04d-%02d-%02d", d.year, d.month, d.day);
        out = buf;
    }
    out += separator;
    std::snprintf(buf, sizeof buf, compact ? "%02d%02d%02d" : "%02d:%02d:%02d", s / 3600 % 100, s / 60 % 60, s % 60);
    return out + buf;
}

// Reads `width` digits at pos; -1 when they are not all digits.
int digitsAt(std::string_view s, size_t pos, size_t width) {
    if (pos + width > s.size()) return -1;
    int n = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        if (s[i] < '0' || s[i] > '9') return -1;
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

}  // namespace

std::string ISODATE(const Value& date) {
    const Date d = date.isNil() ? today() : date.asDate();
    return format(Timestamp{d, 0}, false, ' ').substr(0, 10);
}

std::string TIMESTAMP(const Value& ts) { return format(timestampOr(ts), false, ' '); }

std::string TIMESTAMP_COMPACT(const Value& ts) { return format(timestampOr(ts), true, '-'); }

std::string ISOTIMESTAMP(const Value& ts, const Value& zulu) {
    Timestamp t;
    if (ts.isText()) {
        const auto decoded = DECODEISOTIMESTAMP(ts);
        if (!decoded) return {};
        t = *decoded;
    } else {
        t = timestampOr(ts);
    }
    return format(t, false, 'T') + (zulu.empty() ? "" : ".000Z");
}

std::string ISOTIMESTAMPUTC(const Value& zulu) { return ISOTIMESTAMP(Value(nowUtc()), zulu); }

std::optional<Timestamp> DECODEISOTIMESTAMP(const Value& text) {
    if (!text.isText()) return std::nullopt;
    const std::string_view s = text.text();
    const int y = digitsAt(s, 0, 4), m = digitsAt(s, 5, 2), d = digitsAt(s, 8, 2);
    if (y < 0 || m < 0 || d < 0 || s[4] != '-' || s[7] != '-') return std::nullopt;
    const Date date = fromYmd(y, m, d);
    if (date.isEmpty()) return std::nullopt;
    int ms = 0;
    if (s.size() > 10 && (s[10] == ' ' || s[10] == 'T' || s[10] == 't')) {
        // HH, :MM, :SS, .sss - each part optional from the right.
        static constexpr struct {
            size_t pos, width;
            char before;
            int unit;
        } kParts[] = {{11, 2, 0, 3600000}, {14, 2, ':', 60000}, {17, 2, ':', 1000}, {20, 3, '.', 1}};
        for (const auto& p : kParts) {
            const int n = digitsAt(s, p.pos, p.width);
            if (n < 0 || (p.before && s[p.pos - 1] != p.before)) break;
            ms += n * p.unit;
        }
    }
    return Timestamp{date, ms < 86400000 ? ms : 86399999};
}

double TIMEINTERVAL(double amount, const Value& unit) {
    const std::string u = cp::upper(unit.asText());
    if (u == "DAY") return amount;
    if (u == "HOUR") return amount / 24;
    if (u == "MINUTE") return amount / 1440;
    if (u == "SECOND") return amount / 86400;
    return 0;
}

double GETTIME() { return std::floor(unixTime()); }

Timestamp DATETIMEUTC(std::span<const Value> parts) {
    if (parts.empty() || parts[0].isNil()) return nowUtc();
    const auto part = [&](size_t i) -> int64_t { return i < parts.size() ? parts[i].asInt() : 0; };
    // In 64 bits: a huge hour must be out of the day, not wrap into it.
    const int64_t ms = (((part(3) * 60) + part(4)) * 60 + part(5)) * 1000 + part(6);
    if (ms < 0 || ms >= 86400000) return Timestamp{};
    return Timestamp{fromYmd(static_cast<int>(part(0)), static_cast<int>(part(1)), static_cast<int>(part(2))),
                     static_cast<int32_t>(ms)};
}

namespace {

Value fnIsodate(Args& a) { return Value(ISODATE(a[0])); }
Value fnTimestamp(Args& a) { return Value(TIMESTAMP(a[0])); }
Value fnTimestampCompact(Args& a) { return Value(TIMESTAMP_COMPACT(a[0])); }
Value fnIsotimestamp(Args& a) { return Value(ISOTIMESTAMP(a[0], a[1])); }
Value fnIsotimestamputc(Args& a) { return Value(ISOTIMESTAMPUTC(a[0])); }

Value fnDecodeisotimestamp(Args& a) {
    const auto t = DECODEISOTIMESTAMP(a[0]);
    return t ? Value(*t) : Value();
}

Value fnTimeinterval(Args& a) { return Value(TIMEINTERVAL(a[0].asNumber(), a[1])); }
Value fnGettime(Args&) { return Value(Number{GETTIME(), 0, 0}); }
Value fnDatetimeutc(Args& a) { return Value(DATETIMEUTC(a.values())); }

VEMO_FUNCTIONS({
    {"ISODATE", fnIsodate, 0, 1, "date"},
    {"TIMESTAMP", fnTimestamp, 0, 1, "timestamp"},
    {"TIMESTAMP_COMPACT", fnTimestampCompact, 0, 1, "timestamp"},
    {"ISOTIMESTAMP", fnIsotimestamp, 0, 2, "timestamp, zulu"},
    {"ISOTIMESTAMPUTC", fnIsotimestamputc, 0, 1, "zulu"},
    {"DECODEISOTIMESTAMP", fnDecodeisotimestamp, 1, 1, "text"},
    {"TIMEINTERVAL", fnTimeinterval, 2, 2, "amount, unit"},
    {"GETTIME", fnGettime, 0, 0, ""},
    {"DATETIMEUTC", fnDatetimeutc, 0, 7, "year, month, day, hour, minute, second, millisecond"},
});

}  // namespace
}  // namespace vemo
