// CADAT and CSUSZTAT over the period's report tables.
#include "documents/tabla_segedek.h"

#include <vector>

#include "platform/runtime/functions.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tables/tablamasol.h"

namespace vemo {
namespace {

using table::WorkArea;

constexpr const char* kSegedOwner = "CSUSZTAT";

// The work area an argument names: an alias or an area number.
WorkArea* segedTerulet(const Value& v) {
    const int n = v.isNumber() ? v.asInt() : table::areas().aliasArea(trimmed(v.asText()));
    return n > 0 ? table::areas().area(n) : nullptr;
}

Value fnCadat(Args& a) {
    WorkArea* rows = segedTerulet(a[0]);
    WorkArea* cells = segedTerulet(a[1]);
    const std::string column = cp::upper(trimmed(a.text(2)));
    if (!rows || !cells || column.empty()) return Value(std::string());
    return CADAT(*rows, *cells, column[0], a.has(3) ? a.text(3) : std::string("M"));
}

Value fnCsusztat(Args& a) { return Value(CSUSZTAT(a.text(0), a.text(1), a.text(2))); }

}  // namespace

Value CADAT(WorkArea& rows, WorkArea& cells, char column, const std::string& language) {
    const char type = typeAt(fieldText(rows, "TIPUS"), column);
    std::string key = fieldText(rows, "TABLA");
    key.resize(kTableCodeWidth, ' ');
    key += rowKey(fieldText(rows, "SORAZ"));
    key += column;
    if (!model::seekIn(cells, "cella", key)) return INITERT(type);
    const std::string field = std::string(model::languageField(language.empty() ? std::string("M") : language));
    return model::cellFromRecord(cells, type, field.c_str());
}

std::string CSUSZTAT(const std::string& table, const std::string& oldColumns, const std::string& newColumns) {
    const std::string code = tableKey(table), aux = tableKey(trimmed(table) + "SEG");
    const std::string from = cp::upper(trimmed(oldColumns)), to = cp::upper(trimmed(newColumns));
    model::OpenTables open(kSegedOwner);
    const std::string folder = model::dataFolder(code);
    WorkArea* heads = open.open("tablafej", folder, "CSTABLAFEJ");
    if (!heads || !model::seekIn(*heads, "tablafej", aux)) return trimmed(table);
    const Value types = heads->getField(heads->fieldPos("TIPUS")), lengths = heads->getField(heads->fieldPos("HOSSZ")),
                decimals = heads->getField(heads->fieldPos("TIZEDES"));
    TABLATOROL(aux, false);
    WorkArea* rows = open.open("tabla", folder, "CSTABLA");
    WorkArea* cells = open.open("cellak", folder, "CSCELLAK");
    if (!rows || !cells) return trimmed(aux);
    const std::vector<std::pair<int, Value>> rowChanges = {{rows->fieldPos("TABLA"), Value(aux)},
                                                          {rows->fieldPos("TIPUS"), types},
                                                          {rows->fieldPos("HOSSZ"), lengths},
                                                          {rows->fieldPos("TIZEDES"), decimals}};
    for (const std::vector<Value>& r : model::recordsOfTable(*rows, "egyediaz", code)) model::appendRecordCopy(*rows, r, rowChanges);
    const int fCode = cells->fieldPos("TABLA"), fColumn = cells->fieldPos("CELLA");
    for (const std::vector<Value>& c : model::recordsOfTable(*cells, "tabla", code)) {
        const std::string letter = cp::upper(trimmed(c[static_cast<size_t>(fColumn)].asText()));
        // A cell of an old column goes to the new column at the same position, or is left out;
        // a cell of a new column that is no old one gives way to what moves there. An old column
        // that is also a new one ("BC" to "CD") moves too, so that no value is lost in the shift.
        const size_t at = letter.empty() ? std::string::npos : from.find(letter[0]);
        if (letter.empty() || (at == std::string::npos && to.find(letter[0]) != std::string::npos)) continue;
        if (at != std::string::npos && at >= to.size()) continue;
        const std::string target = at == std::string::npos ? letter : std::string(1, to[at]);
        model::appendRecordCopy(*cells, c, {{fCode, Value(aux)}, {fColumn, Value(target)}});
    }
    HASHTABLATOROL(aux);
    return trimmed(aux);
}

VEMO_FUNCTIONS({
    {"CADAT", fnCadat, 3, 4, "rows area, cells area, column, language"},
    {"CSUSZTAT", fnCsusztat, 3, 3, "table, old columns, new columns"},
});

}  // namespace vemo
