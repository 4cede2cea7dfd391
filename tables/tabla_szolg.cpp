// TN, TABLAFEJPARAM, PARAMETER_DBF and HASHTABLATOROL over the period's report tables.
#include "tables/tabla_szolg.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/functions.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {

using model::OpenTables;
using model::seekIn;

namespace {

std::vector<int> widthsOf(const std::string& meret) {
    std::vector<int> out;
    for (size_t i = 0; i + 3 <= meret.size() && out.size() < 15; i += 3) {
        const int w = std::atoi(meret.substr(i, 3).c_str());
        if (w == 0) break;
        out.push_back(w);
    }
    return out;
}

Value param(const std::string& what, const std::string& meret, const std::string& tipus, const std::string& dnem,
            const Value& megyseg) {
    if (what == "tipus") return Value(tipus);
    if (what == "dnem") return Value(dnem);
    if (what == "megyseg") return megyseg;
    Array widths;
    for (int w : widthsOf(meret)) widths.push_back(Value(w));
    return Value::array(std::move(widths));
}

// The element or character of a parameter at a column letter (A = 1).
Value atColumn(const Value& v, const std::string& column) {
    if (column.empty()) return v;
    const char c = static_cast<char>(cp::upperByte(static_cast<uint8_t>(column[0])));
    const size_t i = c >= 'A' && c <= 'Z' ? static_cast<size_t>(c - 'A') : 0;
    if (v.isArray()) return i < v.arr().size() ? v.arr()[i] : Value();
    const std::string text(v.asText(""));
    return Value(i < text.size() ? text.substr(i, 1) : std::string());
}

Value fnTn(Args& a) { return Value(TN(std::string(a[0].asText("")))); }
Value fnTablafejparam(Args& a) { return TABLAFEJPARAM(std::string(a[0].asText("meret"))); }
Value fnParameterDbf(Args& a) {
    return PARAMETER_DBF(std::string(a[0].asText("")), std::string(a[1].asText("")), std::string(a[2].asText("")),
                         std::string(a[3].asText("")));
}
Value fnHashtablatorol(Args& a) {
    HASHTABLATOROL(std::string(a[0].asText("")), std::string(a[1].asText("")));
    return {};
}

}  // namespace

std::string TN(const std::string& table) {
    table::AreaSelection keep(table::areas().selected());
    OpenTables open("TN");
    table::WorkArea* a = open.open("tablafej", periodFolder(), "TNFEJ");
    if (!a) return {};
    if (table.empty()) {
        // The current row of the caller's `tablafej`: its name, the caller's position untouched.
        const int n = table::areas().aliasArea("TABLAFEJ");
        table::WorkArea* current = n ? table::areas().area(n) : nullptr;
        return current && !current->eof() ? fieldText(*current, "TABLANEV") : std::string();
    }
    return seekIn(*a, "tablafej", tableKey(table)) ? fieldText(*a, "TABLANEV") : std::string();
}

Value TABLAFEJPARAM(const std::string& what) {
    const int n = table::areas().aliasArea("TABLAFEJ");
    table::WorkArea* a = n ? table::areas().area(n) : nullptr;
    if (!a || a->eof()) return param(what, {}, {}, {}, Value(0));
    return param(cp::lower(what), fieldText(*a, "MERET"), fieldText(*a, "TIPUS"), fieldText(*a, "DNEM"),
                 a->getField(a->fieldPos("MEGYSEG")));
}

Value PARAMETER_DBF(const std::string& tableCode, const std::string& row, const std::string& column, const std::string& rawWhat) {
    const std::string what = cp::lower(rawWhat);
    const std::string code = tableKey(tableCode);
    if (what == "ctipus") {
        std::string types;
        if (Hash* rows = trimmed(tableCode).empty() ? nullptr : tableHash(SOROK(), code)) {
            const Value& r = rows->get(Value(rowKey(row)));
            if (r.isArray() && r.arr().size() > sor::Tipus) types = std::string(r.arr()[sor::Tipus].asText(""));
        }
        if (types.empty()) {
            OpenTables open("PARAMETER_DBF");
            if (table::WorkArea* t = open.open("tabla", periodFolder(), "PTABLA")) {
                const bool byRow = trimmed(tableCode).empty() && !row.empty() && (row[0] == 'K' || row[0] == 'k');
                std::string key = byRow ? row : code + row;
                if (seekIn(*t, byRow ? "soraz" : "egyediaz", key)) types = fieldText(*t, "TIPUS");
            }
        }
        return atColumn(Value(types), column);
    }
    if (tableHash(TFEJ(), code)) {
        if (what == "meret") return atColumn(tfejItem(code, "meret"), column);
        return atColumn(tfejItem(code, what), column);
    }
    OpenTables open("PARAMETER_DBF");
    table::WorkArea* h = open.open("tablafej", periodFolder(), "PTABLAFEJ");
    if (!h || !seekIn(*h, "tablafej", code)) return atColumn(param(what, {}, {}, {}, Value(0)), column);
    return atColumn(param(what, fieldText(*h, "MERET"), fieldText(*h, "TIPUS"), fieldText(*h, "DNEM"),
                          h->getField(h->fieldPos("MEGYSEG"))),
                    column);
}

VEMO_FUNCTIONS({
    {"TN", fnTn, 0, 1, "table"},
    {"TABLAFEJPARAM", fnTablafejparam, 0, 1, "what"},
    {"PARAMETER_DBF", fnParameterDbf, 4, 4, "table, row, column, what"},
    {"HASHTABLATOROL", fnHashtablatorol, 1, 2, "which, keep"},
});

}  // namespace vemo
