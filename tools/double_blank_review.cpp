// Review of texts with two blanks in a row (left where a line was broken by hand): each such
// text opened in the memo editor, written back when the edit is saved. SOREMELESVIZSG on the
// answers of the auditor's-report questionnaire of the template, SZOKOZOK on the help texts of
// the working checks (`munka` `ellenorz`).
#include <set>

#include "platform/term/utf8.h"
#include "shell/dbopen.h"
#include "tools/maintenance_run.h"
#include "ui/memo.h"

namespace vemo::tools {
namespace {

// Opens the text field of every record chosen that holds two blanks in a row; the number of
// texts saved.
template <typename Chosen>
int reviewDoubleBlanks(table::WorkArea& a, const char* field, Chosen chosen) {
    const int pos = a.fieldPos(field);
    if (pos < 0) return 0;
    int saved = 0;
    for (a.goTop(); !a.eof(); a.skip(1)) {
        if (a.deleted() || !chosen(a)) continue;
        std::string text(a.getField(pos).asText());
        if (text.find("  ") == std::string::npos) continue;
        MemoSzerkParam p;
        p.mode = 1;
        p.title = term::cp852("Két szóköz egymás után - rekord ") + std::to_string(a.recno());
        p.marks = {{"  ", "W+/R"}};
        if (MEMO(text, p) != 1) continue;
        a.putField(pos, Value(text));
        ++saved;
    }
    return saved;
}

std::string savedWord(int saved) { return term::cp852("Kész: ") + std::to_string(saved) + term::cp852(" szöveg javítva"); }

void SOREMELESVIZSG(ToolRun& run, const std::vector<std::string>&) {
    const std::string etalon = maintenanceFolder("etalon");
    table::WorkArea* questions = run.open(etalon, "dokv", false, "SOREMDOK");
    table::WorkArea* answers = questions ? run.open(etalon, "valasz", true, "SOREMVALASZ") : nullptr;
    if (!answers) return;
    std::set<int> auditQuestions;
    for (questions->goTop(); !questions->eof(); questions->skip(1))
        auditQuestions.insert(questions->getField(questions->fieldPos("KAZON")).asInt());
    auditQuestions.erase(0);
    const int kazon = answers->fieldPos("KAZON");
    run.finish(savedWord(reviewDoubleBlanks(*answers, "SZOVEG", [&](table::WorkArea& a) {
        return auditQuestions.count(a.getField(kazon).asInt()) > 0;
    })));
}

void SZOKOZOK(ToolRun& run, const std::vector<std::string>&) {
    table::WorkArea* rules = run.open(maintenanceFolder("munka"), "ellenorz", true, "SZOKELLENORZ");
    if (!rules) return;
    run.finish(savedWord(reviewDoubleBlanks(*rules, "SEGIT", [](table::WorkArea&) { return true; })));
}

VEMO_TOOLS({{"SOREMELESVIZSG", 0, 0, "", SOREMELESVIZSG, true}, {"SZOKOZOK", 0, 0, "", SZOKOZOK, true}});

}  // namespace
}  // namespace vemo::tools
