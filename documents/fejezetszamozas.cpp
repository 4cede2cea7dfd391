// FEJEZETSZAMOZAS, TVIZSGAL and the print variant in memory. Read the question file open as
// `dok`, the answers (`valasz`) and attached tables (`tablak`) and the tables' filled state;
// write SZAMOZ and SZAMOZAS of the question file under record locks.
#include "documents/fejezetszamozas.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "domain/cella.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "shell/locks.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

bool isBlankAnswer(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; });
}

int firstClass(const Question& q, const std::string& kind) {
    if (q.chapter == 0) return szamoz::kNincs;
    if (q.heading()) return q.theme == 0 ? szamoz::kFejezet : szamoz::kTema;
    if (!q.answered() || !TVIZSGAL(q, kind)) return szamoz::kNincs;
    if (q.number != 0) return q.printQuestion ? szamoz::kKerdesNevvel : szamoz::kKerdes;
    return q.theme != 0 ? szamoz::kTemaKerdes : szamoz::kFejezetKerdes;
}

Value fnFejezetszamozas(Args&) {
    std::vector<Question> lines = nyomtatasiSorok();
    const std::vector<StoredNumbering> stored = storedNumbering(lines);
    FEJEZETSZAMOZAS(lines, dokumentumFajta());
    szamozasTarolas(lines, stored);
    return Value();
}

Value fnTvizsgal(Args&) { return Value(TVIZSGAL(currentQuestion(), dokumentumFajta())); }

}  // namespace

std::string dokumentumFajta() {
    const Value* kind = memvars().find("MIEZ");
    const std::string letter = kind && kind->isText() ? cp::upper(trimmed(kind->text())) : std::string();
    return letter.empty() ? "K" : letter.substr(0, 1);
}

std::vector<Question> nyomtatasiSorok(const std::string& alias) {
    table::WorkArea* dok = documentArea(alias);
    return dok ? questionsInChapterOrder(*dok) : std::vector<Question>{};
}

bool TVIZSGAL(const Question& q, const std::string& kind) {
    return !q.heading() && q.answered() && TVIZSGAL(q, kind, ChosenAnswer(q).get());
}

bool TVIZSGAL(const Question& q, const std::string& kind, const Answer* answer) {
    if (q.heading() || !q.answered()) return false;
    if (q.vazon == answer_id::kAlwaysPrinted || q.vazon == answer_id::kSupportProgrammes || q.vazon == answer_id::kPublicBenefit)
        return true;
    if (kind == "H" && (q.kazon == question_id::kAlwaysPrinted1 || q.kazon == question_id::kAlwaysPrinted2)) return true;
    if (answer && !isBlankAnswer(answer->text)) return true;
    for (const std::string& t : attachedTables(q.vazon))
        if (KITOLTOTTE(t, false)) return true;
    return false;
}

void FEJEZETSZAMOZAS(std::vector<Question>& lines, const std::string& kind) {
    for (Question& q : lines) {
        q.numberingClass = firstClass(q, kind);
        q.numbering.clear();
    }
    // The first heading record of each chapter (theme 0) and of each theme, by chapter and
    // theme, with whether a question under it is numbered; what a heading holds decides
    // whether it is printed.
    struct Heading {
        std::pair<int, int> key;
        Question* q;
        bool hasQuestion = false;
    };
    std::vector<Heading> headings;
    for (Question& q : lines)
        if (q.chapter != 0 && q.number == 0) headings.push_back({{q.chapter, q.theme}, &q});
    const auto byKey = [](const Heading& x, const Heading& y) { return x.key < y.key; };
    std::stable_sort(headings.begin(), headings.end(), byKey);
    headings.erase(std::unique(headings.begin(), headings.end(), [](const Heading& x, const Heading& y) { return x.key == y.key; }),
                   headings.end());
    for (const Question& q : lines) {
        if (q.chapter == 0 || q.number == 0 || q.numberingClass == szamoz::kNincs) continue;
        const auto h = std::lower_bound(headings.begin(), headings.end(), Heading{{q.chapter, q.theme}, nullptr}, byKey);
        if (h != headings.end() && h->key == std::pair{q.chapter, q.theme}) h->hasQuestion = true;
    }
    for (auto first = headings.begin(); first != headings.end();) {
        const int chapter = first->key.first;
        const auto end = std::find_if(first, headings.end(), [chapter](const Heading& h) { return h.key.first != chapter; });
        const auto head = std::find_if(first, end, [](const Heading& h) { return h.key.second == 0; });
        if (head != end && head->q->numberingClass == szamoz::kFejezet) {
            bool content = false;
            for (auto theme = first; theme != end; ++theme) {
                if (theme == head) continue;
                if (theme->q->numberingClass == szamoz::kTema && !theme->hasQuestion) theme->q->numberingClass = szamoz::kNincs;
                content = content || theme->q->numberingClass != szamoz::kNincs;
            }
            if (!content) head->q->numberingClass = szamoz::kNincs;
        }
        first = end;
    }
    int chapter = 0, theme = 0;
    for (Question& q : lines) {
        switch (q.numberingClass) {
            case szamoz::kFejezet: case szamoz::kFejezetKerdes:
                theme = 0;
                q.numbering = std::to_string(++chapter) + ".";
                break;
            case szamoz::kTema: case szamoz::kTemaKerdes:
                q.numbering = std::to_string(chapter) + "." + std::to_string(++theme) + ".";
                break;
            default: break;
        }
    }
}

std::vector<StoredNumbering> storedNumbering(const std::vector<Question>& lines) {
    std::vector<StoredNumbering> out;
    out.reserve(lines.size());
    for (const Question& q : lines) out.push_back({q.numberingClass, q.numbering});
    return out;
}

void szamozasTarolas(const std::vector<Question>& lines, const std::vector<StoredNumbering>& stored, const std::string& alias) {
    table::WorkArea* dok = documentArea(alias);
    if (!dok) return;
    table::AreaSelection selected(dok->number());
    const uint32_t at = dok->eof() ? 0 : dok->recno();
    bool moved = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Question& q = lines[i];
        if (i < stored.size() && stored[i].numberingClass == q.numberingClass && stored[i].numbering == q.numbering) continue;
        dok->goTo(q.recno);
        moved = true;
        REC_LOCK();
        dok->putField(dok->fieldPos("SZAMOZ"), Value(q.numberingClass));
        dok->putField(dok->fieldPos("SZAMOZAS"), Value(q.numbering));
        dok->unlockRecord(dok->recno());
    }
    if (!moved) return;
    if (at) dok->goTo(at);
    else dok->goTop();
}

VEMO_FUNCTIONS({
    {"FEJEZETSZAMOZAS", fnFejezetszamozas, 0, 0},
    {"TVIZSGAL", fnTvizsgal, 0, 0},
});

}  // namespace vemo
