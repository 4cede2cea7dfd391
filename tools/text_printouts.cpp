// Printouts of the questionnaire texts for proofreading, as RTF files in the DOC folder:
// HELYESIRAS (the auditor's-report questionnaire with every answer) and HELY_VALASZ (every
// answer text of the template, after its record fieldNumber).
#include <cstdio>

#include "output/rtf_file.h"
#include "platform/sys/paths.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "tools/maintenance_run.h"
#include "tools/text_output.h"

namespace vemo::tools {
namespace {

// Line breaks of a memo as the paragraph marks of the RTF line writer.
std::string rtfParagraphs(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i] == '\n' ? '\x1c' : text[i];
    }
    return out;
}

int fieldNumber(table::WorkArea& a, const char* field) { return a.getField(a.fieldPos(field)).asInt(); }

// The file of a name given (a bare name, ".RTF" added unless there) or, without one, the
// first "kjelN.rtf" not there yet; "" when refused.
std::string printoutPath(ToolRun& run, const std::vector<std::string>& args, const char* stem) {
    const std::string folder = rtf::documentFolder();
    if (args.empty() || args[0].empty()) {
        for (int n = 1;; ++n) {
            const std::string path = sys::joinPath(folder, std::string(stem) + std::to_string(n) + ".rtf");
            if (!sys::fileExists(path)) return path;
        }
    }
    std::string name = args[0];
    if (!run.acceptName(name)) return {};
    if (name.size() < 4 || cp::upper(name.substr(name.size() - 4)) != ".RTF") name += ".rtf";
    const std::string path = sys::joinPath(folder, name);
    if (sys::fileExists(path)) {
        run.fail(term::cp852("Ilyen nevű file már létezik, kérem adjon más nevet."));
        return {};
    }
    return path;
}

void HELYESIRAS(ToolRun& run, const std::vector<std::string>& args) {
    const std::string path = printoutPath(run, args, "kjel");
    if (path.empty()) return;
    const std::string etalon = maintenanceFolder("etalon");
    table::WorkArea* questions = run.open(etalon, "dokv", false, "HELYDOK");
    table::WorkArea* answers = questions ? run.open(etalon, "valasz", false, "HELYVALASZ") : nullptr;
    if (!answers) return;
    questions->setOrder(questions->findOrder("dokf"));
    answers->setOrder(answers->findOrder("vsz"));
    OutputFile out;
    for (questions->goTop(); !questions->eof(); questions->skip(1)) {
        const int kazon = fieldNumber(*questions, "KAZON");
        char head[64];
        std::snprintf(head, sizeof head, "%02d.%02d.%02d.--", fieldNumber(*questions, "FEJEZET"), fieldNumber(*questions, "TEMA"),
                      fieldNumber(*questions, "KERDES"));
        char id[16];
        std::snprintf(id, sizeof id, "%05d", kazon);
        out.line(head + fieldText(*questions, "NEV") + "--" + id);
        if (!kazon) continue;
        char key[16];
        std::snprintf(key, sizeof key, "%4d", kazon);
        answers->seek(Value(std::string(key)), true, false);
        for (; !answers->eof() && fieldNumber(*answers, "KAZON") == kazon; answers->skip(1)) {
            out.line(std::to_string(kazon) + "---" + std::to_string(fieldNumber(*answers, "VAZON")) + "---" + fieldText(*answers, "NEV"));
            out.line(rtfParagraphs(fieldText(*answers, "SZOVEG")));
        }
    }
    if (out.writeRtf(run, path, 10, term::cp852("A könyvvizsgálói jelentés kérdései és válaszai")))
        run.finish(term::cp852("Kész: ") + term::cp852(path));
}

void HELY_VALASZ(ToolRun& run, const std::vector<std::string>& args) {
    const std::string path = printoutPath(run, args, "valaszok");
    if (path.empty()) return;
    table::WorkArea* answers = run.open(maintenanceFolder("etalon"), "valasz", false, "HELYVALASZ");
    if (!answers) return;
    OutputFile out;
    for (answers->goTop(); !answers->eof(); answers->skip(1)) {
        char recno[16];
        std::snprintf(recno, sizeof recno, "%05u", answers->recno());
        out.line(recno);
        out.line(rtfParagraphs(fieldText(*answers, "SZOVEG")));
    }
    if (out.writeRtf(run, path, 10, term::cp852("A minta válaszok szövegei")))
        run.finish(term::cp852("Kész: ") + term::cp852(path));
}

VEMO_TOOLS({{"HELYESIRAS", 0, 1, "[NAME.RTF]", HELYESIRAS}, {"HELY_VALASZ", 0, 1, "[NAME.RTF]", HELY_VALASZ}});

}  // namespace
}  // namespace vemo::tools
