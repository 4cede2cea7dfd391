// The output file of an RTF run. Writes the file under the DOC folder through a staged file
// (temporary name, renamed when whole); reads the company's separators (`cegpar`).
#include "output/rtf_file.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "domain/output_names.h"
#include "domain/print_texts.h"
#include "output/rtf_text.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/folders.h"
#include "platform/sys/paths.h"
#include "platform/sys/staged_file.h"
#include "platform/term/input.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/trim.h"
#include "platform/table/areas.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "ui/ablak.h"
#include "ui/general_read.h"
#include "ui/get.h"
#include "ui/memo.h"
#include "ui/menugomb.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

constexpr int kRunHandle = 1;
constexpr const char* kNameVariable = "MEGNYITNEV";

struct Run {
    sys::StagedFile file;
    std::string stem, kind;
    std::optional<PrintSettings> print;  // read at the run's first paragraph
    std::string alignment = "l";
};

Run& run() {
    static Run r;
    return r;
}

// The folder of a kind's files: DOC for RTF, ANYK for the others.
std::string folderFor(const std::string& kind) {
    if (kind == "RTF") return rtf::documentFolder();
    const std::string folder = sys::joinPath(programFolder(), "anyk");
    if (!sys::folderExists(folder)) sys::makeFolder(folder);
    return sys::findPath(folder).value_or(folder);
}

// The name typed into the dialog; nullopt when the user cancelled.
std::optional<std::string> askName(const std::string& proposed) {
    AblakParam a;
    a.top = 30;
    a.left = 10;
    a.height = 7;
    a.width = 82;  // the 60-character entry from column 20 inside the frame
    a.title = term::cp852("Módosíthatja a dokumentum nevét:");
    const WINDOWSTATE w = WINDOWOPEN(a);
    term::screen().dispOutAt(2, 1, term::cp852("A dokumentum neve:"));
    term::screen().dispOutAt(4, 1, term::cp852("Kerülje a speciális és ékezetes karakterek használatát!"));
    memvars().declarePublic(kNameVariable) = Value(proposed);
    std::optional<std::string> result;
    for (;;) {
        const Value form = Value::array({Value(ObjectRef(GET::New(2, 20, Value(), kNameVariable, "@!")))});
        GombLista bar{{term::cp852("[Kilépés(Esc)]"), Value(term::K_ESC), true, false, -1}};  // inside the frame
        MENUSOR(bar, "defaultszurke", false, false);
        GENERAL_READ(form, &bar);
        if (term::input().lastKey() == term::K_ESC) {
            if (W_KERDES(19, term::cp852("Megszakítja a nyomtatást?")).asText() == "I") break;
            continue;
        }
        const std::string name(trimBlanks(memvars().find(kNameVariable)->asText()));
        if (FIELL(name)) {
            result = name;
            break;
        }
        W_UZENET(rtf::nameRefused());
    }
    WINDOWCLOSE(w);
    memvars().release(kNameVariable);
    return result;
}

}  // namespace

namespace {
AblakParam noticeWindow() {
    AblakParam a;
    a.top = 20;
    a.height = 3;
    a.width = 50;
    return a;
}
}  // namespace

rtf::WorkingNotice::WorkingNotice(const std::string& text) : window_(noticeWindow()) { term::screen().dispOutAt(1, 3, text); }

bool rtf::writeUnderNotice(const std::string& notice, const std::function<void()>& body) {
    const table::AreaSelection selected(table::areas().selected());
    const WorkingNotice shown(notice);
    try {
        body();
        return closeFile();
    } catch (const NotAvailable&) {
        abandonFile();
        NEMELERHETO();
    } catch (...) {
        abandonFile();
        throw;
    }
    return false;
}

std::string rtf::nameRefused() {
    return term::cp852("A dokumentum neve nem lehet üres, nem tartalmazhat elérési utat, pontot, vesszőt, pontosvesszőt, "
                       "kettőspontot, csillagot vagy vezérlőkaraktert, és nem kezdődhet kötőjellel.");
}

std::string rtf::documentFolder() {
    const std::string folder = sys::joinPath(programFolder(), "doc");
    if (const std::optional<std::string> found = sys::findPath(folder)) return *found;
    sys::makeFolder(folder);
    return folder;
}

int MEGNYIT(const std::string& kind, const std::string& documentCode, const std::string& suffix) {
    const std::string folder = folderFor(kind);
    std::string proposed(trimRight(NYOMTSORNEV(documentCode, suffix)));
    const std::optional<std::string> name = askName(proposed);
    if (!name) return -1;
    // FIELL keeps the name a plain file name, so the file stays in the folder.
    const std::string stem = sys::joinPath(folder, term::toUtf8(*name));
    if (sys::fileExists(stem + "." + kind) && W_KERDES(19, term::cp852("Ilyen nevű file már létezik;Felülírja?")).asText() != "I") {
        W_UZENET(term::cp852("Nyomtatás megszakítva."));
        return -1;
    }
    return rtf::openFile(stem, kind) ? kRunHandle : -1;
}

void RTFIR(std::string_view line) {
    sys::StagedFile& file = run().file;
    if (char* to = file.room(rtf::fileLineRoom(line.size()))) file.wrote(rtf::writeFileLine(to, line));
}

void rtf::writeLine(std::initializer_list<std::string_view> parts) {
    size_t length = 0;
    for (const std::string_view part : parts) length += part.size();
    sys::StagedFile& file = run().file;
    if (char* to = file.room(rtf::fileLineRoom(length))) file.wrote(rtf::writeFileLine(to, parts));
}

void rtf::writeFileBytes(std::string_view bytes) {
    sys::StagedFile& file = run().file;
    if (char* to = file.room(bytes.size())) {
        std::memcpy(to, bytes.data(), bytes.size());
        file.wrote(bytes.size());
    }
}

void rtf::writeParagraph(std::string_view head, const Prepared& prepared) {
    sys::StagedFile& file = run().file;
    if (char* to = file.room(paragraphLinesRoom(head.size(), prepared.text.size())))
        file.wrote(writeParagraphLines(to, head, prepared));
}

void DOKSIKI(const std::string& name, const std::string& kind) {
    std::string text = term::cp852("A dokumentum neve: ") + term::cp852(sys::fileNameOf(name)) + "." + kind + "\r\n";
    if (kind == "RTF") {
        text += term::cp852("Megtalálható     : ") + term::cp852(rtf::documentFolder()) + term::cp852(" mappában.") + "\r\n";
        text += "\r\n" + term::cp852("Nyomtatáshoz:") + "\r\n" +
                term::cp852("A nyomtatási forma nem tartalmaz grafikus elemeket (színek, grafikonok)!") + "\r\n" +
                term::cp852("A dokumentum a Word használatával nyomtatható.") + "\r\n" +
                term::cp852("Felhívjuk figyelmét, hogy ha a Word alatt szerkeszti a dokumentumot, ") +
                term::cp852("a változás nem kerül átvezetésre a rendszerben.");
    }
    MemoSzerkParam p;
    p.box = {29, 5, 39, 95};
    p.colour = "N+/W ,N+/W ";
    MEMO(text, p);
}

namespace rtf {

const std::string& fileStem() { return run().stem; }
int fileHandle() { return run().file.isOpen() ? kRunHandle : -1; }

bool openFile(const std::string& stem, const std::string& kind) {
    Run& r = run();
    r.file.abandon();
    r.stem = stem;
    r.kind = kind;
    r.print.reset();
    r.alignment = "l";
    if (!r.file.open(stem + "." + kind)) {
        W_UZENET("." + kind + term::cp852(" file megnyitási hiba."));
        return false;
    }
    return true;
}

bool closeFile() {
    Run& r = run();
    if (!r.file.isOpen()) return false;
    if (r.file.commit()) return true;
    const bool full = r.file.error() == ENOSPC || r.file.error() == EDQUOT;
    W_UZENET("." + r.kind + term::cp852(" file írási hiba.") +
             (full ? term::cp852(";A lemez megtelt. Kérem, szabadítson fel helyet a lemezen, és ismételje meg.") : std::string()));
    return false;
}

void abandonFile() { run().file.abandon(); }

const PrintSettings& runSettings() {
    Run& r = run();
    if (r.file.isOpen()) {
        if (!r.print) r.print = printSettings("rtf");
        return *r.print;
    }
    static PrintSettings outside;
    outside = printSettings("rtf");
    return outside;
}
const std::pair<std::string, std::string>& separators() { return runSettings().separators; }
const std::string& alignment() { return run().alignment; }
void setAlignment(std::string letter) { run().alignment = std::move(letter); }

}  // namespace rtf
}  // namespace vemo
