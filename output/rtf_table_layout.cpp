// The column widths and header cells of an RTF table.
#include "output/rtf_table_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/values/codepage.h"
#include "tables/report_model.h"

namespace vemo::rtf {
namespace {

// The width of a numeric column by its digits (1-5, 6, ... 13) for each numeric size.
struct DigitRow {
    std::string_view size;
    int widths[9];
};
constexpr DigitRow kDigitTable[] = {
    {"\\fs18", {800, 800, 900, 1000, 1050, 1250, 1300, 1400, 1500}},
    {"\\fs20", {900, 900, 1000, 1100, 1150, 1350, 1400, 1500, 1600}},
    {"\\fs22", {900, 1000, 1050, 1200, 1350, 1450, 1500, 1600, 1700}},
};

constexpr int kMaxDigits = 13;
// A text column never gets less than this, so that a line overfilled by numeric columns still
// gives every cell a right edge beyond the one before it.
constexpr int kNarrowestText = 300;

// Twips per character of text in the table's text size.
int twipsPerCharacter(const SizeWords& sizes) { return sizes.text == "\\fs18" ? 100 : 120; }

int fixedWidth(const ColumnSpec& c, const SizeWords& sizes) {
    if (numericColumn(c.type)) {
        const int digits = c.length + (c.decimals > 0 ? c.decimals + 1 : 0);
        return numericColumnWidth(sizes.numbers, digits);
    }
    return sizes.numbers == "\\fs18" ? 1000 : 1200;
}

}  // namespace

bool numericColumn(char type) { return type == 'N' || type == 'U' || type == 'M' || type == 'F'; }
bool dateColumn(char type) { return type == 'D' || type == 'R'; }
bool textColumn(char type) { return !numericColumn(type) && !dateColumn(type); }

int numericColumnWidth(std::string_view numbersSize, int digits) {
    const DigitRow* row = &kDigitTable[0];
    for (const DigitRow& r : kDigitTable)
        if (r.size == numbersSize) row = &r;
    digits = std::clamp(digits, 5, kMaxDigits);
    return row->widths[digits - 5];
}

ColumnLayout layColumns(const std::vector<ColumnSpec>& columns, const SizeWords& sizes, int lineWidth, char igazitas,
                        const std::function<std::vector<int>()>& measured) {
    const size_t n = columns.size();
    std::vector<int> widths(n, 0), natural(n, 0);
    int fixed = 0, characters = 0;
    bool anyText = false;
    const int perCharacter = twipsPerCharacter(sizes);
    for (size_t i = 0; i < n; ++i) {
        const ColumnSpec& c = columns[i];
        if (textColumn(c.type)) {
            anyText = true;
            characters += std::max(c.display, 0);
            natural[i] = std::max(c.display, 0) * perCharacter;
        } else {
            widths[i] = fixedWidth(c, sizes);
            fixed += widths[i];
        }
    }
    // Text columns share the rest of the line in proportion to their display widths.
    const double factor = characters > 0 ? std::round(double(lineWidth - fixed) / characters * 10000) / 10000 : 0;
    for (size_t i = 0; i < n; ++i)
        if (textColumn(columns[i].type))
            widths[i] = std::max(kNarrowestText, static_cast<int>(std::lround(std::max(columns[i].display, 0) * factor)));

    ColumnLayout out;
    const char letter = static_cast<char>(cp::upperByte(static_cast<unsigned char>(igazitas)));
    out.alignment = letter == 'L' ? 'l' : letter == 'R' ? 'r' : 'c';
    if ((letter == 'L' || letter == 'R' || letter == 'C') && anyText) {
        // An aligned table is as wide as its texts need and stands on the line as aligned.
        int total = fixed;
        for (size_t i = 0; i < n; ++i) total += natural[i];
        if (total > lineWidth) {
            const std::vector<int> longest = measured();
            total = fixed;
            for (size_t i = 0; i < n; ++i)
                if (textColumn(columns[i].type)) {
                    natural[i] = std::max(i < longest.size() ? longest[i] : 0, 1) * perCharacter;
                    total += natural[i];
                }
        }
        if (total > lineWidth) {
            out.alignment = 'c';
        } else {
            for (size_t i = 0; i < n; ++i)
                if (textColumn(columns[i].type)) widths[i] = natural[i];
        }
    }
    int edge = 0;
    for (int w : widths) out.rightEdges.push_back(edge += w);
    return out;
}

HeaderLayout layHeader(const std::vector<int>& rightEdges, const std::vector<std::string>& firstCaptions,
                       const std::vector<std::string>& secondCaptions, const std::vector<std::string>& groups) {
    HeaderLayout out;
    const size_t n = rightEdges.size();
    const auto at = [](const std::vector<std::string>& v, size_t i) { return i < v.size() ? v[i] : std::string(); };
    bool anyCaption = false, anyGroup = false;
    for (size_t i = 0; i < n; ++i) {
        anyCaption = anyCaption || !at(firstCaptions, i).empty() || !at(secondCaptions, i).empty();
        anyGroup = anyGroup || !at(groups, i).empty();
    }
    if (!anyCaption) return out;
    for (size_t i = 0; i < n; ++i) out.second.push_back({rightEdges[i], at(secondCaptions, i)});
    if (!anyGroup) return out;
    // A group field stands on the first column of its group and ends with its last column's
    // letter; a column outside every group has a first-row cell of its own, so that the row
    // spans the table.
    for (size_t i = 0; i < n;) {
        size_t last = i;
        const std::string group = at(groups, i);
        if (!group.empty()) {
            const size_t letter = kColumnLetters.find(static_cast<char>(cp::upperByte(static_cast<unsigned char>(group.back()))));
            if (letter != std::string_view::npos && letter > i) last = std::min(letter, n - 1);
        }
        out.first.push_back({rightEdges[last], at(firstCaptions, i)});
        i = last + 1;
    }
    return out;
}

}  // namespace vemo::rtf
