// Texts prepared for printing with the company's settings: its number separators (`cegpar`
// group "sep") and, for HUF reports, unit words bound to their amounts by non-breaking spaces.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/byte_scan.h"

namespace vemo {

// {thousands separator, decimal mark} of the company for a target ("rtf", "win", "elokep" or
// ""): a blank thousands separator is "\~" for RTF and byte 255 for the others with a target.
std::pair<std::string, std::string> SEP_BEALL(std::string_view target = {});

// What STRING_PRN applies of the company: the separators for the target and the report's
// currency and unit. A writer of many paragraphs reads them once, at the start of its run.
struct PrintSettings {
    std::pair<std::string, std::string> separators;  // as SEP_BEALL gives them
    std::string currency;                           // BESZDN()
    int unit = 0;                                   // BESZME()
};
PrintSettings printSettings(std::string_view target);
// The settings under which a text's numbers stay as written: for a name whose digits are no
// amount (a file, a folder, a program's version).
inline PrintSettings asWritten() { return {{",", "."}, {}, 0}; }

// A memo text for printing on a target: soft breaks and trailing blanks and line breaks
// removed (line breaks become byte 0x1C for "rtf" and "win"), numbers re-separated by the
// company's separators, and for HUF reports on "rtf"/"win" the unit words and "%" bound to
// the amount before them.
std::string STRING_PRN(std::string_view text, std::string_view target = {});
std::string STRING_PRN(std::string_view text, std::string_view target, const PrintSettings& settings);
// The same done to text in place, its room kept.
void preparePrintText(std::string& text, std::string_view target, const PrintSettings& settings);
// Its number and unit steps alone, for a text whose trailing blanks are cut and whose line
// breaks are marked already (a writer that does both as it copies the text).
void printNumbersAndUnits(std::string& text, std::string_view target, const PrintSettings& settings);
// The same for a text copied by a writer that bound "%" as it went (percentBinding) and noted
// where its "F", "," and "." stand (`places`, every one of them, front to back): the text is
// not looked through again. False when the steps leave the text as it is; true with the
// result in out (which must not hold the text).
bool printNumbersAndUnits(std::string_view text, std::string_view target, const PrintSettings& settings,
                          std::span<const size_t> places, std::string& out);
// The bytes whose places the number and unit steps look at: "F", "%", "," and ".".
constexpr bool isNumberOrUnitPlace(char c) { return c == 'F' || c == '%' || c == ',' || c == '.'; }
// The same among sixteen bytes ("," and "." are 2C and 2E: the bytes that are 2E with bit 1 set).
inline auto numberOrUnitPlaces(bytescan::Bytes16 v) { return (v == 'F') | (v == '%') | ((v | 2) == '.'); }
// What binds "%" to the amount before it on the target: " %" becomes this and "%" (empty when
// nothing is bound).
inline std::string_view percentBinding(std::string_view target, const PrintSettings& settings) {
    if (settings.currency != std::string_view("HUF")) return {};
    return target == "rtf" ? "\\~" : target == "win" ? "\xFF" : std::string_view();
}

}  // namespace vemo
