// The validity, answer-removal, recommended-text and expected-answer passes of a document.
#include "documents/valaszjelzok.h"

#include <cmath>
#include <functional>

#include "documents/dokszabalyok.h"
#include "documents/dokumentum.h"
#include "documents/fejezet.h"
#include "domain/answer_substitution.h"
#include "domain/cella.h"
#include "domain/cegpar.h"
#include "domain/company_values.h"
#include "domain/dokmod.h"
#include "domain/prg_cellak.h"
#include "domain/vegrehajt_kimarad.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "shell/module_calls.h"

namespace vemo {
namespace {

// Calls visit on every record of `dok` (allLines) or on the current one, the record kept.
void eachLine(bool allLines, const std::function<void(const Question&)>& visit) {
    table::WorkArea* dok = documentArea("dok");
    if (!dok) return;
    table::AreaSelection selected(dok->number());
    if (!allLines) {
        if (!dok->eof()) visit(readQuestion(*dok));
        return;
    }
    const uint32_t here = dok->recno();
    const bool atEnd = dok->eof();
    for (dok->goTop(); !dok->eof(); dok->skip(1)) visit(readQuestion(*dok));
    if (atEnd) return;
    dok->goTo(here);
}

std::string group(const std::string& kind) { return "dok-" + cp::lower(trimmed(kind)); }

// Two values of a cell the same: through the checks' comparison when it is there, else numbers
// to four decimals and texts without their blanks around.
bool sameValue(const Value& a, const Value& b) {
    if (registered("EGYENLO")) return callRegistered("EGYENLO", {a, b, Value("nagyon")}).asLogical();
    if (a.isNumber() || b.isNumber()) return std::round(a.asNumber() * 1e4) == std::round(b.asNumber() * 1e4);
    return trimmed(std::string(a.asText())) == trimmed(std::string(b.asText()));
}

// Some filled table of the question's answer holds a cell other than what its this-year
// take-over rule, reading the statements, would give.
bool tableDiffers(const Question& q) {
    for (const std::string& code : attachedTables(q.vazon)) {
        if (!KITOLTOTTE(code)) continue;
        const bool found = eachThisYearRule(code, [&](const TakeOverRuleResult& r) {
            if (r.value.isNil() || r.sources.find_first_not_of('D') == std::string::npos || r.column == ' ') return false;
            const Value cell = cellCella(code, r.row, std::string(1, r.column), {}, true);
            return !sameValue(r.value, cell);
        });
        if (found) return true;
    }
    return false;
}

std::string squeezed(std::string s) {
    std::erase(s, ' ');
    return cp::upper(s);
}

// The answered questions for which drop() holds become unanswered; their chapter numbers.
std::vector<std::string> dropAnswers(const std::string& kind, const std::function<bool(const Question&)>& drop) {
    std::vector<std::string> changed;
    eachLine(true, [&](const Question& q) {
        if (q.heading() || !q.answered() || !drop(q)) return;
        setAnswer(kind, answer_id::kUnanswered);
        changed.push_back(trimmed(FEJSZAM()));
    });
    return changed;
}

}  // namespace

std::vector<std::string> validityPass(const std::string& kind) {
    return dropAnswers(kind, [](const Question& q) {
        const std::optional<Answer> a = findAnswer(q.kazon, q.vazon);
        return !a || !answerOffered(*a, q.vazon);
    });
}

std::vector<std::string> VALASZ_SZURES_CHECK(const std::string& kind) {
    const std::string k = cp::upper(trimmed(kind));
    if (k == "R" || k == "H" || NYPKIVESZ("valasz_szures", group(k)).empty()) return {};
    NYPMOD("valasz_szures", "", group(k));
    std::vector<std::string> changed = dropAnswers(k, [](const Question& q) {
        const std::optional<Answer> a = findAnswer(q.kazon, q.vazon);
        if (!a) return false;
        RuleFields rule;
        rule.condition = a->omit;
        rule.mainAnswer = a->mainAnswer;
        rule.answerId = a->vazon;
        rule.chosenAnswer = q.vazon;
        return conditionDecides("K", "valasz", {}, {}, rule);
    });
    if (!changed.empty()) {
        MODKEZEL(k, "ELL", "");
        MODKEZEL(k, "LEZ", "");
    }
    return changed;
}

bool HEKKELTVALASZ(bool allLines, bool clear, const Helyettesitok& list) {
    bool found = false;
    eachLine(allLines || clear, [&](const Question& q) {
        char value = ' ';
        if (!clear && !q.heading() && q.answered()) {
            bool gaps = false;
            if (!ETALONVALASZ(q.kazon, q.vazon, list, &gaps)) value = gaps ? '1' : '2';
        }
        found = found || value != ' ';
        setMark(mark::kChanged, value);
    });
    return found;
}

void ELVART_VALASZ(bool allLines, bool clear, const Helyettesitok& list) {
    eachLine(allLines || clear, [&](const Question& q) {
        char missing = ' ';
        if (!clear && !q.heading() && q.answered() && q.kazon != question_id::kAnalysis) {
            const std::optional<Answer> recommended = recommendedAnswer(q.kazon, q.vazon);
            const std::optional<Answer> own = findAnswer(q.kazon, q.vazon);
            if (recommended && own && recommended->text.find('<') != std::string::npos) {
                const std::string template_ = cp::upper(recommended->text);
                const std::string answer = squeezed(own->text);
                for (const auto& [tag, value] : list) {
                    const std::string t = cp::upper(tag);
                    if (t.starts_with("<CEGNEV") || template_.find(t) == std::string::npos) continue;
                    if (answer.find(squeezed(value)) == std::string::npos) {
                        missing = '?';
                        break;
                    }
                }
            }
        }
        setMark(mark::kTextMissing, missing);
        const bool differs = !clear && !q.heading() && q.answered() && q.kazon != question_id::kAnalysis && tableDiffers(q);
        setMark(mark::kTableDiffers, differs ? '!' : ' ');
    });
}

bool expectedAnswersDue(const std::string& kind) {
    const std::string g = group(kind);
    if (NYPKIVESZ("elvart_valasz", g).empty()) return false;
    NYPMOD("elvart_valasz", "", g);
    return true;
}

}  // namespace vemo
