// Dates as text: DTOC / CTOD by a date format, DTOS / STOD, and the names of months and
// weekdays in the language of SET LANGUAGE.
//
// A date format is a picture in which runs of Y, M and D (any case) stand for the year,
// month and day and every other character is written as it is: "yyyy.mm.dd" gives
// "2025.12.31", "mm/dd/yy" gives "12/31/25". The format in force is SET DATE FORMAT with its
// year run widened to four places under SET CENTURY ON and narrowed to two under OFF. The
// empty date is the format with every letter blanked ("    .  .  ").
//
// Reading (CTOD) takes up to three digit groups in the order of the format, each at most as
// wide as its run (the year up to four places), skipping any other characters; a two-digit
// year is placed in the hundred years that start at SET EPOCH. An invalid date and a text
// without digits read as the empty date.
#pragma once

#include <string>
#include <string_view>

#include "platform/values/date.h"

namespace vemo {

// SET DATE FORMAT with SET CENTURY applied.
std::string currentDateFormat();
// The format with its year run set to four (century) or two places.
std::string withCentury(std::string_view format, bool century);

std::string dtoc(Date d);
std::string dtoc(Date d, std::string_view format);
Date ctod(std::string_view text);
Date ctod(std::string_view text, std::string_view format);

// "YYYYMMDD"; eight blanks for the empty date.
std::string dtos(Date d);
// Reads "YYYYMMDD"; the empty date for blanks or an invalid date.
Date fromDtos(std::string_view text);

// Month (1-12) and weekday (1-7, Sunday = 1) names in the current language: Hungarian
// (CP852, lower case as written in running text) under "HU", English otherwise. "" when out
// of range.
std::string monthName(int month);
std::string dayName(int dow);

}  // namespace vemo
