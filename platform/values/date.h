// Dates and timestamps as day numbers (Julian day; 0 is the empty date) with the civil
// calendar conversions. Text forms (DTOC, CTOD, SET DATE FORMAT) are in datefmt.h.
#pragma once

#include <compare>
#include <cstdint>

namespace vemo {

struct Date {
    int32_t jd = 0;  // Julian day number; 0 = empty date

    bool isEmpty() const { return jd == 0; }
    friend bool operator==(Date, Date) = default;
    friend std::strong_ordering operator<=>(Date, Date) = default;
};

struct Timestamp {
    Date date;
    int32_t ms = 0;  // milliseconds since midnight

    friend bool operator==(const Timestamp&, const Timestamp&) = default;
    friend std::strong_ordering operator<=>(const Timestamp&, const Timestamp&) = default;
};

struct Ymd {
    int year = 0, month = 0, day = 0;
};

// Proleptic Gregorian calendar. fromYmd gives the empty date for an invalid combination.
Date fromYmd(int year, int month, int day);
Ymd toYmd(Date d);  // {0,0,0} for the empty date and day numbers past 9999-12-31
bool isLeapYear(int year);
int daysInMonth(int year, int month);
int dayOfWeek(Date d);  // Sunday = 1 ... Saturday = 7; 0 for the empty date

// Today and now in local time (the clock can be replaced in tests).
Date today();
Timestamp now();
// Now in UTC, and seconds since 1970-01-01 00:00 UTC; a fixed test clock counts as UTC.
Timestamp nowUtc();
double unixTime();
void setClockForTesting(const Timestamp* fixed);  // nullptr restores the real clock

}  // namespace vemo
