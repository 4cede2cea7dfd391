// Reads a headless screen dump as a user reads it: every box's frame whole (its sides, its
// corners, its top and bottom lines with only titles, buttons and search marks on them), and
// every button of a bar shown whole. Shared by the tests that draw screens.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/utf8.h"

namespace vemo::frame_check {

inline std::u32string decoded(std::string_view utf8) {
    std::u32string out;
    while (!utf8.empty()) {
        const term::Utf8Char c = term::decodeUtf8(utf8);
        out += c.cp;
        utf8.remove_prefix(std::max<size_t>(c.length, 1));
    }
    return out;
}

inline bool boxChar(char32_t c) { return (c >= 0x2500 && c <= 0x257F) || c == U'▲' || c == U'▼'; }
inline bool topLeft(char32_t c) { return c == U'╔' || c == U'┌'; }
inline bool topRight(char32_t c) { return c == U'╗' || c == U'┐'; }
inline bool bottomLeft(char32_t c) { return c == U'╚' || c == U'└'; }
inline bool bottomRight(char32_t c) { return c == U'╝' || c == U'┘'; }

// What is wrong with the frames and bars of a screen dump, one line per fault.
inline std::vector<std::string> frameFaults(const std::string& dump) {
    std::vector<std::u32string> rows;
    for (size_t from = 0; from < dump.size();) {
        const size_t end = std::min(dump.find('\n', from), dump.size());
        std::u32string row = decoded(dump.substr(from, end - from));
        row.resize(100, U' ');
        rows.push_back(row);
        from = end + 1;
    }
    const int last = static_cast<int>(rows.size()) - 1;
    auto at = [&](int r, int c) { return r >= 0 && r <= last && c >= 0 && c < 100 ? rows[static_cast<size_t>(r)][static_cast<size_t>(c)] : U' '; };
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what, int r, int c) {
        faults.push_back(what + " at row " + std::to_string(r) + ", column " + std::to_string(c));
    };
    // A horizontal frame line from one column to another: frame characters and inscriptions
    // on it (titles, buttons in brackets, search marks between bars); a gap of blanks, or a
    // blank beside the frame, is no inscription but a missing piece of the line.
    auto lineWhole = [&](int r, int from, int to) {
        for (int c = from; c < to; ++c) {
            const char32_t ch = at(r, c);
            if (ch == U'[' || ch == U'|') {
                const char32_t close = ch == U'[' ? U']' : U'|';
                int e = c + 1;
                while (e < to && at(r, e) != close) ++e;
                if (e >= to) return c;
                c = e;
            } else if (ch == U' ') {
                const char32_t before = at(r, c - 1), after = at(r, c + 1);
                if (boxChar(before) || boxChar(after) || before == U' ' || after == U' ') return c;
            }
        }
        return -1;
    };
    for (int r = 0; r <= last; ++r)
        for (int c = 0; c < 100; ++c) {
            if (!topLeft(at(r, c))) continue;
            int right = c + 1;
            while (right < 100 && !topRight(at(r, right))) ++right;
            if (right >= 100) {
                fault("a box without its top-right corner", r, c);
                continue;
            }
            if (const int broken = lineWhole(r, c + 1, right); broken >= 0) fault("a top line broken", r, broken);
            int bottom = r + 1;
            for (; bottom <= last; ++bottom) {
                const bool leftEnds = bottomLeft(at(bottom, c)), rightEnds = bottomRight(at(bottom, right));
                if (leftEnds && rightEnds) break;
                if (!boxChar(at(bottom, c))) fault("a left side broken", bottom, c);
                if (!boxChar(at(bottom, right))) fault("a right side broken", bottom, right);
            }
            // The screen's last row is the bar's.
            if (bottom < last)
                if (const int broken = lineWhole(bottom, c + 1, right); broken >= 0) fault("a bottom line broken", bottom, broken);
        }
    // Buttons: every "[" of a row closed before the next one opens.
    for (int r = 0; r <= last; ++r) {
        bool open = false;
        for (int c = 0; c < 100; ++c) {
            if (at(r, c) == U'[') {
                if (open) fault("a button cut", r, c);
                open = true;
            } else if (at(r, c) == U']') {
                open = false;
            }
        }
        if (open) fault("a button cut", r, 99);
    }
    return faults;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

}  // namespace vemo::frame_check
