// The marked rows of a form before an edit and the documents' reaction after it. Reads the
// model and `tabla` of the period folder; writes `cegpar`, `dokmod`, `ceg_info`, the notes'
// question file `dokk` and `elemzes`, each write under a record lock.
#include "domain/kiegmod.h"

#include "companies/company_object.h"
#include "domain/cegpar.h"
#include "domain/cella.h"
#include "domain/classification.h"
#include "domain/company_values.h"
#include "domain/dokmod.h"
#include "domain/infokezel.h"
#include "domain/report_kinds.h"
#include "platform/runtime/functions.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

using model::OpenTables;

int doktart(table::WorkArea& rows) { return rows.getField(rows.fieldPos("DOKTART")).asInt(); }

// The value columns a snapshot holds, by kind of form.
std::vector<char> columns(const std::string& code) {
    if (!isStatement(code)) return {'C', 'D', 'E'};
    const std::string previous = OSZLOPKOD("EO", code), current = OSZLOPKOD("TO", code);
    return {previous.empty() ? '\0' : previous[0], current.empty() ? '\0' : current[0]};
}

std::vector<Value> valuesOf(const std::string& code, const std::string& id) {
    std::vector<Value> values;
    const bool oneColumn = isStatement(code) && companyColumnCount() <= 1;
    for (char column : columns(code)) {
        if (column == '\0' || (oneColumn && values.empty())) values.push_back(Value(0));
        else values.push_back(HCELLAADAT(code, Value(rowKey(id)), column));
    }
    return values;
}

bool same(const Value& a, const Value& b) {
    if (a.isNumber() || b.isNumber()) return a.asNumber() == b.asNumber();
    return trimmedText(a.asText()) == trimmedText(b.asText());
}

void write(table::WorkArea& a, const char* field, const Value& v) {
    table::AreaSelection here(a.number());
    REC_LOCK();
    a.putField(a.fieldPos(field), v);
    a.unlockRecord(a.recno());
}

// The analysis chapter of the notes follows a change that feeds it: when its first question
// is answered the user may ask for the indicators to be computed again; the chapter's
// answers and the notes' check and finalising are reset either way.
void analysisAffected() {
    if (caTrimmed("CEG_DOKSI").find('K') == std::string::npos || caTrimmed("MIKRO") == "I") return;
    OpenTables open("KIEGMOD");
    table::WorkArea* questions = open.open("dokk", periodFolder(), "KIEGMODDOK");
    if (!questions) return;
    questions->setOrder(0);
    auto kazon = [&] { return questions->getField(questions->fieldPos("KAZON")).asInt(); };
    auto vazon = [&] { return questions->getField(questions->fieldPos("VAZON")).asInt(); };
    bool answered = false;
    for (questions->goTop(); !questions->eof() && !answered; questions->skip(1))
        answered = kazon() == 330 && vazon() != 0 && vazon() != 9999;
    if (!answered) return;
    const bool recompute =
        W_KERDES(19, term::cp852("A most végzett módosítás érinti a Kiegészítő melléklet 3. Elemzések fejezetét!"
                                 ";Kívánja, hogy az elemzésben szereplő mutatók - az ajánlott szövegtartalom;"
                                 "alkalmazásával - automatikusan újraszámításra kerüljenek? "))
            .asText() == "I";
    MODKEZEL("K", "MOD", modStampNow());
    MODKEZEL("K", "ELL", "");
    MODKEZEL("K", "LEZ", "");
    for (questions->goTop(); !questions->eof(); questions->skip(1)) {
        const int k = kazon();
        if (k >= 330 && k <= 355 && k % 5 == 0 && vazon() != 0) write(*questions, "VAZON", Value(0));
    }
    if (table::WorkArea* analysis = open.open("elemzes", periodFolder(), "KIEGMODELEMZ")) {
        analysis->setOrder(0);
        for (analysis->goTop(); !analysis->eof(); analysis->skip(1))
            if (analysis->getField(analysis->fieldPos("KIHAGY")).asInt() != 0) write(*analysis, "KIHAGY", Value(0));
    }
    if (recompute) INFOKEZEL("autelemzes", "run", true);
}

}  // namespace

JeloltSorok TABLATARTALOM(const std::string& codeIn) {
    JeloltSorok rows;
    if (caTrimmed("CEG_DOKSI").empty()) return rows;
    const std::string code = cp::upper(trimmed(codeIn));
    OpenTables open("TABLATARTALOM");
    table::WorkArea* tabla = open.open("tabla", periodFolder(), "TARTTABLA");
    if (!tabla || !model::seekIn(*tabla, "egyediaz", tableKey(code))) return rows;
    for (; !tabla->eof() && cp::upper(fieldText(*tabla, "TABLA")) == code; tabla->skip(1)) {
        const std::string id = fieldText(*tabla, "SORAZ");
        if (id.starts_with('K') || doktart(*tabla) != 0) rows.push_back({id, valuesOf(code, id)});
    }
    return rows;
}

void KIEGMOD(const std::string& codeIn, const JeloltSorok& snapshot) {
    if (snapshot.empty()) return;
    const std::string code = cp::upper(trimmed(codeIn));
    const bool manyColumns = companyColumnCount() > 1;
    bool changed = false, affecting = false;
    {
        OpenTables open("KIEGMOD");
        table::WorkArea* tabla = open.open("tabla", periodFolder(), "KIEGMODTABLA");
        if (!tabla) return;
        for (const JeloltSor& row : snapshot) {
            if (!model::seekIn(*tabla, "egyediaz", tableKey(code) + rowKey(row.id))) continue;
            const int mark = doktart(*tabla);
            const std::vector<Value> now = valuesOf(code, row.id);
            for (size_t i = 0; i < now.size() && i < row.values.size(); ++i) {
                if (same(now[i], row.values[i])) continue;
                if (isStatement(code) && i == 0) {  // the previous-year column
                    if (!manyColumns) continue;
                    changed = true;
                    affecting = affecting || mark == 1;
                } else {
                    changed = true;
                    affecting = affecting || mark == 3;
                }
            }
            if (affecting) break;
        }
    }
    if (!changed) return;
    if (registered("DSZOV")) callRegistered("DSZOV", {Value(129), Value(), Value(true), Value("piros")});
    for (const char* group : {"dok-k", "dok-u", "dok-f"}) NYPMOD("elvart_valasz", "run", group);
    MODKEZEL("D*");
    if (affecting) analysisAffected();
}

namespace {

// KIEGMOD(table, ignored, snapshot) as stored texts pass it: rows {id, value...}.
Value fnKiegmod(Args& a) {
    JeloltSorok snapshot;
    if (a[2].isArray())
        for (const Value& r : a[2].arr()) {
            if (!r.isArray() || r.arr().empty()) continue;
            snapshot.push_back({trimmedText(r.arr()[0].asText()), {r.arr().begin() + 1, r.arr().end()}});
        }
    KIEGMOD(std::string(a[0].asText()), snapshot);
    return {};
}

Value fnTablatartalom(Args& a) {
    Array rows;
    for (const JeloltSor& r : TABLATARTALOM(std::string(a[0].asText()))) {
        Array row{Value(r.id)};
        row.insert(row.end(), r.values.begin(), r.values.end());
        rows.push_back(Value::array(std::move(row)));
    }
    return Value::array(std::move(rows));
}

VEMO_FUNCTIONS({{"KIEGMOD", fnKiegmod, 3, 3, "table, ignored, snapshot"},
                {"TABLATARTALOM", fnTablatartalom, 1, 1, "table"}});

}  // namespace
}  // namespace vemo
