// What a document check reads once: the check rows of the kind (`val_ell`, standard folder,
// tag "valell" + kind) and the questions of the document with their chosen answers.
#include <algorithm>

#include "documents/fejezet.h"
#include "documents/kiegell.h"
#include "domain/kept_reads.h"
#include "domain/szabalyszoveg.h"
#include "platform/table/areas.h"
#include "platform/table/memo_file.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

// The fields of `val_ell` a check reads of every row, found once for the walk. The message
// and the help (memos) are read only for a row that finds something.
struct RowFields {
    explicit RowFields(const table::WorkArea& a)
        : vazon(a.fieldPos("VAZON")), kind(a.fieldPos("MIEZ")), routine(a.fieldPos("ELLENORZES")), expression(a.fieldPos("HIBA_KIF")),
          shortMessage(a.fieldPos("HIBAJEL")), warning(a.fieldPos("FIGY")), kazon1(a.fieldPos("KAZON1")), kazon2(a.fieldPos("KAZON2")),
          parameter(a.fieldPos("PARAMETER")), omit(a.fieldPos("KIMARAD")), run(a.fieldPos("VEGREHAJT")) {}
    int vazon, kind, routine, expression, shortMessage, warning, kazon1, kazon2, parameter, omit, run;
};

std::string textOf(table::WorkArea& a, int pos) { return pos < 0 ? std::string() : trimmed(a.fieldText(pos)); }
int numberOf(table::WorkArea& a, int pos) { return pos < 0 ? 0 : a.getField(pos).asInt(); }

CheckRow readRow(table::WorkArea& a, const RowFields& f) {
    CheckRow r;
    r.record = a.recno();
    r.vazon = numberOf(a, f.vazon);
    r.routine = numberOf(a, f.routine);
    if (f.expression >= 0) r.expression = ruleExpression(a.fieldText(f.expression));
    if (!r.expression.empty()) r.compiled = &guardedCheck(r.expression);
    r.shortMessage = textOf(a, f.shortMessage);
    r.warning = f.warning >= 0 && a.getField(f.warning).asLogical();
    r.kazon1 = numberOf(a, f.kazon1);
    r.kazon2 = numberOf(a, f.kazon2);
    r.parameter = textOf(a, f.parameter);
    r.omit = textOf(a, f.omit);
    r.run = textOf(a, f.run);
    return r;
}

// The rows of the kind as the table holds them now.
std::shared_ptr<const CheckRows::Read> readRows(const std::string& kind) {
    auto read = std::make_shared<CheckRows::Read>();
    // The chapter editor has the rows open; elsewhere they are opened for the reading.
    model::OpenTables open("VAL_ELL");
    table::WorkArea* a = documentArea("val_ell");
    if (!a) a = open.open("val_ell", standardFolder(), "VAL_ELL_ROWS");
    if (!a) return read;
    table::AreaSelection selected(a->number());
    struct BackWhereItWas {
        table::WorkArea& a;
        int order;
        uint32_t record;
        ~BackWhereItWas() {
            a.setOrder(order);
            a.goTo(record);
        }
    } back{*a, a->order(), a->recno()};
    // One pass in record order (the rows of one answer keep their order); the rows of the
    // kind are those its tag would give.
    a->setOrder(0);
    const RowFields fields(*a);
    std::vector<CheckRow>& rows = read->rows;
    const table::MemoFile::ReadAhead texts(a->dbf().memo());
    for (a->goTop(); !a->eof(); a->skip(1))
        if (!a->deleted() && textOf(*a, fields.kind) == kind) rows.push_back(readRow(*a, fields));
    std::stable_sort(rows.begin(), rows.end(), [](const CheckRow& x, const CheckRow& y) { return x.vazon < y.vazon; });
    for (size_t i = 0; i < rows.size();) {
        size_t end = i;
        while (end < rows.size() && rows[end].vazon == rows[i].vazon) ++end;
        read->byAnswer.push_back({rows[i].vazon, {i, end}});
        i = end;
    }
    return read;
}

}  // namespace

CheckRows::CheckRows(const std::string& kindIn) {
    // The rows are kept by kind; another workstation's change of the rows (the data or the
    // memo file) reads them again.
    static KeptTableReads<std::shared_ptr<const Read>> kept("val_ell", table::VersionFiles::dataAndMemo);
    const std::string kind = cp::upper(trimmed(kindIn));
    read_ = kept.get(standardFolder(), kind, [&] { return readRows(kind); });
}

CheckRowTexts checkRowTexts(uint32_t record) {
    CheckRowTexts t;
    model::OpenTables open("VAL_ELL");
    table::WorkArea* a = open.open("val_ell", standardFolder(), "VAL_ELL_TEXTS");
    if (!a || record == 0 || record > a->lastRec()) return t;
    table::AreaSelection selected(a->number());
    a->goTo(record);
    t.message = std::string(a->getField(a->fieldPos("SZOVEG")).asText());
    t.help = std::string(a->getField(a->fieldPos("HELP")).asText());
    return t;
}

std::span<const CheckRow> CheckRows::of(int vazon) const {
    const auto& byAnswer = read_->byAnswer;
    const auto it = std::lower_bound(byAnswer.begin(), byAnswer.end(), vazon, [](const auto& e, int v) { return e.first < v; });
    if (it == byAnswer.end() || it->first != vazon) return {};
    return std::span<const CheckRow>(read_->rows).subspan(it->second.first, it->second.second - it->second.first);
}

CheckedDocument::CheckedDocument(table::WorkArea& dok) {
    const uint32_t here = dok.recno();
    questions_ = questionsInChapterOrder(dok);
    dok.goTo(here);
    for (size_t i = 0; i < questions_.size(); ++i)
        if (!questions_[i].heading()) byId_.push_back({questions_[i].kazon, i});
    std::stable_sort(byId_.begin(), byId_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

const Question* CheckedDocument::find(int kazon) const {
    const auto it = std::lower_bound(byId_.begin(), byId_.end(), kazon, [](const auto& e, int k) { return e.first < k; });
    return it != byId_.end() && it->first == kazon ? &questions_[it->second] : nullptr;
}

std::vector<const Question*> CheckedDocument::findAll(int kazon) const {
    std::vector<const Question*> out;
    auto it = std::lower_bound(byId_.begin(), byId_.end(), kazon, [](const auto& e, int k) { return e.first < k; });
    for (; it != byId_.end() && it->first == kazon; ++it) out.push_back(&questions_[it->second]);
    std::sort(out.begin(), out.end());  // chapter order is the order of the list
    return out;
}

int CheckedDocument::ans(int kazon) const {
    const Question* q = find(kazon);
    return q ? q->vazon : answer_id::kUnanswered;
}

bool CheckedDocument::answered(int kazon) const {
    const Question* q = find(kazon);
    return q && q->answered();
}

std::string CheckedDocument::chapterOf(int kazon) const {
    const Question* q = find(kazon);
    return q ? trimmed(chapterNumber(q->chapter, q->theme, q->number)) : std::string();
}

void CheckedDocument::setAnswer(uint32_t record, int vazon) {
    for (Question& q : questions_)
        if (q.recno == record) q.vazon = vazon;
}

}  // namespace vemo
