// Findings of the document checks: recording (HIBAFELIR), the full message with its detail and
// question marks (HIBASZOVEG) and the internal checks of an answer's tables (DOKSITABLA_ELL).
// A finding refers to questions by id, each shown with its chapter number, looked up in the
// checked document and else in the question files of the other kinds.
#include "documents/fejezet.h"
#include "documents/kiegell.h"
#include "domain/cella.h"
#include "domain/wording.h"
#include "platform/runtime/memvars.h"
#include "platform/term/utf8.h"
#include "platform/values/text_edit.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

const std::string kLineBreak = "\r\n";

std::string detailText() {
    const Value* v = memvars().find("HIBAKIEG");
    return v && v->isText() ? std::string(v->text()) : std::string();
}

// The chapter number of a question of another document kind, tried in the order the
// messages name them ("" when no question file holds it).
std::string chapterElsewhere(int kazon) {
    for (char letter : {'K', 'U', 'F', 'H', 'R', 'V'}) {
        const DocumentKind* k = documentKind(std::string(1, letter));
        model::OpenTables open("HIBASZOVEG");
        table::WorkArea* file = open.open(k->questionFile, periodFolder(), "HIBASZOVEG_DOK");
        if (file && model::seekIn(*file, "dokk", Value(kazon))) {
            const Question q = readQuestion(*file);
            return trimmed(chapterNumber(q.chapter, q.theme, q.number));
        }
    }
    return {};
}

std::string chapterOf(int kazon) {
    if (kazon == 0) return {};
    const std::string here = checkedDocument().chapterOf(kazon);
    return here.empty() ? chapterElsewhere(kazon) : here;
}

std::string withQuestion(std::string text, int n, int kazon) {
    const std::string mark = "<KAZON" + std::to_string(n);
    if (text.find(mark) == std::string::npos) return text;
    const std::string chapter = chapterOf(kazon);
    text = replaceAll(std::move(text), mark + "K>", chapter.empty() ? chapter : NEVELO(chapter, "K") + chapter);
    text = replaceAll(std::move(text), mark + "N>", chapter);
    return replaceAll(std::move(text), mark + ">", chapter.empty() ? chapter : NEVELO(chapter) + chapter);
}

void add(CheckFinding f) {
    DocumentCheck* check = runningCheck();
    if (!check) return;
    (f.warning ? check->findings.warnings : check->findings.errors)++;
    check->findings.findings.push_back(std::move(f));
}

void reference(int kazon, std::string& id, std::string& chapter) {
    if (kazon == 0) return;
    id = std::to_string(kazon);
    chapter = chapterOf(kazon);
}

int currentQuestionId() {
    const DocumentCheck* check = runningCheck();
    if (check && check->question) return check->question->kazon;
    return documentArea("dok") ? currentQuestion().kazon : 0;
}

}  // namespace

std::string HIBASZOVEG(const std::string& textIn, int kazon1, int kazon2) {
    std::string text = textIn;
    const std::string detail = detailText();
    const bool marked = text.find("<hk>") != std::string::npos || text.find("<HK>") != std::string::npos;
    if (!detail.empty() && !marked) text += kLineBreak + detail;
    else text = KICSEREL("<hk>", text, detail);
    text = withQuestion(std::move(text), 1, kazon1);
    return withQuestion(std::move(text), 2, kazon2);
}

void HIBAFELIR() {
    const CheckRow& r = currentCheckRow();
    const Value* warning = memvars().find("HIBA_FIGY");
    const CheckRowTexts texts = checkRowTexts(r.record);
    CheckFinding f;
    f.helpRecord = trimmed(texts.help).empty() ? 0 : static_cast<int>(r.record);
    f.shortMessage = r.shortMessage;
    f.warning = (warning && warning->isLogical() && warning->asLogical()) || r.warning;
    f.message = HIBASZOVEG(texts.message, r.kazon1, r.kazon2);
    reference(r.kazon1, f.table1, f.row1);
    reference(r.kazon2, f.table2, f.row2);
    add(std::move(f));
}

void recordFinding(const std::string& text, const std::string& shortMessage, bool warning, int kazon) {
    CheckFinding f;
    f.shortMessage = shortMessage;
    f.warning = warning;
    f.message = HIBASZOVEG(text, kazon, 0);
    reference(kazon, f.table1, f.row1);
    add(std::move(f));
}

void HIBAFELIR(const std::string& text, const std::string& shortMessage, bool warning) {
    recordFinding(text, shortMessage, warning, currentQuestionId());
}

void DOKSITABLA_ELL() {
    const DocumentCheck* check = runningCheck();
    const Question q = check && check->question ? *check->question : currentQuestion();
    if (!q.answered()) return;
    for (const std::string& table : attachedTables(q.vazon)) {
        if (!KITOLTOTTE(table)) continue;
        std::pair<int, int> counts;
        {
            CurrentTable current(tableKey(table));
            counts = checkTableSilently();
        }
        const auto [errors, warnings] = counts;
        if (errors == 0 && warnings == 0) continue;
        std::string text = term::cp852("<KAZON1> kérdéshez tartozó táblázat belső ellenőrzésének eredménye: ") + kLineBreak;
        if (errors) text += "hiba: " + std::to_string(errors) + " ";
        if (warnings) text += term::cp852("figyelmeztetés: ") + std::to_string(warnings);
        text += kLineBreak + term::cp852("Tekintse át az adatokat!");
        memvars().declarePublic("HIBAKIEG", Value("")) = Value("");
        recordFinding(text, term::cp852("Táblázat-") + table, errors == 0, q.kazon);
    }
}

}  // namespace vemo
