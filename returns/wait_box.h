// The "Türelmét kérem" box over the whole screen while a form operation works through many
// rows; the screen as it was comes back when the box's object ends.
#pragma once

#include <string>

#include "platform/term/screen.h"
#include "ui/dobozok.h"

namespace vemo {

class WaitBox {
public:
    explicit WaitBox(bool show = true) : shown_(show) {
        if (!shown_) return;
        term::Screen& s = term::screen();
        under_ = s.save(0, 0, s.maxRow(), s.maxCol());
        TURELMET();
    }
    ~WaitBox() {
        if (!shown_) return;
        term::Screen& s = term::screen();
        s.restore(0, 0, s.maxRow(), s.maxCol(), under_);
    }
    WaitBox(const WaitBox&) = delete;
    WaitBox& operator=(const WaitBox&) = delete;

private:
    bool shown_;
    std::string under_;
};

}  // namespace vemo
