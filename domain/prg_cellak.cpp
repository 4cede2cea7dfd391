// Cell reading for the program-coded checks and formulas.
#include "domain/prg_cellak.h"

#include <algorithm>

#include "domain/company_values.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"

namespace vemo {
namespace {

constexpr const char* kPrgCellakOwner = "PRGCELLAK";

}  // namespace

Value cellS(const std::string& table, const std::string& row, const std::string& column) {
    return callRegistered("S", {Value(table), Value(row), Value(column)});
}

Value cellCella(const std::string& table, const std::string& row, const std::string& column, const std::string& currency,
                bool noFillCheck) {
    return callRegistered("CELLA", {Value(table), Value(row), Value(column), currency.empty() ? Value() : Value(currency), Value(),
                                    Value(noFillCheck)});
}

double amountOf(const Value& v) { return v.isNumber() ? v.num() : 0.0; }

std::string textOf(const Value& v) { return v.isText() ? cp::upper(trimmed(v.text())) : std::string(); }

// Set before every rule a check run evaluates: through the symbol, found once.
void setKimarad(bool on) {
    static MemvarSymbol& kimarad = memvars().symbol("_KIMARAD");
    if (Value* v = kimarad.current()) *v = Value(on);
}

std::vector<TableRow> tableRows(const std::string& table) {
    std::vector<TableRow> rows;
    table::AreaSelection keep(table::areas().selected());
    const std::string code = cp::upper(trimmed(table));
    // A row without its own type string has the header's.
    DBOPEN(kPrgCellakOwner, "tablafej", periodFolder());
    table::WorkArea& h = *table::areas().current();
    h.setOrder(h.findOrder("tablafej"));
    const std::string headerTypes = h.seek(Value(tableKey(code)), false, false) ? cp::upper(fieldText(h, "TIPUS")) : std::string();
    DBCLOSE(kPrgCellakOwner, "tablafej");
    DBOPEN(kPrgCellakOwner, "tabla", periodFolder());
    table::WorkArea& a = *table::areas().current();
    a.setOrder(a.findOrder("sorrend"));
    a.seek(Value(tableKey(code)), true, false);
    for (; !a.eof() && cp::upper(fieldText(a, "TABLA")) == code; a.skip(1)) {
        TableRow r;
        r.id = fieldText(a, "SORAZ");
        r.order = a.getField(a.fieldPos("SORREND")).asNumber();
        r.types = cp::upper(fieldText(a, "TIPUS"));
        if (r.types.empty()) r.types = headerTypes;
        r.columns = cp::upper(fieldText(a, "OSZLOP"));
        r.computed = cp::upper(fieldText(a, "SZAMOLT"));
        r.userRow = a.getField(a.fieldPos("SAJAT")).asLogical();
        rows.push_back(std::move(r));
    }
    DBCLOSE(kPrgCellakOwner, "tabla");
    return rows;
}

std::vector<TableRow> rowRange(const std::vector<TableRow>& rows, const std::string& from, const std::string& to) {
    auto first = std::find_if(rows.begin(), rows.end(), [&](const TableRow& r) { return r.id == from; });
    auto last = std::find_if(rows.begin(), rows.end(), [&](const TableRow& r) { return r.id == to; });
    if (first == rows.end() || last == rows.end() || last < first) return {};
    return {first, last + 1};
}

std::string currentReturnTable() {
    const int n = table::areas().aliasArea("bevallas");
    if (!n) return {};
    return cp::upper(fieldText(*table::areas().area(n), "TABLA"));
}

}  // namespace vemo
