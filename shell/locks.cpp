// The waiting opens and locks, and the notice they show while they wait.
#include "shell/locks.h"

#include <chrono>

#include "platform/runtime/error.h"
#include "platform/sys/pause.h"
#include "platform/table/table_error.h"
#include "platform/term/input.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "ui/dobozok.h"
#include "ui/path_message.h"

namespace vemo {
namespace {

WaitPause& pauseSlot() {
    static WaitPause pause;
    return pause;
}

table::WorkArea& selectedArea(const char* operation) {
    table::WorkArea* a = table::areas().current();
    if (!a) table::raiseFatal(EG_NOTABLE, 2001, "", operation, "Work area not in use");
    return *a;
}

}  // namespace

WaitPause setWaitPause(WaitPause pause) {
    WaitPause previous = std::move(pauseSlot());
    pauseSlot() = std::move(pause);
    return previous;
}

WaitNotice::~WaitNotice() {
    if (!shown_) return;
    term::Screen& s = term::screen();
    const int window = s.wSelect(0);
    s.restore(0, 0, s.maxRow(), s.maxCol(), saved_);
    s.wSelect(window);
    s.setPos(savedRow_, savedCol_);
    s.flush();
}

void WaitNotice::failed() {
    term::Screen& s = term::screen();
    if (!shown_) {
        savedRow_ = s.row();
        savedCol_ = s.col();
        // On the whole screen: a small window (the re-index progress) would clip it away.
        const int window = s.wSelect(0);
        saved_ = s.save(0, 0, s.maxRow(), s.maxCol());
        SZOVEGABLAK(text_);
        s.wSelect(window);
        s.flush();
        shown_ = true;
    }
    // The wait has no end of its own: a closed terminal or a termination request ends the
    // program in order here (the input layer closes the tables and exits).
    term::input().poll();
    if (pauseSlot())
        pauseSlot()();
    else
        sys::pauseFor(sys::kRetryPause);
}

void useWaiting(const table::UseOptions& options) {
    if (table::areas().use(options)) return;  // the usual case: no wait, no notice to word
    static const std::string waiting = term::cp852("A program file nyitásra várakozik. ");
    WaitNotice notice(messageWithPath(waiting, options.file));
    do {
        notice.failed();
    } while (!table::areas().use(options));
}

bool NET_USE(const std::string& file, bool exclusive, const std::string& alias, bool readOnly) {
    table::UseOptions o;
    o.file = file;
    o.alias = alias == file ? std::string() : alias;
    o.exclusive = exclusive;
    o.readOnly = readOnly;
    o.newArea = true;
    useWaiting(o);
    return true;
}

bool REC_LOCK() {
    static const std::string waiting = term::cp852("A program rekord foglalásra várakozik.");
    table::WorkArea& a = selectedArea("REC_LOCK");
    WaitNotice notice(waiting);
    while (!a.lockRecord(0, true)) notice.failed();
    return true;
}

bool FIL_LOCK() {
    static const std::string waiting = term::cp852("A program file foglalásra várakozik.");
    table::WorkArea& a = selectedArea("FIL_LOCK");
    WaitNotice notice(waiting);
    while (!a.lockFile()) notice.failed();
    return true;
}

}  // namespace vemo
