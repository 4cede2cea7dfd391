// The question walk of the narrative documents. Reads the `dok` rows in chapter order, the
// chosen answers of `valasz` and their tables once per walk (the table heads stay open for a
// walk that prints tables), and _KIHAGYOTT, the answers the compilation skipped in memory.
#include "output/dok_bejaras.h"

#include <algorithm>
#include <utility>

#include "companies/company_object.h"
#include "companies/company_queries.h"
#include "documents/tablak_nyomtatasa.h"
#include "output/print_context.h"
#include "domain/cegpar.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "platform/values/trim.h"

namespace vemo::dokbejaras {
namespace {

// The answers the compilation skipped in memory only (the evaluation's indicators that cannot
// be evaluated): their question ids are listed in _KIHAGYOTT, and the file is not changed.
std::vector<int> dokSkippedIds() {
    std::vector<int> ids;
    if (const Value* listed = memvars().find("_KIHAGYOTT"); listed && listed->isArray())
        for (const Value& id : listed->arr()) ids.push_back(id.asInt());
    return ids;
}

// What every question of a walk asks and the walk settles once: the skipped answers, the
// compiler's printable test and whether this build prints an answer's tables. Outside a walk
// each is looked up when asked.
struct DokWalkFacts {
    std::vector<int> skipped = dokSkippedIds();
    const FunctionDef* printableTest = functions().find("TVIZSGAL");
    bool tablesPrinted = registered("TABLAKNYOMTATASA");
};
const DokWalkFacts* gDokWalk = nullptr;

// Makes the facts those of the walk for the life of the object.
class DokWalkScope {
public:
    explicit DokWalkScope(const DokWalkFacts& facts) : outer_(std::exchange(gDokWalk, &facts)) {}
    ~DokWalkScope() { gDokWalk = outer_; }
    DokWalkScope(const DokWalkScope&) = delete;
    DokWalkScope& operator=(const DokWalkScope&) = delete;

private:
    const DokWalkFacts* outer_;
};

bool dokSkippedInMemory(int question) {
    const std::vector<int> outside = gDokWalk ? std::vector<int>() : dokSkippedIds();
    const std::vector<int>& ids = gDokWalk ? gDokWalk->skipped : outside;
    return std::find(ids.begin(), ids.end(), question) != ids.end();
}


// Calls the step with every visible `dok` row in chapter order, the row current while its
// step runs, and puts the record and the order back. The rows are read first, in one pass,
// so that their chosen answers and the answers' tables are read in one pass each and every
// question only looks them up (a step reads a question's texts from the current row); the
// table heads stay open for a walk that prints tables.
// The analysis table of a row with KOD below 5: the balance sheet, the profit-and-loss
// account (by the company's type letters) or the two indicator tables.
std::string analysisTable(int kod) {
    if (kod == 3) return "D1";
    if (kod == 4) return "D2";
    const bool simplified = caText("bevform") == "3";
    if (simplified) setCaMember("bevform", Value("2"));
    const std::string code = query::tableCode(kod == 1 ? "M" : "E");
    if (simplified) setCaMember("bevform", Value("3"));
    return "DK" + (code.empty() ? std::string() : code.substr(code.size() - 1));
}

void analysisTableOf(int kod, const std::function<void()>& write) {
    model::OpenTables open("ELEMZES_TABLA");
    table::WorkArea* heads = open.open("tablafej", periodFolder(), "tablafej");
    std::string code = analysisTable(kod);
    code.resize(8, ' ');
    if (heads && model::seekIn(*heads, "tablafej", code)) write();
}

}  // namespace

void eachQuestion(const std::function<void(const Question&)>& step) {
    const int dokArea = table::areas().aliasArea("dok");
    table::WorkArea* dok = dokArea > 0 ? table::areas().area(dokArea) : nullptr;
    if (!dok) return;
    model::OpenTables kept("RTFDOK");
    kept.open("tablak", periodFolder(), "tablak");
    const uint32_t record = dok->recno();
    const int order = dok->order();
    const std::vector<Question> questions = questionsInChapterOrder(*dok, QuestionRead::Outline);
    dok->setOrder(order);
    AnswerReadings readings;
    readings.readAllTables();
    readings.readFor(questions);
    const DokWalkFacts facts;
    const DokWalkScope scope(facts);
    const bool anyTables = facts.tablesPrinted && std::any_of(questions.begin(), questions.end(), [&](const Question& q) {
        return q.answered() && !readings.tablesOf(q.vazon).empty();
    });
    if (anyTables) kept.open("tablafej", periodFolder(), "tablafej");
    // Rows stored in chapter order are visited from the records read ahead in the pass.
    const bool ascending = std::is_sorted(questions.begin(), questions.end(),
                                          [](const Question& x, const Question& y) { return x.recno < y.recno; });
    for (const Question& q : questions) {
        if (ascending) dok->goToAhead(q.recno);
        else dok->goTo(q.recno);
        step(q);
    }
    dok->goTo(record);
}

bool answered(const Question& q) { return q.answered() && !dokSkippedInMemory(q.kazon); }

bool printable() {
    if (!gDokWalk) return callRegistered("TVIZSGAL").asLogical();
    if (!gDokWalk->printableTest) throw NotAvailable();
    Args none(gDokWalk->printableTest->name, {});
    return gDokWalk->printableTest->fn(none).asLogical();
}

// An answer without tables is not handed to the table printer: the walk has read them all.
bool answerTables(const Question& q, int mode, const std::string& target, const Value& printer) {
    if (gDokWalk ? !gDokWalk->tablesPrinted : !registered("TABLAKNYOMTATASA")) return false;
    if (attachedTables(q.vazon).empty()) return false;
    const bool rtfFile = target == "rtf";
    return callRegistered("TABLAKNYOMTATASA", {Value("doksi"), Value(target), Value(mode), rtfFile ? Value() : printer, Value(rtfFile)})
        .asLogical();
}

void eachAnalysisRow(bool whole, const AnalysisWriter& w) {
    model::OpenTables open("ELEMZES_SOROK");
    table::WorkArea* rows = open.open("elemzes", periodFolder(), "elemzes");
    if (!rows) return;
    table::AreaSelection selected(rows->number());
    rows->setOrder(rows->findOrder("elemz"));
    const int dokArea = table::areas().aliasArea("dok");
    table::WorkArea* dok = dokArea > 0 ? table::areas().area(dokArea) : nullptr;
    const int question = dok && !dok->eof() ? dok->getField(dok->fieldPos("KAZON")).asInt() : 0;
    const std::string nameFlag = NYPKIVESZ("elemz_nev", "kieg");
    auto number = [&](const char* field) { return rows->getField(rows->fieldPos(field)).asInt(); };
    for (rows->goTop(); !rows->eof(); rows->skip(1)) {
        if (!whole && number("KAZON") != question) continue;
        const int kod = number("KOD");
        if (whole && kod == 98) w.heading("I");
        if (number("KIHAGY") != 1) continue;
        if (kod < 5) {
            w.heading(nameFlag);
            analysisTableOf(kod, w.table);
            w.note();
        } else if (const std::string text = rtf::aliasMemo("elemzes", "TARTALOM"); !trimBlanks(text).empty()) {
            w.heading(nameFlag);
            w.text(text);
            w.note();
        }
    }
}

std::string withoutImportanceMarks(std::string name) {
    for (const char* mark : {"(FONTOS) ", "(KIEMELT) ", "(KEVÉSBÉ FONTOS) ", "(KÜLÖN) "}) {
        const std::string m = term::cp852(mark);
        for (size_t at = name.find(m); at != std::string::npos; at = name.find(m, at)) name.erase(at, m.size());
    }
    return name;
}

std::string calculationNote() {
    if (!registered("SZAMITMOD_SZOVEG")) return {};
    const Value note = callRegistered("SZAMITMOD_SZOVEG");
    return note.isText() ? std::string(note.text()) : std::string();
}

}  // namespace vemo::dokbejaras
