// NEVJEGY: who develops the program, in two columns, until a key is pressed. The project's
// own team is named; there are no personal names or contacts to show.
#include "app/nevjegy.h"

#include "shell/publikus.h"
#include "app/shell_state.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "ui/dobozok.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

std::string twoColumns(const std::string& left, const std::string& right) {
    std::string line = left;
    line.resize(40, ' ');
    return line + right;
}

}  // namespace

void NEVJEGY() {
    const std::string team = term::cp852("Vemo fejlesztői");
    const std::string text = twoColumns(term::cp852("Szakmai fejlesztő :"), term::cp852("Program fejlesztő :")) + "\n" +
                             twoColumns(team, team) + "\n\n" +
                             programName() + "\n" +
                             term::cp852("Verzió: ") + shellState().installedVersion;
    const std::string under = term::screen().save(0, 0, term::screen().maxRow(), term::screen().maxCol());
    MEMOABLAK(text);
    UzenetParam p;
    p.row = 0;
    W_UZENET(term::cp852("Üssön le egy billentyűt a folytatáshoz."), p);
    term::screen().restore(0, 0, term::screen().maxRow(), term::screen().maxCol(), under);
}

}  // namespace vemo
