// terminfo through ncurses. Kept in its own file: <term.h> defines a macro for every
// capability name (bell, lines, columns, ...), which must not reach the rest of the layer.
#include "platform/term/terminfo.h"

#include <curses.h>
#include <term.h>

#include "platform/term/keys.h"

namespace vemo::term {
namespace {

std::string capability(const char* name, const char* fallback) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return fallback;
    return s;
}

}  // namespace

TermInfo readTermInfo(int fd) {
    TermInfo info;
    int err = 0;
    if (setupterm(nullptr, fd, &err) != OK) return info;
    int colors = tigetnum("colors");
    info.colors = colors > 0 ? colors : 8;
    std::string kbs = capability("kbs", "\x7f");
    if (kbs.size() == 1) info.backspace = kbs[0];
    info.enterScreen = capability("smcup", "");
    info.leaveScreen = capability("rmcup", "");
    info.keypadOn = capability("smkx", "");
    info.keypadOff = capability("rmkx", "");
    info.bellString = capability("bel", "\a");

    static constexpr std::pair<const char*, int> kKeys[] = {
        {"kcuu1", K_UP}, {"kcud1", K_DOWN}, {"kcub1", K_LEFT}, {"kcuf1", K_RIGHT},
        {"khome", K_HOME}, {"kend", K_END}, {"kpp", K_PGUP}, {"knp", K_PGDN},
        {"kich1", K_INS}, {"kdch1", K_DEL}, {"kcbt", K_SH_TAB}, {"kf1", K_F1},
        {"kf2", K_F2}, {"kf3", K_F3}, {"kf4", K_F4}, {"kf5", K_F5}, {"kf6", K_F6},
        {"kf7", K_F7}, {"kf8", K_F8}, {"kf9", K_F9}, {"kf10", K_F10}, {"kf11", K_F11},
        {"kf12", K_F12},
    };
    for (auto [name, code] : kKeys) {
        std::string s = capability(name, "");
        if (s.size() > 1 && s[0] == '\x1b') info.keys.emplace_back(std::move(s), code);
    }
    del_curterm(cur_term);
    return info;
}

}  // namespace vemo::term
