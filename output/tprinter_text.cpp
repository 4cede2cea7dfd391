// TPrinterBase's running text: titles and paragraphs broken into lines, left, right,
// centred or justified. A justified line may run slightly over its width: the gaps between
// its words then shrink instead of pushing the word to the next line.
#include <cmath>
#include <numeric>

#include "output/tprinter.h"

namespace vemo {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The words of a text split at runs of blanks, tabs and line ends; a leading run becomes a
// first word of as many blanks.
std::vector<std::string_view> wordsOf(std::string_view text, std::string& leading) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    if (i > 0 && i < text.size()) {
        leading.assign(i, ' ');
        words.push_back(leading);
    }
    while (i < text.size()) {
        const size_t start = i;
        while (i < text.size() && !isBlank(text[i])) ++i;
        words.push_back(text.substr(start, i - start));
        while (i < text.size() && isBlank(text[i])) ++i;
    }
    return words;
}

bool endsWithMark(std::string_view word, std::string_view marks) {
    return !word.empty() && marks.find(word.back()) != std::string_view::npos;
}

}  // namespace

// A full page breaks before the next line is written, never after the last one: a paragraph
// that ends at the bottom leaves no empty page behind. Measuring printers have no pages.
bool TPrinterBase::pageFull() const { return !isMeasuring() && !insideFooter && PosY >= BottomMargin; }

void TPrinterBase::Title(std::string_view text, int alignment) {
    if (text.empty()) return;
    if (pageFull()) {
        const TFont font = GetFont();
        NewPage();
        SetFont2(font);
    }
    const int x = alignment == 6 ? LeftMargin + ClientWidth() / 2 : alignment == 2 ? LeftMargin + ClientWidth() : LeftMargin;
    TextOutAt(x, PosY, text, true, true, alignment);
}

int TPrinterBase::ParagraphOut(std::string_view text, int x, int width, int alignment, bool keepPosition) {
    std::string leading;
    const std::vector<std::string_view> words = wordsOf(text, leading);
    std::vector<int> widths(words.size());
    for (size_t i = 0; i < words.size(); ++i) widths[i] = GetTextWidth(words[i]);
    const int blank = GetTextWidth(" ");
    const bool justified = alignment == 4;
    const auto markWidth = [&](std::string_view word, std::string_view marks) {
        return endsWithMark(word, marks) ? GetTextWidth(word.substr(word.size() - 1)) : 0;
    };
    const TFont font = GetFont();
    int lines = 0;
    size_t next = 0;
    do {
        if (pageFull()) {
            NewPage();
            SetFont2(font);
        }
        const size_t first = next;
        int lineWidth = words.empty() ? 0 : widths[next++];
        while (next < words.size()) {
            int nextWidth = widths[next], allowance = 0;
            if (justified) {
                const std::string_view word = words[next];
                const int mark = markWidth(word, ".,");
                nextWidth -= mark;
                const size_t end = word.size() - (mark ? 1 : 0);
                allowance = GetTextWidth(word.substr(end >= 2 ? end - 2 : 0, std::min<size_t>(end, 2)));
                if (allowance > 0.4 * static_cast<double>(next - first) * blank) allowance = 0;
            }
            if (lineWidth + blank + nextWidth - allowance >= width) break;
            lineWidth += blank + widths[next++];
        }
        const size_t count = next - first;
        if (justified && count > 1 && (next < words.size() || lineWidth > width)) {
            const int wordsWidth = std::accumulate(widths.begin() + static_cast<long>(first), widths.begin() + static_cast<long>(next), 0) -
                                   markWidth(words[next - 1], ".,!");
            const int rest = width - wordsWidth, gaps = static_cast<int>(count) - 1;
            const int quotient = static_cast<int>(std::floor(static_cast<double>(rest) / gaps));
            const int remainder = rest - quotient * gaps;  // the last this many gaps get one unit more
            int at = x;
            for (size_t i = first; i < next; ++i) {
                TextOutAt(at, PosY, words[i], false, false, 0);
                const int gap = static_cast<int>(i - first) >= gaps - remainder ? quotient + 1 : quotient;
                at += widths[i] + gap;
            }
        } else if (count > 0) {
            std::string line(words[first]);
            for (size_t i = first + 1; i < next; ++i) line.append(" ").append(words[i]);
            if (alignment == 2) TextOutAt(x + width, PosY, line, false, false, 2);
            else if (alignment == 6) TextOutAt(x + width / 2, PosY, line, false, false, 6);
            else TextOutAt(x, PosY, line, false, false, 0);
        }
        PosY += LineHeight;
        PosX = x;
        ++lines;
    } while (next < words.size());
    if (!keepPosition) PosY -= LineHeight;
    return lines;
}

}  // namespace vemo
