// The scripted in-memory back-end and its text dump.
#include "platform/term/headless.h"

#include <map>

#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"

namespace vemo::term {

Headless& useHeadless(TermSize size) {
    auto h = std::make_unique<Headless>(size);
    Headless& ref = *h;
    installDevice(std::move(h));
    return ref;
}

Headless& Headless::add(int code, int row, int col, int64_t gapMs) {
    scriptTime_ += gapMs;
    script_.push_back(InputEvent{code, row, col, scriptTime_});
    return *this;
}

Headless& Headless::key(int code) { return add(code); }

Headless& Headless::keys(std::initializer_list<int> codes) {
    for (int c : codes) add(c);
    return *this;
}

Headless& Headless::type(std::string_view text) {
    for (char c : text) add(static_cast<uint8_t>(c));
    return *this;
}

Headless& Headless::press(int row, int col, bool right) {
    return add(right ? K_RBUTTONDOWN : K_LBUTTONDOWN, row, col);
}

Headless& Headless::release(int row, int col, bool right) {
    return add(right ? K_RBUTTONUP : K_LBUTTONUP, row, col, 50);
}

Headless& Headless::click(int row, int col, bool right) { return press(row, col, right).release(row, col, right); }

Headless& Headless::doubleClick(int row, int col, bool right) {
    click(row, col, right);
    add(right ? K_RBUTTONDOWN : K_LBUTTONDOWN, row, col, 100);
    return release(row, col, right);
}

Headless& Headless::move(int row, int col) { return add(K_MOUSEMOVE, row, col); }
Headless& Headless::drag(int row, int col) { return add(K_MMLEFTDOWN, row, col, 50); }
Headless& Headless::wheel(int row, int col, bool forward) {
    return add(forward ? K_MWFORWARD : K_MWBACKWARD, row, col);
}
Headless& Headless::hangup() { return add(kHangupEvent); }

void Headless::present(CellGrid&, int row, int col, int shape) {
    ++presents;
    cursorRow = row;
    cursorCol = col;
    cursorShape = shape;
}

bool Headless::waitEvent(InputEvent& ev, int timeoutMs) {
    if (snapshotOnWait && timeoutMs != 0) snapshots.push_back(dump(snapshotColours));
    if (script_.empty() && timeoutMs < 0 && onExhausted) onExhausted(*this);
    if (script_.empty()) {
        if (timeoutMs < 0) throw ScriptExhausted();
        now_ += timeoutMs;
        return false;
    }
    ev = script_.front();
    script_.pop_front();
    now_ = std::max(now_, ev.timeMs);
    return true;
}

std::string Headless::text(int row, int col, int length) const {
    const CellGrid& g = screen().grid();
    std::string bytes;
    for (int c = col; c < col + length && g.contains(row, c); ++c) bytes += static_cast<char>(g.at(row, c).ch);
    return toUtf8(bytes);
}

std::string Headless::rowText(int row) const { return text(row, 0, screen().grid().cols()); }

Headless::Pos Headless::locate(std::string_view utf8) const {
    const CellGrid& g = screen().grid();
    const std::string needle = cp852(utf8);
    for (int r = 0; r < g.rows(); ++r) {
        std::string bytes;
        for (int c = 0; c < g.cols(); ++c) bytes += static_cast<char>(g.at(r, c).ch);
        if (size_t at = bytes.find(needle); at != std::string::npos) return {r, static_cast<int>(at)};
    }
    return {};
}

std::string Headless::dump(bool colours) const {
    const CellGrid& g = screen().grid();
    std::map<Attr, char> legend;
    std::string out;
    for (int r = 0; r < g.rows(); ++r) {
        std::string line = rowText(r);
        line.erase(line.find_last_not_of(' ') + 1);
        out += line;
        out += '\n';
        if (!colours) continue;
        for (int c = 0; c < g.cols(); ++c) {
            Attr a = g.at(r, c).attr;
            auto [it, added] = legend.emplace(a, static_cast<char>('a' + legend.size()));
            out += it->second;
        }
        out += '\n';
    }
    if (colours) {
        std::map<char, Attr> byLetter;
        for (auto [a, letter] : legend) byLetter[letter] = a;
        for (auto [letter, a] : byLetter) out += std::string(1, letter) + "=" + colorName(a) + " ";
        out += '\n';
    }
    return out;
}

}  // namespace vemo::term
