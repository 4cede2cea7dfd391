// SZOV, AL_VALASZ_NYOMT, SZAMITMOD and the analysis hook. Read the answers (`valasz`), the
// attached tables (`tablak`), the document help (`dokhelp`) and the company object; write the
// list image and AL_VALASZ.
#include "documents/szov.h"

#include <cstdio>

#include "companies/company_object.h"
#include "documents/fejezetszamozas.h"
#include "documents/lista_kep.h"
#include "documents/tabla_nyomt.h"
#include "documents/tablak_nyomtatasa.h"
#include "domain/help_texts.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/term/utf8.h"
#include "shell/module_calls.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

constexpr int kEredmenyek = 3000;  // its sub-answers are results

std::string sixDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06d", n);
    return buf;
}

Value fnSzov(Args&) {
    SZOV(currentQuestion(), dokumentumFajta());
    return Value();
}

Value fnAlValaszNyomt(Args&) {
    AL_VALASZ_NYOMT(currentQuestion());
    return Value();
}

}  // namespace

void SZOV(const Question& q, const std::string& kind) {
    const ChosenAnswer answer(q);
    if (!TVIZSGAL(q, kind, answer.get())) return;
    if (q.printQuestion && q.number != 0) {
        listaUres();
        listaSzoveg(q.name, q.kazon);
    }
    if (!answer) return;
    if (answer->printName) {
        listaUres();
        listaSzoveg(answer->name, q.kazon);
    }
    SZOV1(q.kazon, answer->text);
}

void AL_VALASZ_NYOMT(const Question& q) {
    const std::string label = term::cp852(q.kazon == kEredmenyek ? "Főbb eredmények:" : "A program bemutatása:");
    Value& current = memvars().declarePrivate("AL_VALASZ", Value::array());
    listaUres();
    bool first = true;
    for (const Answer& sub : subAnswers(q.kazon, q.vazon)) {
        if (!first) listaUres();
        first = false;
        const std::vector<std::string> tables = valaszTablai(sub.vazon);
        current = Value::array({Value(0), Value(sub.name), Value(sub.text), Value(tables.empty() ? std::string() : tables.front()),
                                Value(label)});
        tablakNyomtatasa(tables, "elokep", 1, q.kazon);
        if (trimmed(sub.text).empty()) continue;
        listaSor(label, q.kazon);
        SZOV1(q.kazon, sub.text);
    }
}

void szamitasiMod(const Question& q) {
    const std::string text = caText("rszammod") == "I" ? DOKSIHELP(sixDigits(q.helpId()) + "D00000") : std::string();
    if (trimmed(text).empty()) listaUres();
    else SZOV1(q.kazon, text);
}

void elemzesTetelei(const Question& q) {
    if (registered("ELEMZNYA")) callRegistered("ELEMZNYA", {Value(1), Value(false), Value(q.kazon)});
}

VEMO_FUNCTIONS({
    {"SZOV", fnSzov, 0, 1, "question id"},
    {"AL_VALASZ_NYOMT", fnAlValaszNyomt, 0, 0},
});

}  // namespace vemo
