// The launcher of the form-filling program: the setting ANYK_PARANCS of `info` (INFOKEZEL),
// split into an argument vector and started through the process layer.
#include "filing/anyk_inditas.h"

#include "domain/infokezel.h"
#include "foundation/ticonv.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/paths.h"
#include "platform/sys/process.h"
#include "platform/term/input.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "tables/report_model.h"
#include "ui/ablak.h"
#include "ui/general_read.h"
#include "ui/get.h"
#include "ui/tbrtomb.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

using term::cp852;

constexpr const char* kSetting = "ANYK_PARANCS";

// Words separated by blanks; a double-quoted part keeps its blanks and loses its quotes.
std::vector<std::string> words(const std::string& command) {
    std::vector<std::string> out;
    std::string word;
    bool quoted = false, inWord = false;
    for (const char c : command) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inWord) out.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) out.push_back(word);
    return out;
}

// The command as stored (CP852) in the file system's UTF-8.
std::string storedCommand() { return OEMTOUTF8(trimmed(INFOKEZEL(kSetting))); }

// The command line without "%1" and the quotes and blanks around it.
std::string withoutPlaceholder(const std::string& command) {
    std::string out;
    for (const std::string& w : words(command)) {
        if (w == "%1") continue;
        if (!out.empty()) out += ' ';
        out += w.find(' ') != std::string::npos ? "\"" + w + "\"" : w;
    }
    return out;
}

// The end of a long path, which names the folder best, in the width.
std::string tailOf(const std::string& path, size_t width) {
    return path.size() <= width ? path : "..." + path.substr(path.size() - (width - 3));
}

// Asks for the launcher command; the new one when it was given and can be run.
void askCommand() {
    AblakParam p;
    p.top = 24;
    p.left = 3;
    p.height = 6;
    p.width = 94;
    p.title = cp852("Az ANYK program indító parancsa");
    const WINDOWSTATE w = WINDOWOPEN(p);
    term::screen().dispOutAt(1, 2, cp852("A program teljes elérési útja és paraméterei; a %1 helyére kerül a beolvasandó fájl neve:"));
    std::string entered;
    {
        PrivateFrame frame;
        std::string current = UTF8TOOEM(storedCommand());
        current.resize(250, ' ');
        memvars().declarePrivate("ANYKPARANCS", Value(current));
        GENERAL_READ(Value::array({Value(ObjectRef(GET::New(3, 2, Value(), "ANYKPARANCS", "@S88")))}));
        entered = trimmed(memvars().find("ANYKPARANCS")->asText());
    }
    WINDOWCLOSE(w);
    if (term::input().lastKey() == term::K_ESC) return;
    std::string why;
    if (!entered.empty() && !anykArguments(OEMTOUTF8(entered), "x.xml", &why)) {
        W_UZENET(why);
        return;
    }
    INFOKEZEL(kSetting, entered);
}

}  // namespace

std::optional<std::vector<std::string>> anykArguments(const std::string& command, const std::string& file,
                                                      std::string* why) {
    std::vector<std::string> argv = words(command);
    const auto refuse = [&](const char* text) -> std::optional<std::vector<std::string>> {
        if (why) *why = cp852(text);
        return std::nullopt;
    };
    if (argv.empty()) return refuse("Az ANYK program indító parancsa nincs megadva.");
    // A program named by a relative path would be looked for in whatever folder is current.
    if (argv[0].find('/') != std::string::npos && !argv[0].starts_with('/'))
        return refuse("Az ANYK programot teljes elérési úttal kell megadni.");
    const std::optional<std::string> program = sys::findProgram(argv[0]);
    if (!program || !program->starts_with('/')) return refuse("A megadott ANYK program nem található vagy nem indítható.");
    argv[0] = *program;
    bool placed = false;
    for (size_t i = 1; i < argv.size(); ++i)
        if (const size_t at = argv[i].find("%1"); at != std::string::npos) {
            argv[i].replace(at, 2, file);
            placed = true;
        }
    if (!placed) argv.push_back(file);
    return argv;
}

Value ANYK_PATH(bool command) {
    const std::string stored = storedCommand();
    if (stored.empty()) return Value();
    if (command) return Value(UTF8TOOEM(withoutPlaceholder(stored)));
    const std::vector<std::string> w = words(stored);
    return Value(UTF8TOOEM(sys::folderOf(w.front())));
}

int ANYK_IMPORT(const std::string& file, const std::string& command) {
    const std::optional<std::vector<std::string>> argv = anykArguments(command.empty() ? storedCommand() : command, file);
    if (!argv) return -1;
    const int err = sys::startDetached(*argv, sys::folderOf((*argv)[0]));
    return err == 0 ? 1 : -err;
}

void ANYK_NYITAS_IMPORT(const std::string& file) {
    AblakParam p;
    p.top = 30;
    p.left = 2;
    p.height = 8;
    p.width = 96;
    p.title = cp852("ÁNYK átadás");
    const WINDOWSTATE w = WINDOWOPEN(p);
    const bool xml = cp::upper(file).ends_with(".XML");
    for (;;) {
        term::Screen& s = term::screen();
        const Value shown = ANYK_PATH(true);
        s.dispOutAt(1, 2, cp852("Az elkészült állomány:"));
        s.dispOutAt(1, 27, UTF8TOOEM(sys::fileNameOf(file)).substr(0, 66));
        s.dispOutAt(2, 2, cp852("Helye:"));
        s.dispOutAt(2, 27, tailOf(UTF8TOOEM(sys::folderOf(file)), 66));
        s.dispOutAt(3, 2, cp852("A file beolvasását az ANYK programba később is megteheti, az "));
        s.dispOutAt(4, 2, cp852("ANYK - Szerviz feladatok - Egyedi import funkcióval."));
        std::string program = shown.isText() ? std::string(shown.text()) : cp852("nincs megadva");
        program.resize(60, ' ');
        s.dispOutAt(6, 2, cp852("ANYK program indítási helye:"));
        s.dispOutAt(6, 32, program.substr(0, 60));
        const Array lines{Value::array({Value(cp852(xml ? "ANYK program megnyítása és az .xml file beolvasása"
                                                        : "ANYK program megnyítása és az .xcz file beolvasása"))}),
                          Value::array({Value(cp852("ANYK program elérési helyének módosítása"))}),
                          Value::array({Value(cp852("Kilépés"))})};
        TbrTombParam list;
        list.always = true;
        const int chosen = TBRTOMB(lines, list);
        if (chosen == 1) {
            if (!shown.isText()) {
                W_UZENET(cp852("Az ANYK program helyét nem tudta a Vemo meghatározni, kérem adja meg."));
                continue;
            }
            if (ANYK_IMPORT(file) < 0) W_UZENET(cp852("Az ANYK programba való beolvasás sikertelen volt."));
            break;
        }
        if (chosen == 2) {
            askCommand();
            continue;
        }
        break;
    }
    WINDOWCLOSE(w);
}

}  // namespace vemo
