// Calendar routines: leap years, month lengths, month arithmetic, day of year, weeks,
// quarters, month and weekday names, and dates in a chosen format. A date argument that is
// missing (NIL) means today where a routine says so.
#pragma once

#include <string>
#include <string_view>

#include "platform/values/value.h"

namespace vemo {

bool ISLEAP(const Value& date = kNil);             // NIL or empty date: today
int DAYSINMONTH(int month, bool leap);           // 31 for any month not 2, 4, 6, 9, 11
int DAYSTOMONTH(int month, bool leap);           // days of the year before the month; 0 outside 1-12
// A date: its month's length; a number 1-12: that month with February as 28; above 12 or
// below 1: 0; NIL: the current month with February as 28.
int LASTDAYOM(const Value& dateOrMonth = kNil);
// The date moved by whole months, the day clamped to the target month's real length
// (leap years counted); a month's last day moves to the target month's last day. A number
// alone moves today. Anything else, and a result beyond the calendar, is the empty date.
Date ADDMONTH(const Value& dateOrMonths, const Value& months = kNil);
int DOY(const Value& date = kNil);                 // 0 for the empty date
// ISO 8601 week number, or with the simple flag the day of the year / 7 rounded up.
int WEEK(const Value& date = kNil, const Value& simple = kNil);
int QUARTER(const Value& date = kNil);
std::string NTOCMONTH(int month);
std::string NTOCDOW(int dow);                      // Sunday = 1
int CTOMONTH(const Value& name);                   // by name, without regard to case; 0 if none
int CTODOW(const Value& name);
// "31. december 2025" (the dot when asked; two year digits with SET CENTURY OFF).
std::string DMY(const Value& date = kNil, const Value& dot = kNil);
std::string MDY(const Value& date = kNil);         // "december 31 2025"
Date MKDATE(const Value& year, const Value& month, const Value& day);
std::string XDTOC(const Value& date, const Value& format);
Date XCTOD(const Value& text, const Value& format);

}  // namespace vemo
