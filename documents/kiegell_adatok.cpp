// What a document check reads once: the check rows of the kind (`val_ell`, standard folder,
// tag "valell" + kind) and the questions of the document with their chosen answers.
#include <algorithm>

#include "documents/fejezet.h"
#include "documents/kiegell.h"
#include "domain/szabalyszoveg.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "tables/model_io.h"

namespace vemo {
namespace {

CheckRow readRow(table::WorkArea& a) {
    auto num = [&](const char* f) { return a.getField(a.fieldPos(f)).asInt(); };
    CheckRow r;
    r.record = a.recno();
    r.vazon = num("VAZON");
    r.routine = num("ELLENORZES");
    r.expression = ruleExpression(a.getField(a.fieldPos("HIBA_KIF")).asText());
    r.shortMessage = fieldText(a, "HIBAJEL");
    r.message = std::string(a.getField(a.fieldPos("SZOVEG")).asText());
    r.warning = a.getField(a.fieldPos("FIGY")).asLogical();
    r.hasHelp = !trimmed(a.getField(a.fieldPos("HELP")).asText()).empty();
    r.kazon1 = num("KAZON1");
    r.kazon2 = num("KAZON2");
    r.parameter = fieldText(a, "PARAMETER");
    r.omit = fieldText(a, "KIMARAD");
    r.run = fieldText(a, "VEGREHAJT");
    return r;
}

}  // namespace

CheckRows::CheckRows(const std::string& kind) {
    model::OpenTables open("VAL_ELL");
    table::WorkArea* a = open.open("val_ell", standardFolder(), "VAL_ELL_ROWS");
    if (!a) return;
    table::AreaSelection selected(a->number());
    a->setOrder(a->findOrder("valell" + cp::lower(kind)));
    for (a->goTop(); !a->eof(); a->skip(1))
        if (!a->deleted()) rows_.push_back(readRow(*a));
    // The tag keeps the rows of one answer together in their order; without it (a damaged
    // index) they are put together here, in record order.
    std::stable_sort(rows_.begin(), rows_.end(), [](const CheckRow& x, const CheckRow& y) { return x.vazon < y.vazon; });
    for (size_t i = 0; i < rows_.size();) {
        size_t end = i;
        while (end < rows_.size() && rows_[end].vazon == rows_[i].vazon) ++end;
        byAnswer_.push_back({rows_[i].vazon, {i, end}});
        i = end;
    }
    std::sort(byAnswer_.begin(), byAnswer_.end());
}

std::span<const CheckRow> CheckRows::of(int vazon) const {
    const auto it = std::lower_bound(byAnswer_.begin(), byAnswer_.end(), vazon, [](const auto& e, int v) { return e.first < v; });
    if (it == byAnswer_.end() || it->first != vazon) return {};
    return std::span<const CheckRow>(rows_).subspan(it->second.first, it->second.second - it->second.first);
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
