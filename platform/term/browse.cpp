// Browse movement and drawing.
#include "platform/term/browse.h"

#include <algorithm>
#include <cstdlib>

#include "platform/term/color.h"
#include "platform/term/screen.h"

namespace vemo::term {

Attr Browse::colour(int n) {
    if (parsedSpec_ != colorSpec) {
        parsedSpec_ = colorSpec;
        parsedColours_.clear();
        std::string_view s = colorSpec;
        for (;;) {
            const size_t comma = s.find(',');
            parsedColours_.push_back(parseColor(s.substr(0, comma)));
            if (comma == std::string_view::npos) break;
            s.remove_prefix(comma + 1);
        }
    }
    const size_t i = static_cast<size_t>(n - 1);
    return i < parsedColours_.size() && parsedColours_[i] ? *parsedColours_[i] : screen().standard();
}

int Browse::headingRows() const {
    bool headings = std::any_of(columns.begin(), columns.end(), [](const Column& c) { return !c.heading.empty(); });
    return headings ? (headSep.empty() ? 1 : 2) : 0;
}

// Without blocks of their own, the ends are reached by skipping as far as the source goes.
constexpr int kFarAway = 1 << 30;

void Browse::goTop() {
    if (goTopBlock)
        goTopBlock();
    else if (skip)
        skip(-kFarAway);
    rowPos = 1;
    pending_ = 0;
    all_ = true;
}

void Browse::goBottom() {
    if (goBottomBlock)
        goBottomBlock();
    else if (skip)
        skip(kFarAway);
    rowPos = rowCount();
    pending_ = 0;
    all_ = true;
}

int Browse::columnWidth(int col) const {
    const Column& c = columns[col - 1];
    if (c.width > 0) return c.width;
    return std::max<int>(static_cast<int>(c.heading.size()), c.value ? static_cast<int>(c.value().size()) : 0);
}

int Browse::columnLeft(int col) const {
    int x = nLeft;
    for (int i = 1; i < col; ++i) x += columnWidth(i) + static_cast<int>(colSep.size());
    return x;
}

void Browse::drawSeparators(int row, Attr a) {
    Screen& s = screen();
    for (int c = 1; c < colCount(); ++c) {
        const int at = columnLeft(c) + columnWidth(c);
        if (at + static_cast<int>(colSep.size()) - 1 > nRight) break;
        s.dispOutAt(row, at, colSep, a);
    }
}

void Browse::drawRow(int index, bool cursor) {
    Screen& s = screen();
    const int row = dataTop() + index - 1;
    const Attr normal = colour(1);
    s.fill(row, nLeft, row, nRight, ' ', normal);
    drawSeparators(row, normal);
    if (index > shown_) return;
    for (int c = 1; c <= colCount(); ++c) {
        int x = columnLeft(c), width = columnWidth(c);
        if (x > nRight) break;
        std::string text = columns[c - 1].value ? columns[c - 1].value() : std::string();
        text.resize(static_cast<size_t>(width), ' ');
        text.resize(static_cast<size_t>(std::min(width, nRight - x + 1)));
        const bool lit = cursor && autoLite && c == colPos;
        const auto [plain, highlighted] = columns[c - 1].colours ? columns[c - 1].colours() : std::pair{1, 2};
        s.dispOutAt(row, x, text, colour(lit ? highlighted : plain));
    }
}

void Browse::stabilize() {
    if (!skip) return;
    DispBatch batch;
    hitTop = hitBottom = false;
    bool all = all_;
    int scrolled = 0;  // rows the cursor pushed the records up (down when negative)
    if (pending_ != 0) {
        const int want = pending_;
        pending_ = 0;
        const int moved = skip(want);
        if (moved != want) (want < 0 ? hitTop : hitBottom) = true;
        const int target = rowPos + moved;
        rowPos = std::clamp(target, 1, std::max(1, rowCount()));
        scrolled = target - rowPos;
    }
    // From the cursor's record up to the record of the first row, then down the rows. Fewer
    // records above the cursor than rows above it: the first row holds another record.
    const int wanted = rowPos;
    rowPos = 1 - skip(-(rowPos - 1));
    all = all || rowPos != wanted;
    std::vector<int> geometry{nTop, nLeft, nBottom, nRight, static_cast<int>(colSep.size())};
    for (int c = 1; c <= colCount(); ++c) geometry.push_back(columnWidth(c));
    all = all || geometry != drawnGeometry_ || colorSpec != parsedSpec_;
    drawnGeometry_ = std::move(geometry);
    marked_.resize(static_cast<size_t>(std::max(0, rowCount())), false);
    Screen& s = screen();
    // Rows only move on the screen when all of them are on it.
    const bool movable = dataTop() >= 0 && nLeft >= 0 && nBottom <= s.maxRow() && nRight <= s.maxCol();
    all = all || (scrolled != 0 && (std::abs(scrolled) >= rowCount() || !movable));
    int before = shown_;
    if (scrolled != 0 && !all) {
        // The rows that stay on the screen move with their records; only the rows that come
        // into view, the marked ones and the cursor's are drawn.
        s.scroll(dataTop(), nLeft, nBottom, nRight, scrolled, 0);
        std::vector<bool> marked(marked_.size(), true);
        for (size_t i = 0; i < marked.size(); ++i) {
            const ptrdiff_t from = static_cast<ptrdiff_t>(i) + scrolled;
            if (from >= 0 && from < static_cast<ptrdiff_t>(marked_.size())) marked[i] = marked_[static_cast<size_t>(from)];
        }
        marked_ = std::move(marked);
        before -= scrolled;
        litRow_ -= scrolled;
    }
    if (int h = headingRows(); h && all) {
        const Attr normal = colour(1);
        s.fill(nTop, nLeft, nTop, nRight, ' ', normal);
        for (int c = 1; c <= colCount(); ++c) {
            std::string heading = columns[c - 1].heading;
            heading.resize(static_cast<size_t>(columnWidth(c)), ' ');
            s.dispOutAt(nTop, columnLeft(c), heading.substr(0, static_cast<size_t>(std::max(0, nRight - columnLeft(c) + 1))), normal);
        }
        drawSeparators(nTop, normal);
        if (h == 2) {
            std::string line;
            while (static_cast<int>(line.size()) < nRight - nLeft + 1) line += headSep;
            s.dispOutAt(nTop + 1, nLeft, line.substr(0, static_cast<size_t>(nRight - nLeft + 1)), normal);
        }
    }
    shown_ = rowCount();
    for (int i = 1; i <= rowCount(); ++i) {
        if (i > 1 && i <= shown_ && skip(1) != 1) shown_ = i - 1;
        const bool holdsRecord = i <= shown_, held = i <= before;
        if (all || marked_[static_cast<size_t>(i - 1)] || holdsRecord != held || i == rowPos || i == litRow_) drawRow(i, i == rowPos);
    }
    skip(rowPos - shown_);  // back to the cursor's record
    std::fill(marked_.begin(), marked_.end(), false);
    all_ = false;
    litRow_ = rowPos;
}

void Browse::deHilite() {
    drawRow(rowPos, false);
    litRow_ = 0;
}
void Browse::hilite() {
    drawRow(rowPos, true);
    litRow_ = rowPos;
}

Browse::Hit Browse::hitTest(int row, int col) const {
    int index = row - dataTop() + 1;
    if (index < 1 || index > shown_ || col < nLeft || col > nRight) return {};
    for (int c = colCount(); c >= 1; --c)
        if (col >= columnLeft(c)) return {index, c};
    return {};
}

}  // namespace vemo::term
