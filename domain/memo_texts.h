// Small routines over memo texts (long texts typed in the memo editor): the editor's soft line
// breaks (bytes 0x8D 0x0A, inserted where it wraps) are not part of the text a user typed;
// hard line breaks are CR LF (a lone LF is read as one too).
#pragma once

#include <string>
#include <string_view>

#include "platform/values/value.h"

namespace vemo {

// The text without the editor's soft line breaks.
std::string withoutSoftBreaks(std::string_view text);
// The memo on one line: soft breaks removed, hard breaks as single blanks, right-trimmed;
// with width > 0 cut to width, and padded to it when pad is true. NIL reads as "".
std::string SZMEMO(const Value& memo, int width = 0, bool pad = false);
// SZMEMO without tab characters (formula texts kept in memos).
std::string MAKROKIF(const Value& memo);
// Whether the memo holds a character that is not blank.
bool VAN_SZOVEG(const Value& memo);
// The memo for an RTF or XML field: soft breaks, leading empty lines and trailing blanks, tabs
// and line breaks removed, each line right-trimmed, lines joined by one CR. For "xml" a line
// beginning with byte 7 (and any tabs after it), or "?" and a tab, begins with "*" and a tab instead.
std::string RTF_XML(std::string_view text, std::string_view target = {});

}  // namespace vemo
