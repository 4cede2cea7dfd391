// Maintenance tools of the shipped check rows of the documents (`val_ell`), run by name:
// VAL_ELL_DBF_TESZT sets every answer of the template's answer file in turn on the
// questionnaires of the developer folder (PATH0/fejleszt) and runs its check rows and table
// checks, so that a routine that fails shows in the error log; VAL_ELL_DBF_TESZT2 lists the
// check rows whose answer the template's answer file lacks under the row's first question.
#include <algorithm>
#include <map>

#include "documents/kiegell.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "shell/locks.h"
#include "tools/maintenance_run.h"

namespace vemo::tools {
namespace {

constexpr const char* kOwner = "VAL_ELL_TESZT";

// The template's answers: question id and answer id of each.
std::multimap<int, int> templateAnswers(ToolRun& run) {
    std::multimap<int, int> out;
    table::WorkArea* a = run.open(maintenanceFolder("etalon"), "valasz", false, "TESZTVALASZ");
    if (!a) return out;
    for (a->goTop(); !a->eof(); a->skip(1))
        if (!a->deleted()) out.insert({a->getField(a->fieldPos("KAZON")).asInt(), a->getField(a->fieldPos("VAZON")).asInt()});
    run.close("TESZTVALASZ");
    return out;
}

// The answer written into the developer's copy of the question file, without the check
// stamps of the open period that a change of a company's answer clears.
void writeAnswer(table::WorkArea& dok, uint32_t record, int vazon) {
    table::AreaSelection selected(dok.number());
    dok.goTo(record);
    REC_LOCK();
    dok.putField(dok.fieldPos("VAZON"), Value(vazon));
    dok.unlockRecord(record);
}

// Every answer of the template set in turn on the questions of the kind's file open as `dok`;
// how many were set and what they found.
std::pair<int, CheckRun> checkEveryAnswer(const std::string& kind, const std::multimap<int, int>& answers) {
    int tried = 0;
    CheckRun found = withDocumentCheck(kind, [&](DocumentCheck& check, table::WorkArea& dok) {
        for (const Question& q : check.document.questions()) {
            if (q.heading()) continue;
            const int original = q.vazon;
            const auto [from, to] = answers.equal_range(q.kazon);
            for (auto it = from; it != to; ++it, ++tried) {
                writeAnswer(dok, q.recno, it->second);
                check.document.setAnswer(q.recno, it->second);
                check.question = &q;
                VALASZELL(it->second);
                DOKSITABLA_ELL();
            }
            writeAnswer(dok, q.recno, original);
            check.document.setAnswer(q.recno, original);
            check.question = nullptr;
        }
    });
    return {tried, std::move(found)};
}

void VAL_ELL_DBF_TESZT(ToolRun& run, const std::vector<std::string>&) {
    const std::string folder = maintenanceFolder("fejleszt");
    const std::multimap<int, int> answers = templateAnswers(run);
    if (run.failed()) return;
    PrivateFrame privates;
    for (const char* kind : {"K", "H", "U", "F", "V"}) {
        if (!sys::fileExists(folder + "/" + documentKind(kind)->questionFile + ".dbf")) continue;
        memvars().declarePrivate("MIEZ", Value(kind));
        if (!DOKSINYIT(kOwner, kind, "A", folder)) continue;
        std::pair<int, CheckRun> result;
        try {
            result = checkEveryAnswer(kind, answers);
        } catch (...) {
            DOKSIZAR(kOwner);
            throw;
        }
        DOKSIZAR(kOwner);
        run.say(std::string(kind) + term::cp852(": ") + std::to_string(result.first) + term::cp852(" válasz, ") +
                std::to_string(result.second.errors) + " hiba, " + std::to_string(result.second.warnings) +
                term::cp852(" figyelmeztetés"));
    }
    run.finish("lefutott  (valaszell+doskitabla).");
}

void VAL_ELL_DBF_TESZT2(ToolRun& run, const std::vector<std::string>&) {
    const std::multimap<int, int> answers = templateAnswers(run);
    table::WorkArea* rows = run.open(maintenanceFolder("standard"), "val_ell", false, "TESZTSOROK");
    if (!rows) return;
    for (rows->goTop(); !rows->eof(); rows->skip(1)) {
        const int vazon = rows->getField(rows->fieldPos("VAZON")).asInt();
        if (rows->deleted() || vazon == 0) continue;
        const int kazon = rows->getField(rows->fieldPos("KAZON1")).asInt();
        const auto [from, to] = answers.equal_range(kazon);
        if (std::none_of(from, to, [vazon](const auto& a) { return a.second == vazon; })) run.say(std::to_string(rows->recno()));
    }
    run.finish("lefutott (val_ell+valasz).");
}

VEMO_TOOLS({{"VAL_ELL_DBF_TESZT", 0, 0, "", VAL_ELL_DBF_TESZT}, {"VAL_ELL_DBF_TESZT2", 0, 0, "", VAL_ELL_DBF_TESZT2}});

}  // namespace
}  // namespace vemo::tools
