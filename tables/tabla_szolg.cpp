// TN, TABLAMASOL, TABLATOROL, TABLAFEJPARAM and PARAMETER_DBF over the period's report tables.
#include "tables/tabla_szolg.h"

#include <algorithm>
#include <vector>

#include "platform/runtime/functions.h"
#include "platform/table/areas.h"
#include "platform/term/screen.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/publikus.h"
#include "shell/records.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "ui/dobozok.h"

namespace vemo {

using model::OpenTables;
using model::seekIn;

namespace {

constexpr const char* kTablamasolOwner = "TABLAMASOL";
constexpr const char* kLetters = "ABCDEFGHIJKLMNO";

// Copies every record from the seek of key on that the test accepts: each copy is appended
// and given the new code, then the walk goes on from the original.
int copyRows(table::WorkArea& a, const char* order, const std::string& key, const std::string& to,
             const std::function<bool(table::WorkArea&)>& take = {}) {
    table::AreaSelection here(a.number());
    a.setOrder(a.findOrder(order));
    const int tabla = a.fieldPos("TABLA");
    // The records are listed first: the copies land under the same key in the order and
    // must not be met again.
    std::vector<uint32_t> records;
    for (a.seek(Value(key), false, false); !a.eof() && std::string(a.getField(tabla).asText()).starts_with(key); a.skip(1))
        if (!take || take(a)) records.push_back(a.recno());
    for (uint32_t r : records) {
        a.goTo(r);
        REK_DUPLIKAL();
        REC_LOCK();
        a.putField(tabla, Value(to));
        a.unlockRecord(a.recno());
        TURELMET();
    }
    return static_cast<int>(records.size());
}

// Deletes every record of the table's key, seeking again until none is left.
void deleteRows(table::WorkArea& a, const char* order, const std::string& key) {
    table::AreaSelection here(a.number());
    a.setOrder(a.findOrder(order));
    while (a.seek(Value(key), false, false)) RECTORL(std::string(a.alias()));
}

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
Value fnTablamasol(Args& a) {
    TABLAMASOL(std::string(a[0].asText("")), std::string(a[1].asText("")), std::string(a[2].asText("")), a[3].asLogical(true));
    return {};
}
Value fnTablatorol(Args& a) {
    TABLATOROL(std::string(a[0].asText("")), a[1].asLogical(true));
    return {};
}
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

void TABLAMASOL(const std::string& fromCode, const std::string& toCode, const std::string& givenColumns, bool all) {
    const std::string from = tableKey(fromCode), to = tableKey(toCode);
    std::string columns = givenColumns;
    if (columns.empty()) {
        const int n = table::areas().aliasArea("TABLAFEJ");
        table::WorkArea* current = n ? table::areas().area(n) : nullptr;
        const std::string types = current && !current->eof() ? fieldText(*current, "TIPUS") : std::string();
        columns = std::string(kLetters).substr(0, std::min<size_t>(types.size(), 15));
    }
    term::Screen& s = term::screen();
    const std::string under = s.save(0, 0, s.maxRow(), s.maxCol());
    {
        OpenTables open(kTablamasolOwner);
        const std::string folder = periodFolder();
        table::WorkArea* heads = open.open("tablafej", folder, "MFEJ");
        table::WorkArea* titles = open.open("tabfej", folder, "MTABFEJ");
        if (heads && seekIn(*heads, "tablafej", from)) copyRows(*heads, "tablafej", from, to);
        if (titles) copyRows(*titles, "tabfej", from, to);
        if (all) {
            if (table::WorkArea* codes = open.open("kodtab", folder, "MKODTAB")) copyRows(*codes, "kodtab", from, to);
            if (table::WorkArea* rows = open.open("tabla", folder, "MTABLA")) copyRows(*rows, "egyediaz", from, to);
            if (table::WorkArea* cells = open.open("cellak", folder, "MCELLAK")) {
                const int cella = cells->fieldPos("CELLA");
                copyRows(*cells, "tabla", from, to, [&](table::WorkArea& c) {
                    const std::string letter(c.getField(cella).asText(""));
                    return !letter.empty() && columns.find(static_cast<char>(cp::upperByte(static_cast<uint8_t>(letter[0])))) !=
                                                  std::string::npos;
                });
            }
        }
    }
    s.restore(0, 0, s.maxRow(), s.maxCol(), under);
}

void TABLATOROL(const std::string& tableCode, bool heads) {
    const std::string code = tableKey(tableCode);
    HASHTABLATOROL(code);
    std::vector<std::string> codes{code};
    {
        OpenTables open("TABLATOROL");
        if (table::WorkArea* subs = open.open("kistabla", standardFolder(), "TKISTABLA")) {
            subs->setOrder(subs->findOrder("fotabla"));
            for (subs->seek(Value(code), false, false); !subs->eof() && tableKey(fieldText(*subs, "FOTABLA")) == code; subs->skip(1))
                if (const std::string sub = tableKey(fieldText(*subs, "KISTABLA"));
                    !trimmed(sub).empty() && std::find(codes.begin(), codes.end(), sub) == codes.end())
                    codes.push_back(sub);
        }
    }
    OpenTables open("TABLATOROL");
    const std::string folder = periodFolder();
    struct Target {
        const char* table;
        const char* order;
        bool head;
    };
    for (const Target& t : {Target{"tablafej", "tablafej", true}, {"tabfej", "tabfej", true}, {"kodtab", "kodtab", false},
                            {"tabla", "egyediaz", false}, {"cellak", "tabla", false}}) {
        if (t.head && !heads) continue;
        table::WorkArea* a = open.open(t.table, folder, std::string("T") + t.table);
        if (!a) continue;
        for (const std::string& c : codes) deleteRows(*a, t.order, c);
    }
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
    {"TABLAMASOL", fnTablamasol, 2, 4, "from, to, columns, all"},
    {"TABLATOROL", fnTablatorol, 1, 2, "table, heads"},
    {"TABLAFEJPARAM", fnTablafejparam, 0, 1, "what"},
    {"PARAMETER_DBF", fnParameterDbf, 4, 4, "table, row, column, what"},
    {"HASHTABLATOROL", fnHashtablatorol, 1, 2, "which, keep"},
});

}  // namespace vemo
