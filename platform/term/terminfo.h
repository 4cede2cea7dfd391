// What the terminal description (terminfo, read through ncurses) tells about the terminal:
// its colours, the byte its Backspace key sends, the strings of its keys and the strings
// that switch its modes. Read once when the terminal back-end starts.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vemo::term {

struct TermInfo {
    int colors = 8;
    char backspace = 0x7F;
    std::vector<std::pair<std::string, int>> keys;  // key string -> key code
    std::string enterScreen;   // smcup: the alternate screen
    std::string leaveScreen;   // rmcup
    std::string keypadOn;      // smkx: keys send the strings listed above
    std::string keypadOff;     // rmkx
    std::string bellString = "\a";  // bel
};

// Reads the description of $TERM for the terminal on fd; defaults fit an xterm.
TermInfo readTermInfo(int fd);

}  // namespace vemo::term
