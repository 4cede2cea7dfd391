// Developer checks of the shipped check rows, run by name by the people who maintain them:
// VAL_ELL_DBF_TESZT sets every answer of the template's answer file in turn on the
// questionnaires of the developer folder (PATH0/fejleszt) and runs its check rows and table
// checks, so that a routine that fails shows in the error log; VAL_ELL_DBF_TESZT2 lists the
// check rows whose answer the template's answer file lacks under the row's first question.
#include "documents/val_ell_teszt.h"

#include <map>

#include "documents/kiegell.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "shell/locks.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "ui/memo.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

constexpr const char* kOwner = "VAL_ELL_TESZT";

// The template's answers: question id and answer id of each.
std::multimap<int, int> templateAnswers() {
    std::multimap<int, int> out;
    model::OpenTables open(kOwner);
    table::WorkArea* a = open.open("valasz", programFolder() + "/etalon", "VAL_ELL_TESZT_VALASZ");
    if (!a) return out;
    table::AreaSelection selected(a->number());
    for (a->goTop(); !a->eof(); a->skip(1))
        if (!a->deleted()) out.insert({a->getField(a->fieldPos("KAZON")).asInt(), a->getField(a->fieldPos("VAZON")).asInt()});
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

void checkEveryAnswer(const std::string& kind, const std::multimap<int, int>& answers) {
    term::Screen& s = term::screen();
    withDocumentCheck(kind, [&](DocumentCheck& check, table::WorkArea& dok) {
        for (const Question& q : check.document.questions()) {
            if (q.heading()) continue;
            const int original = q.vazon;
            const auto [from, to] = answers.equal_range(q.kazon);
            for (auto it = from; it != to; ++it) {
                s.dispOutAt(35, 0, std::to_string(q.kazon) + "    ");
                s.dispOutAt(36, 0, std::to_string(it->second) + "    ");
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
}

Value fnValEllDbfTeszt(Args&) {
    VAL_ELL_DBF_TESZT();
    return {};
}
Value fnValEllDbfTeszt2(Args&) {
    VAL_ELL_DBF_TESZT2();
    return {};
}

VEMO_FUNCTIONS({
    {"VAL_ELL_DBF_TESZT", fnValEllDbfTeszt, 0, 0, ""},
    {"VAL_ELL_DBF_TESZT2", fnValEllDbfTeszt2, 0, 0, ""},
});

}  // namespace

void VAL_ELL_DBF_TESZT() {
    const std::string folder = programFolder() + "/fejleszt";
    const std::multimap<int, int> answers = templateAnswers();
    PrivateFrame privates;
    for (const char* kind : {"K", "H", "U", "F", "V"}) {
        if (!sys::fileExists(folder + "/" + documentKind(kind)->questionFile + ".dbf")) continue;
        memvars().declarePrivate("MIEZ", Value(kind));
        if (!DOKSINYIT(kOwner, kind, "A", folder)) continue;
        try {
            checkEveryAnswer(kind, answers);
        } catch (...) {
            DOKSIZAR(kOwner);
            throw;
        }
        DOKSIZAR(kOwner);
    }
    W_UZENET("lefutott  (valaszell+doskitabla).", {19, "zold", "", "", "nincshang"});
}

std::vector<uint32_t> checkRowsWithoutAnswer() {
    std::multimap<int, int> answers = templateAnswers();
    std::vector<uint32_t> out;
    model::OpenTables open(kOwner);
    table::WorkArea* rows = open.open("val_ell", standardFolder(), "VAL_ELL_TESZT_ROWS");
    if (!rows) return out;
    table::AreaSelection selected(rows->number());
    for (rows->goTop(); !rows->eof(); rows->skip(1)) {
        const int vazon = rows->getField(rows->fieldPos("VAZON")).asInt();
        if (rows->deleted() || vazon == 0) continue;
        const int kazon = rows->getField(rows->fieldPos("KAZON1")).asInt();
        const auto [from, to] = answers.equal_range(kazon);
        if (std::none_of(from, to, [vazon](const auto& a) { return a.second == vazon; })) out.push_back(rows->recno());
    }
    return out;
}

void VAL_ELL_DBF_TESZT2() {
    std::string list;
    for (uint32_t record : checkRowsWithoutAnswer()) list += std::to_string(record) + "\r\n";
    if (!list.empty()) {
        MemoSzerkParam p;
        p.title = term::cp852("A válaszfájlban nem szereplő válasz ellenőrző sorai (rekordszám)");
        MEMO(list, p);
    }
    W_UZENET("lefutott (val_ell+valasz).", {19, "zold", "", "", "nincshang"});
}

}  // namespace vemo
