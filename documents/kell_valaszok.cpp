// Check routines on the answers themselves: answers that contradict the company data, each
// other or last period's notes, texts left with gaps or empty, tables an answer needs, dates
// of the documents, and the indicators named in the analysis texts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "companies/company_object.h"
#include "companies/company_queries.h"
#include "documents/fejezet.h"
#include "documents/kell_alap.h"
#include "documents/mutato_hasznalat.h"
#include "domain/answer_substitution.h"
#include "domain/cella.h"
#include "domain/cimek.h"
#include "domain/company_values.h"
#include "domain/periods.h"
#include "domain/placeholders.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

using namespace kell;

// A number as the keys of `valasz` hold it: right-aligned in four places.
std::string str4(int n) {
    // "%4d" pads to at least four places, so 801 becomes " 801" and two keys join as " 801 5051".
    // A longer number takes more places, and 16 bytes hold any int.
    char key[16];
    std::snprintf(key, sizeof key, "%4d", n);
    return key;
}

// The text of the chosen answer of a question ("" when it has none).
std::string answerText(int kazon, int vazon) {
    // An answer id that isAnswered rejects yields nullopt without looking up any record.
    const std::optional<Answer> a = isAnswered(vazon) ? findAnswer(kazon, vazon) : std::nullopt;
    return a ? a->text : std::string();
}

// True only when the chosen answer has a record whose text is more than whitespace.
bool hasText(int kazon, int vazon) {
    const std::optional<Answer> a = isAnswered(vazon) ? findAnswer(kazon, vazon) : std::nullopt;
    return a && !trimmed(a->text).empty();
}

// Every answered question of the document for which the test holds, one detail line each.
template <class Test>
bool anyAnswered(Test test) {
    // The loop does not stop at the first match: every matching question adds its own detail line.
    // Headings and unanswered questions are never tested.
    bool found = false;
    for (const Question& q : checkedDocument().questions())
        if (!q.heading() && q.answered() && test(q)) {
            addDetail(questionLine(q));
            found = true;
        }
    return found;
}

bool filledTable(const std::string& code) { return KITOLTOTTE(code, false); }

// Routine 606: the tables an answer requires are none of them filled.
bool requiredTableMissing(const Question& q) {
    // Answers with no tables of their own can never be flagged.
    const std::vector<std::string> tables = tablesOfAnswer(q.vazon);
    if (tables.empty()) return false;
    const std::string text = answerText(q.kazon, q.vazon);
    // Only the last 60 bytes of the text are searched, or the whole text when it is shorter. "Az
    // adatokat a következő táblázat mutatja be." is short, so its word "táblázat" is found.
    const bool saysTable = text.substr(text.size() > 60 ? text.size() - 60 : 0).find(term::cp852("táblázat")) != std::string::npos;
    bool required = false;
    for (const std::string& t : tables) {
        const TableHeader h = tableHeader(t);
        // A table takes part only if its header exists and the table is obligatory or the answer's
        // text mentions a table. Other tables are ignored, filled or not.
        if (!h.exists || !(h.obligatory || saysTable)) continue;
        required = true;
        // A single filled required table clears the question. If no table qualified, required
        // stays false and nothing is reported.
        if (filledTable(t)) return false;
    }
    return required;
}

// Routine 607: an answer whose content is only its tables, none of them filled.
bool emptyTextAndTables(const Question& q) {
    const std::optional<Answer> a = findAnswer(q.kazon, q.vazon);
    // A missing record, an answer made of parts, or an answer with any text is never flagged here.
    if (!a || a->madeOfParts || !trimmed(a->text).empty()) return false;
    const std::vector<std::string> tables = tablesOfAnswer(q.vazon);
    // std::none_of is true on an empty list, so the emptiness test is what keeps answers without
    // tables out.
    return !tables.empty() && std::none_of(tables.begin(), tables.end(), filledTable);
}

// The sub-answers of 9000 of the row's first question, each with the test over its tables.
template <class Test>
bool subAnswerTables(Test test) {
    const int kazon = row().kazon1;
    // The routine only applies when the row's first question chose the support-programme answer.
    // Otherwise it has no sub-answers to inspect.
    if (ans(kazon) != answer_id::kSupportProgrammes) return false;
    bool found = false;
    for (const Answer& sub : subAnswers(kazon, answer_id::kSupportProgrammes))
        for (const std::string& t : attachedTables(sub.vazon))
            if (filledTable(t) && test(t)) {
                addDetail(sub.name);
                found = true;
                break;
            }
    return found;
}

// A cell of a table read without the attachment test (sub-answers' tables are attached to
// answers no question has chosen); nullopt when missing.
std::optional<Value> ownCell(const std::string& table, const char* row, const char* column) {
    const Value v = CELLA(Value(table), Value(row), Value(column), {}, {}, true);
    return v.isNil() ? std::nullopt : std::optional<Value>(v);
}

// A zero number, a whitespace-only text, and any other value that empty() reports all count as
// blank.
bool blank(const Value& v) {
    if (v.isNumber()) return v.num() == 0;
    if (v.isText()) return trimmed(v.text()).empty();
    return v.empty();
}

// Routine 5: this period's answer contradicts the answer the question had last period.
bool contradictsLastPeriod() {
    // EPATH is last period's folder; the test points it at the earlier company's folder. Without
    // it, or when the kind in work is not "K", nothing can be compared.
    const std::string epath = publicText("EPATH");
    if (epath.empty() || kindInWork() != "K") return false;
    // Keyed by this period's question and answer, each entry gives a last-period answer that
    // contradicts it. One pair may list several such answers. Deleted records are skipped.
    std::multimap<std::pair<int, int>, int> pairs;
    {
        model::OpenTables open("KELL5");
        table::WorkArea* e = open.open("ellval", standardFolder(), "KELL5_ELLVAL");
        if (!e) return false;
        table::AreaSelection selected(e->number());
        for (e->goTop(); !e->eof(); e->skip(1))
            if (!e->deleted())
                pairs.insert({{e->getField(e->fieldPos("KAZON")).asInt(), e->getField(e->fieldPos("VAZON")).asInt()},
                              e->getField(e->fieldPos("TVAZON")).asInt()});
    }
    // With no pairs defined, last period's document is never opened.
    if (pairs.empty()) return false;
    // Last period's notes as they were shown at last period's detail level.
    std::map<int, int> last;
    {
        constexpr const char* kOwner = "KELL5";
        // KIEGRESZL is switched to last year's level only when that level is non-blank text.
        // Restore is built before DOKSINYIT, so the own level is set back and document "L" is
        // closed even when opening fails or an exception leaves the block.
        const Value own = caMember("KIEGRESZL");
        const Value lastLevel = query::lastYear("K");
        if (lastLevel.isText() && !trimmed(lastLevel.text()).empty()) setCaMember("KIEGRESZL", Value(trimmed(lastLevel.text())));
        struct Restore {
            Value own;
            ~Restore() {
                setCaMember("KIEGRESZL", own);
                DOKSIZAR(kOwner, "L");
            }
        } restore{own};
        if (!DOKSINYIT(kOwner, "K", "L", epath)) return false;
        // emplace keeps the first entry for each question, so repeated occurrences do not
        // overwrite it.
        for (const Question& q : questionsInChapterOrder(*documentArea("dokl"), QuestionRead::Outline))
            if (!q.heading()) last.emplace(q.kazon, q.vazon);
    }
    bool found = false;
    for (const Question& q : checkedDocument().questions()) {
        if (q.heading() || !q.answered()) continue;
        const auto was = last.find(q.kazon);
        // A question that did not exist last period, or was left unanswered then, cannot
        // contradict anything.
        if (was == last.end() || !isAnswered(was->second)) continue;
        const auto [from, to] = pairs.equal_range({q.kazon, q.vazon});
        for (auto it = from; it != to; ++it) {
            // A finding is made only when last period's actual answer is one of the listed
            // contradictions. In the test, pair (801, 4142) lists 5051; last period's 4142 passes,
            // and 5051 is found.
            if (it->second != was->second) continue;
            const std::optional<Answer> now = findAnswer(q.kazon, q.vazon);
            std::string lastName;
            {
                model::OpenTables open("KELL5");
                table::WorkArea* answers = open.open("valasz", epath, "KELL5_VALASZ");
                // Last period's answer name comes from last period's own answer table, searched by
                // the two four-place keys. It stays "" when no record matches.
                if (answers && model::seekIn(*answers, "vsz", str4(q.kazon) + str4(was->second)))
                    lastName = fieldText(*answers, "NEV");
            }
            // This produces three detail lines per contradiction, e.g. "Fejezet: 1.01.", then the
            // name of this period's answer and the name of last period's answer.
            addDetail(term::cp852("Fejezet: ") + trimmed(chapterNumber(q.chapter, q.theme, q.number)));
            addDetail(term::cp852("Tárgyidőszak válasz : ") + (now ? now->name : std::string()));
            addDetail(term::cp852("Előző időszak válasz: ") + lastName);
            found = true;
        }
    }
    return found;
}

bool sameRecord(const std::vector<Value>& a, const std::vector<Value>& b) {
    // The four-iterator std::equal also requires equal lengths; fields are compared with sameAs.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Value& x, const Value& y) { return x.sameAs(y); });
}

// Routine 600: the indicators evaluated again; the questions whose recommended text names an
// indicator whose value changed. Every indicator value is put back on every way out.
bool indicatorsChanged() {
    // Without a registered evaluation there is nothing to re-run, and so no finding.
    if (!registered("MUTATOK")) return false;
    model::OpenTables open("KELL600");
    table::WorkArea* values = open.open("mutertek", periodFolder(), "KELL600_MUTERTEK");
    if (!values) return false;
    const int fields = values->fieldCount();
    struct Saved {
        std::vector<std::vector<Value>> records;
    } saved;
    // Each record from 1 to lastRec is read by number, so the snapshot and the later reading line
    // up by position.
    auto read = [&] {
        std::vector<std::vector<Value>> out;
        table::AreaSelection selected(values->number());
        for (uint32_t r = 1; r <= values->lastRec(); ++r) {
            values->goTo(r);
            std::vector<Value>& fieldsOf = out.emplace_back();
            for (int f = 0; f < fields; ++f) fieldsOf.push_back(values->getField(f));
        }
        return out;
    };
    saved.records = read();
    // The destructor runs on return and on exceptions alike. Records that still match the snapshot
    // are left untouched and unlocked. Changed ones get every field back under a lock. Records
    // beyond the snapshot, which were added by the evaluation, only have TIPUS blanked.
    struct PutBack {
        table::WorkArea& values;
        const std::vector<std::vector<Value>>& before;
        int fields;
        ~PutBack() {
            table::AreaSelection selected(values.number());
            for (uint32_t r = 1; r <= values.lastRec(); ++r) {
                values.goTo(r);
                const std::vector<Value>* was = r <= before.size() ? &before[r - 1] : nullptr;
                bool same = true;
                for (int f = 0; was && f < fields && same; ++f) same = values.getField(f).sameAs((*was)[static_cast<size_t>(f)]);
                if (was && same) continue;
                REC_LOCK();
                if (was)
                    for (int f = 0; f < fields; ++f) values.putField(f, (*was)[static_cast<size_t>(f)]);
                else
                    values.putField(values.fieldPos("TIPUS"), Value(""));  // made by the evaluation: no value
                values.unlockRecord(r);
            }
        }
    } putBack{*values, saved.records, fields};
    callRegistered("MUTATOK", {Value(""), Value(false)});
    const std::vector<std::vector<Value>> now = read();
    const int code = values->fieldPos("KOD");
    std::set<std::string> changed;
    // Records are compared by position, so any record the evaluation appended counts as changed.
    // Codes are trimmed and upper-cased. When there is no KOD field, fieldPos gives a negative
    // value and nothing is collected.
    for (size_t r = 0; r < now.size(); ++r) {
        const bool same = r < saved.records.size() && sameRecord(now[r], saved.records[r]);
        if (!same && code >= 0) changed.insert(cp::upper(trimmed(now[r][static_cast<size_t>(code)].asText())));
    }
    if (changed.empty()) return false;
    // A question is flagged when its recommended text names a changed indicator. In the test,
    // "<ROE>" is named and ROE went from 10 to 12.
    return anyAnswered([&](const Question& q) {
        const std::optional<Answer> recommended = recommendedAnswer(q.kazon, q.vazon);
        return recommended && !indicatorsNamed(recommended->text, changed).empty();
    });
}

bool auditedAnswer() {
    const int a = ans(row().kazon1);
    const std::string audit = code("KVIZSG");
    // An empty audit code, or "1" or "5", combined with any of the first group of answers gives a
    // finding. Answers 590 and 8904 give one only with codes "2", "3" or "4".
    if (in(a, {593, 596, 597, 598, 608, 600, 8004, 8005, 8900, 8902, 8909, 8903}) && (audit.empty() || audit == "1" || audit == "5"))
        return true;
    return in(a, {590, 8904}) && (audit == "2" || audit == "3" || audit == "4");
}

bool periodAnswer() {
    const int a = ans(row().kazon1);
    if (in(a, {0, answer_id::kSkipped, 770, 760})) return false;
    const std::string start = BEVKEZDET(), end = BEVVEGE();
    // Start and end are eight-character dates, as in 20250101 and 20251231. Only a period running
    // from 1 January to 31 December counts as a calendar year.
    const bool calendar = start.size() == 8 && end.size() == 8 && start.substr(4) == "0101" && end.substr(4) == "1231";
    if (a == 740 && calendar) return false;
    const int days = BEVNAP("T");
    // Answer 755 is accepted when BESZOK is ELT, the period does not end on 31 December, and
    // BEVNAP("T") is 365 or 366. The test uses 20250701 to 20260630.
    if (a == 755 && code("BESZOK") == "ELT" && end.size() == 8 && end.substr(4) != "1231" && (days == 365 || days == 366)) return false;
    return true;
}

bool datesOfReport() {
    const std::string auditor = CIMADAT("KELT_V", "DATUM");
    const std::string statements = CIMADAT("KELT_BESZ", "DATUM"), notes = CIMADAT("KELT_K", "DATUM");
    // The dates are compared as strings, which for eight-digit dates follows their order. A
    // missing auditor's date makes any present statements or notes date count as early.
    const bool early = !statements.empty() && (auditor.empty() || auditor < statements);
    const bool earlyNotes = !notes.empty() && (auditor.empty() || auditor < notes);
    if (early) addDetail(term::cp852("Mérleg és eredménykimutatás kelte") + (earlyNotes ? term::cp852(" és a kiegészítő melléklet kelte") : ""));
    else if (earlyNotes) addDetail(term::cp852("Kiegészítő melléklet kelte"));
    return early || earlyNotes;
}

// Routine 762: two questions with the same answer, each pair named.
bool sameAnswerTwice() {
    std::map<int, const Question*> seen;
    bool found = false;
    for (const Question& q : checkedDocument().questions()) {
        if (q.heading() || !q.answered()) continue;
        // The first question with each answer is kept. Every later question with the same answer
        // is paired with that first one, so three equal answers give two lines that both name the
        // first.
        const auto [at, fresh] = seen.emplace(q.vazon, &q);
        if (fresh) continue;
        addDetail(questionLine(*at->second) + " - " + questionLine(q));
        found = true;
    }
    return found;
}

}  // namespace

// Each entry pairs a routine number with the test that reports whether the routine finds
// something.
void valaszRutinok(KellRutinok& r) {
    r.push_back({4, auditedAnswer});
    r.push_back({5, contradictsLastPeriod});
    r.push_back({7, [] {
                     // Both questions must be in the document. Parameter "1" selects one pair of
                     // answers; any other parameter selects the other pair.
                     if (!checkedDocument().find(35) || !checkedDocument().find(60)) return false;
                     if (row().parameter == "1") return ans(35) == 190 && ansIn(60, {320, 350});
                     return ansIn(35, {192, 194, 200}) && ans(60) == 340;
                 }});
    r.push_back({11, periodAnswer});
    r.push_back({121, [] {
                     const std::optional<double> now = tableAmount("M", "K6", "TO"), before = tableAmount("M", "K6", "EO");
                     // A finding needs both amounts and a difference between them. With BEVFORM 2
                     // the finding is downgraded to a warning with an explanatory detail line.
                     if (!now || !before || exact(*now, *before)) return false;
                     if (code("BEVFORM") == "2") {
                         addDetail(term::cp852("(egyszerűsített beszámolónál csak figyelmeztetés)"));
                         asWarning();
                     }
                     return true;
                 }});
    r.push_back({126, [] {
                     const std::optional<double> k39 = tableAmount("M", "K39", "TO");
                     // A missing or zero K39 gives no finding. Otherwise only the three listed
                     // pairs of answers to the row's two questions are reported.
                     if (!k39 || *k39 == 0) return false;
                     const int a = ans(row().kazon1), b = ans(row().kazon2);
                     if (!isAnswered(a) || !isAnswered(b)) return false;
                     return (a == 2940 && b == 2942) || (a == 1440 && b == 1462) || (a == 2992 && b == 2942);
                 }});
    r.push_back({333, [] { return code("EVA_T") == "3" && answered(row().kazon1); }});
    r.push_back({469, [] { return anyAnswered([](const Question& q) { return in(q.vazon, {675, 695, 805, 835, 1535}); }); }});
    r.push_back({502, [] {
                     std::vector<int> questions = {9367, 9368, 9369, 9371, 9372, 9373, 9374};
                     // For row answer 8140 the thirteen questions from 9352 to 9364 are added to
                     // the seven. For 8201 the seven are used alone, and any other row answer
                     // never finds.
                     if (row().vazon == 8140)
                         for (int q = 9352; q <= 9364; ++q) questions.push_back(q);
                     else if (row().vazon != 8201)
                         return false;
                     return std::any_of(questions.begin(), questions.end(), [](int q) {
                         const Question* found = checkedDocument().find(q);
                         // Questions missing from the document are ignored; only a present but
                         // unanswered one triggers the routine.
                         return found && !found->answered();
                     });
                 }});
    r.push_back({505, [] {
                     const double before = caNumber("BESZNAPEEV");
                     // A zero BESZNAPEEV disables the routine. "Close" means within one day of
                     // BEVNAP("T"). Row answer 3512 flags a close value, and 3510 flags one that
                     // is not close.
                     if (before == 0) return false;
                     const bool close = std::abs(before - BEVNAP("T")) <= 1;
                     return row().vazon == 3512 ? close : row().vazon == 3510 && !close;
                 }});
    r.push_back({600, indicatorsChanged});
    r.push_back({601, [] {
                     // Eight dots anywhere in the chosen answer's text count as a gap.
                     return anyAnswered([](const Question& q) { return answerText(q.kazon, q.vazon).find("........") != std::string::npos; });
                 }});
    r.push_back({602, [] {
                     const int a = ans(row().kazon1), b = ans(row().kazon2);
                     return (b == 590 && in(a, {8900, 8909, 8903})) || (in(b, {593, 596, 597, 598, 600, 608}) && a == 8904);
                 }});
    r.push_back({606, [] { return anyAnswered(requiredTableMissing); }});
    r.push_back({607, [] { return anyAnswered(emptyTextAndTables); }});
    r.push_back({650, [] {
                     // Applies only when question 248 has answer 1464. A row question id of 0 is
                     // skipped, and any present but unanswered row question triggers the routine.
                     if (ans(248) != 1464) return false;
                     for (int kazon : {row().kazon1, row().kazon2}) {
                         const Question* q = kazon ? checkedDocument().find(kazon) : nullptr;
                         if (q && !q->answered()) return true;
                     }
                     return false;
                 }});
    r.push_back({702, [] {
                     const int kazon = row().kazon1, a = ans(kazon);
                     if (!isAnswered(a)) return false;
                     static const std::map<int, int> kFixed = {{1620, 7732}, {1630, 7744}, {1650, 7794}};
                     // These three question and answer pairs are exempt from the comparison.
                     if (const auto fixed = kFixed.find(kazon); fixed != kFixed.end() && fixed->second == a) return false;
                     // Flagged when ETALONVALASZ rejects the chosen answer together with the
                     // substituted text. In the test, an own text that differs from the
                     // recommended text is found.
                     return !ETALONVALASZ(kazon, a, CSERE_SZOVEG());
                 }});
    r.push_back({705, [] {
                     const int a = ans(row().kazon1);
                     if (a == 0 || a == 7732) return false;
                     const Value result = callRegistered("AUE_M", {Value("D")});
                     const std::optional<double> k15 = tableAmount("E", "K15", "TO");
                     // The evaluation's result must be a number and K15 must exist. Answers 0 and
                     // 7732 are never checked.
                     return result.isNumber() && k15 && !exact(result.num(), *k15);
                 }});
    r.push_back({713, [] {
                     auto emptyB = [](const char* table) {
                         if (!filled(table)) return false;
                         FELTOLT(tableKey(table));
                         const Hash* rows = tableHash(SOROK(), table);
                         if (!rows) return false;
                         for (const auto& line : *rows) {
                             const std::string id = trimmed(line.key.asText());
                             // Rows for which ELVVONAL or OSSZ_SOR holds are skipped. Any other
                             // row with an empty B column triggers the routine.
                             if (!ELVVONAL(id) && !OSSZ_SOR(id) && emptyCell(table, id, "B")) return true;
                         }
                         return false;
                     };
                     // D222 is left out when the row's answer is 7947.
                     return emptyB("D221") || (row().vazon != 7947 && emptyB("D222"));
                 }});
    r.push_back({758, [] { return false; }});
    r.push_back({762, sameAnswerTwice});
    r.push_back({900, [] {
                     const std::string own = term::cp852("Saját fogalmazás");
                     for (const Question& q : checkedDocument().questions()) {
                         if (q.heading() || !q.answered()) continue;
                         const std::optional<Answer> a = findAnswer(q.kazon, q.vazon);
                         // The test is whether the name is contained in the phrase, not equal to
                         // it, so a name such as "Saját" also matches. The empty-name guard is
                         // needed because find("") always succeeds.
                         if (a && !a->name.empty() && own.find(a->name) != std::string::npos) return true;
                     }
                     return false;
                 }});
    r.push_back({902, datesOfReport});
    r.push_back({908, [] {
                     const std::vector<const Question*> all = checkedDocument().findAll(1780);
                     if (all.empty()) return false;
                     const int expected = callRegistered("P1780").asInt();
                     // Every occurrence of question 1780 is checked. A finding needs none of them
                     // to carry the expected answer or 7876, and an absent question never finds.
                     return std::none_of(all.begin(), all.end(), [&](const Question* q) { return q->vazon == expected || q->vazon == 7876; });
                 }});
    r.push_back({968, [] {
                     const DocumentCheck* check = runningCheck();
                     if (!check || !check->question) return false;
                     // The answer's question comes from the running check, while the answer id
                     // comes from the row.
                     const std::optional<Answer> a = findAnswer(check->question->kazon, row().vazon);
                     return a && trimmed(a->text).empty();
                 }});
    r.push_back({969, [] {
                     return subAnswerTables([](const std::string& t) {
                         const std::optional<Value> b = ownCell(t, "90", "B");
                         return b && blank(*b);
                     });
                 }});
    r.push_back({970, [] {
                     if (code("KOZH") != "I" || !filled("D8004")) return false;
                     auto allEmpty = [](char group) {
                         // Group A means cells A1, A2 and A3; group B means B1, B2 and B3. One
                         // group with all three B cells empty is enough.
                         for (char n : {'1', '2', '3'})
                             if (!emptyCell("D8004", std::string{group, n}, "B")) return false;
                         return true;
                     };
                     return allEmpty('A') || allEmpty('B');
                 }});
    r.push_back({971, [] {
                     return subAnswerTables([](const std::string& t) {
                         const std::optional<Value> fifty = ownCell(t, "50", "B");
                         // Row 50 must be numeric. It is flagged when it falls below a numeric row
                         // 60, 70 or 80.
                         if (!fifty || !fifty->isNumber()) return false;
                         for (const char* other : {"60", "70", "80"}) {
                             const std::optional<Value> v = ownCell(t, other, "B");
                             if (v && v->isNumber() && fifty->num() < v->num()) return true;
                         }
                         return false;
                     });
                 }});
    r.push_back({972, [] {
                     const int kazon = row().kazon1, a = ans(kazon);
                     // The has_value test separates a record that has no text from an answer that
                     // has no record at all; hasText is false for both.
                     return answered(2999) && isAnswered(a) && !hasText(kazon, a) && findAnswer(kazon, a).has_value();
                 }});
}

}  // namespace vemo
