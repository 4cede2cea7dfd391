// readPrintedHead and readPrintedRows over `tablafej` and `tabla` of the table's data folder.
#include "output/printed_table.h"

#include <cstdlib>
#include <string_view>

#include "platform/table/areas.h"
#include "shell/dbopen.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

using table::WorkArea;

std::vector<int> displayWidths(std::string_view meret) {
    std::vector<int> out;
    for (size_t i = 0; i + 3 <= meret.size() && out.size() < kColumnLetters.size(); i += 3)
        out.push_back(std::atoi(std::string(meret.substr(i, 3)).c_str()));
    return out;
}

// Where the fields the readers take stand in a `tabla` record (looked up once a table).
struct PrintedRowFields {
    explicit PrintedRowFields(WorkArea& t)
        : id(t.fieldPos("SORAZ")), order(t.fieldPos("SORREND")), skip(t.fieldPos("KIHAGY")), info(t.fieldPos("SORINFO")),
          cellInfo(t.fieldPos("CELLAINFO")), marks(t.fieldPos("JELLEMZO")), cells(t.fieldPos("OSZLOP")), frames(t.fieldPos("CELLAKERET")) {}
    int id, order, skip, info, cellInfo, marks, cells, frames;
};

}  // namespace

PrintedHead readPrintedHead(const std::string& table) {
    const std::string key = tableKey(table);
    PrintedHead h;
    model::OpenTables open("PRINTEDHEAD");
    WorkArea* t = open.open("tablafej", model::dataFolder(key), "PRNTABLAFEJ");
    if (!t || !model::seekIn(*t, "tablafej", model::diskCode(key))) return h;
    h.found = true;
    h.types = fieldText(*t, "TIPUS");
    h.lengths = fieldText(*t, "HOSSZ");
    h.decimals = fieldText(*t, "TIZEDES");
    h.widths = displayWidths(fieldText(*t, "MERET"));
    h.igazitas = fieldText(*t, "IGAZITAS");
    h.totals = std::string(t->fieldText(t->fieldPos("OSSZESEN")));  // by position
    h.frameStyle = fieldText(*t, "FRAMESTYLE");
    h.frame = t->getField(t->fieldPos("KERET")).asLogical();
    h.title = t->getField(t->fieldPos("NEVNYOMT")).asLogical();
    for (char letter : kColumnLetters) h.groups.push_back(fieldText(*t, std::string("FEJSOR1") + letter));
    if (const Hash* model = tableHash(TFEJ(), key)) {
        if (const Value* m = model->find(Value("meret")); m && m->isArray()) {
            h.widths.clear();
            for (const Value& w : m->arr()) h.widths.push_back(w.asInt());
        }
        for (auto [item, into] : {std::pair{"tipus", &h.types}, {"hossz", &h.lengths}, {"tizedes", &h.decimals}})
            if (const Value* v = model->find(Value(item)); v && v->isText() && !v->text().empty()) *into = std::string(v->text());
    }
    return h;
}

std::vector<PrintedRow> readPrintedRows(const std::string& table, const std::optional<std::pair<int, int>>& orders) {
    std::vector<PrintedRow> rows;
    std::optional<PrintedRowFields> f;
    model::eachStoredRow(tableKey(table), [&](WorkArea& t) {
        if (!f) f.emplace(t);
        const auto text = [&](int pos) { return pos >= 0 ? std::string(t.fieldText(pos)) : std::string(); };
        if (t.getField(f->skip).asLogical()) return;
        const std::string id = trimmed(t.fieldText(f->id));
        if (ELVVONAL(id)) return;
        if (orders) {
            const int order = t.getField(f->order).asInt();
            if (order < orders->first || order >= orders->second) return;
        }
        PrintedRow r;
        r.id = rowKey(id);
        const std::string info = text(f->info);
        r.info = info.empty() ? ' ' : info[0];
        r.cellInfo = text(f->cellInfo);
        r.marks = text(f->marks);
        r.cells = trimmed(text(f->cells));
        r.cellFrames = text(f->frames);
        rows.push_back(std::move(r));
    });
    return rows;
}

}  // namespace vemo
