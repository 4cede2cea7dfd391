// The character-table functions: choosing the current table (SETCODEPAGE), mapping a text
// through a column of a table (KLB_UNACCENT and its case variants), the class tests
// (ISALPHA ...), and accent removal for CP852, CP1250 and UTF-8 texts. The tables
// themselves are platform/values/codepage.h.
//
// A table argument names "HU852" or "HUWIN" exactly; NIL (or any non-text) means the current
// table; any other name makes the mapper return its text unchanged and a class test false.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/values/value.h"

namespace vemo {

// Selects the current table and the code page together by a name containing "HU852" or
// else "HUWIN", and returns the code page name in force before the call; NIL changes
// nothing. Any other name raises "Unsupported CodePage" (argument error 9999, "SETCP").
Value SETCODEPAGE(const Value& name = kNil);
// The code page name in force ("HU852" from start-up).
std::string currentCodePageName();

// The text with every byte replaced by the base letter / upper case / lower case column.
std::string KLB_UNACCENT(std::string_view text, const Value& table = kNil);
std::string KLB_UPPER(std::string_view text, const Value& table = kNil);
std::string KLB_LOWER(std::string_view text, const Value& table = kNil);

// Whether the flags of the first byte share a bit with the mask (cp::CharClass bits);
// false for a non-text, an empty text or an unknown table name.
bool charClassTest(const Value& text, uint8_t mask, const Value& table = kNil);
bool ISALPHA(const Value& text, const Value& table = kNil);
bool ISDIGIT(const Value& text, const Value& table = kNil);
bool ISUPPER(const Value& text, const Value& table = kNil);
bool ISLOWER(const Value& text, const Value& table = kNil);
// Whether the first byte is below 0x80.
bool ISASCII(const Value& text);

// UTF8UNACCENT for the charsets "UTF8", "UTF-8", "utf8", "utf-8"; else KLB_UNACCENT with the
// charset as the table name.
std::string UNACCENT(std::string_view text, const Value& charset = kNil);
// UTF-8 in, CP1250 out: combining marks dropped, converted with transliteration, accents
// removed through the HUWIN base column.
std::string UTF8UNACCENT(std::string_view text);
// UNACCENT, lower case, everything but a-z and 0-9 blank, white space runs as one blank.
std::string SIMPLIFIED(std::string_view text, const Value& charset = kNil);

}  // namespace vemo
