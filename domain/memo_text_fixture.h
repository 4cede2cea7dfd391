// Random memo texts for tests that compare a fast text preparation with the plain composition
// of its steps: texts pieced together from the fragments where those steps meet (CP852
// letters, RTF syntax, bullets, line and soft breaks, grouped numbers, unit words), and the
// print settings a company may have.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "domain/print_texts.h"
#include "platform/term/utf8.h"

namespace vemo {

inline std::string randomMemoText(std::mt19937& random) {
    static const std::vector<std::string> fragments = [] {
        std::vector<std::string> f = {
            " ", " ", "  ", "a", "szó", "x_1", "\t", "\t\t", "\x07", "\x07\t", "?", "?\t", "\\", "{", "}", "\\~",
            "\\par ", "\r\n", "\n", "\r", "\r\r\n", "\x8D\n", "\x8D", "\x1C", "\x01", "\x7F", "0", "7", "12", "1,234",
            "12,345.67", "1.5", "45,6", "1,23", "2025.12.31", ",", ".", "-", "/", ",000", "E Ft", " E Ft", "EFt", "E",
            "Ft", " M Ft", "MFt", "M", " %", "%", "E E Ft", std::string(60, 'w'), std::string(90, ' '),
        };
        for (const char* utf8 : {"áéőűÁŐŰ", "Száz Ft", " SzázFt", "Száz", "tőke ", "░", "■", "─┼", "Ű"})
            f.push_back(term::cp852(utf8));
        return f;
    }();
    // Half the texts are short runs of single bytes, from among those that the line steps or
    // the number steps look at, where the steps meet more often than fragments make them.
    static const std::string lineBytes = "\x8D\n\r \t\x07?x\\", numberBytes = "1,.5 EFt%\\~{}x";
    std::string text;
    if (random() % 2) {
        const std::string& bytes = random() % 2 ? lineBytes : numberBytes;
        for (size_t n = random() % 24; n > 0; --n) text += bytes[random() % bytes.size()];
        return text;
    }
    for (size_t n = random() % 40; n > 0; --n) text += fragments[random() % fragments.size()];
    return text;
}

// Print settings as printSettings() gives them for a printer target: the separator pairs a
// company may set (a word it stored is taken as it is, even a box character), a HUF or other
// report, and each unit.
inline std::vector<PrintSettings> printSettingsVariety(const std::string& blankThousands) {
    std::vector<PrintSettings> out;
    const std::pair<std::string, std::string> separators[] = {
        {",", "."}, {blankThousands, ","}, {".", ","}, {"", ","},
        {"", ""},   {blankThousands, ""},  {"'", "."}, {term::cp852("░"), ","}};
    for (const auto& s : separators)
        for (const char* currency : {"HUF", "EUR"})
            for (int unit = 0; unit <= 3; ++unit) out.push_back({s, currency, unit});
    return out;
}

}  // namespace vemo
