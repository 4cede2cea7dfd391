// The in-memory back-end: the same grid as on a terminal, input from a script of keys and
// mouse events, and the screen read back as text. Every screen of the program is tested
// through it. A wait for input with nothing left in the script is a test error (it throws),
// so a dialog that wants more input than the test gave fails at once instead of hanging.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/backend.h"

namespace vemo::term {

class ScriptExhausted : public std::runtime_error {
public:
    ScriptExhausted() : std::runtime_error("headless screen: the program waits for input the script does not have") {}
};

class Headless : public Backend {
public:
    explicit Headless(TermSize size = {45, 100}) : size_(size) {}

    // Script. Each event happens 500 ms after the one before (so two clicks are not a
    // double click), except the second press of doubleClick.
    Headless& key(int code);
    Headless& keys(std::initializer_list<int> codes);
    Headless& type(std::string_view cp852Text);
    Headless& press(int row, int col, bool right = false);
    Headless& release(int row, int col, bool right = false);
    Headless& click(int row, int col, bool right = false);
    Headless& doubleClick(int row, int col, bool right = false);
    Headless& move(int row, int col);
    Headless& drag(int row, int col);  // moved with the left button held
    Headless& wheel(int row, int col, bool forward);
    Headless& hangup();
    size_t pending() const { return script_.size(); }

    // The screen as text (UTF-8 through the current character table), rows joined by "\n",
    // trailing blanks of each row removed. With colours, each row is followed by a line of
    // attribute letters and the legend ("a=W+/B b=N/W") closes the dump.
    std::string dump(bool colours = false) const;
    std::string rowText(int row) const;  // one whole row, blanks kept
    std::string text(int row, int col, int length) const;  // those cells of a row
    // The first cell where the UTF-8 text is written on the screen; row -1 when nowhere.
    struct Pos {
        int row = -1;
        int col = -1;
    };
    Pos locate(std::string_view utf8) const;
    int find(std::string_view utf8) const { return locate(utf8).row; }

    // When set, every wait for input first records the screen (dump) here, so a test can see
    // what each step of a flow showed.
    bool snapshotOnWait = false;
    bool snapshotColours = false;  // the snapshots with colours (dump(true))
    std::vector<std::string> snapshots;

    // When the script has run out at a wait for input, the test may answer from what the
    // screen shows (a flow whose length the data decide) by queuing further events; with
    // none queued the wait fails as usual.
    std::function<void(Headless&)> onExhausted;

    // What the program did to the device.
    int bells = 0;
    int presents = 0;
    bool mouseReporting = false;
    FontRequest font;
    int cursorRow = 0;
    int cursorCol = 0;
    int cursorShape = 1;

    // Backend
    void present(CellGrid& grid, int cursorRow, int cursorCol, int cursorShape) override;
    bool waitEvent(InputEvent& ev, int timeoutMs) override;
    void bell() override { ++bells; }
    TermSize size() const override { return size_; }
    int64_t nowMs() const override { return now_; }
    void setMouseReporting(bool on) override { mouseReporting = on; }
    bool setFont(const FontRequest& f) override {
        font = f;
        return false;
    }

private:
    Headless& add(int code, int row = -1, int col = -1, int64_t gapMs = 500);

    TermSize size_;
    std::deque<InputEvent> script_;
    int64_t now_ = 1000;
    int64_t scriptTime_ = 1000;
};

// Installs a fresh headless back-end over a blank screen and returns it.
Headless& useHeadless(TermSize size = {45, 100});

}  // namespace vemo::term
