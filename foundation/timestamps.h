// Timestamps as text (ISO 8601 and compact forms) and back, time intervals in days, and the
// clock in UTC. A missing timestamp argument means now (local time).
#pragma once

#include <optional>
#include <span>
#include <string>

#include "platform/values/value.h"

namespace vemo {

std::string ISODATE(const Value& date = kNil);             // "YYYY-MM-DD"; NIL: today
std::string TIMESTAMP(const Value& ts = kNil);             // "YYYY-MM-DD HH:MM:SS"
std::string TIMESTAMP_COMPACT(const Value& ts = kNil);     // "YYYYMMDD-HHMMSS"
// "YYYY-MM-DDTHH:MM:SS", ".000Z" appended when zulu is not empty. A text is read with
// DECODEISOTIMESTAMP first; a text that does not read gives "" rather than another time.
std::string ISOTIMESTAMP(const Value& ts = kNil, const Value& zulu = kNil);
std::string ISOTIMESTAMPUTC(const Value& zulu = kNil);
// "YYYY-MM-DD", then optionally a blank or "T" and "HH:MM:SS.sss" (any tail part may be
// missing); nullopt for a text that does not begin with a valid date of that form.
std::optional<Timestamp> DECODEISOTIMESTAMP(const Value& text);
// The amount in days for the unit "day", "hour", "minute" or "second" (any case); 0 else.
double TIMEINTERVAL(double amount, const Value& unit);
double GETTIME();  // whole seconds since 1970-01-01 00:00 UTC
// The timestamp of the parts given (missing parts 0; an invalid date gives the empty one),
// or with no arguments the current UTC time to the millisecond.
Timestamp DATETIMEUTC(std::span<const Value> parts = {});

}  // namespace vemo
