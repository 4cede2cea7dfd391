// ADOALAP and ADOALAP_KIVA: the document tables that list the items changing a tax base,
// built from the marked rows of the tax sheets in the working copies in PATH0/fejleszt.
//
// Our rule for the marks: a tax-sheet row whose `DOKTART` is 4 reduces the tax base, 5
// increases it, 6 may do either (it then gives a reducing row " (csökkentő)" and an
// increasing row " (növelő)"). Each family of sheets has a pair of document tables, the
// reducing one first:
//   ADOALAP       "TZ" -> D50 / D51, "KJ" -> D260 / D261 (corporate tax)
//   ADOALAP_KIVA  "TK" -> D60 / D61, "TV" -> D62 / D63   (small business tax)
// A new row takes the sheet row's text (column B, else A) into column A and gets one
// this-year take-over rule into column B from the sheet row's amount column (the last of
// its data columns whose cell type is a number). The reducing table also gets the row 700
// for the loss carried forward and used (entered by hand), and both end with a separator
// row 999998 and the total row 999999 "Összesen:". A run replaces the rows, cells and rules
// an earlier run wrote, so running it again gives the same tables; the tables' heads and
// column captions are written only when the working copies have none.
#include <algorithm>
#include <map>
#include <set>

#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "tables/report_model.h"
#include "tools/maintenance_run.h"
#include "tools/template_rows.h"

namespace vemo::tools {
namespace {

constexpr int kReduces = 4, kIncreases = 5, kEither = 6;

struct TaxBaseFamily {
    const char* sheet;
    const char* reducing;
    const char* increasing;
    const char* reducingTitle;
    const char* increasingTitle;
};

const std::vector<TaxBaseFamily>& corporateFamilies() {
    static const std::vector<TaxBaseFamily> families = {
        {"TZ", "D50", "D51", "Az adóalapot csökkentő tételek", "Az adóalapot növelő tételek"},
        {"KJ", "D260", "D261", "Az adóalapot csökkentő tételek (kalkuláció)", "Az adóalapot növelő tételek (kalkuláció)"},
    };
    return families;
}

const std::vector<TaxBaseFamily>& smallBusinessFamilies() {
    static const std::vector<TaxBaseFamily> families = {
        {"TK", "D60", "D61", "A kisvállalati adó alapját csökkentő tételek", "A kisvállalati adó alapját növelő tételek"},
        {"TV", "D62", "D63", "A kisvállalati adó alapját csökkentő tételek", "A kisvállalati adó alapját növelő tételek"},
    };
    return families;
}

// A marked row of a tax sheet.
struct MarkedRow {
    int order = 0;
    std::string id;
    int mark = 0;
    std::string text;
    char amountColumn = 0;
};

// A row of a tax-base table to write, with its take-over source when it has one.
struct TaxBaseRow {
    std::string id;
    std::string text;
    std::string columns;
    std::string computed;
    std::string sourceRow;
    char sourceColumn = 0;
};

struct TaxBaseTables {
    table::WorkArea* heads;
    table::WorkArea* captions;
    table::WorkArea* rows;
    table::WorkArea* cells;
    table::WorkArea* rules;
};

bool numericCellType(char type) { return type == 'N' || type == 'U' || type == 'M' || type == 'F'; }

// The cell types of a sheet's columns, from its head.
std::string sheetTypes(table::WorkArea& heads, const std::string& sheet) {
    for (heads.goTop(); !heads.eof(); heads.skip(1))
        if (!heads.deleted() && keyText(fieldText(heads, "TABLA")) == sheet) return keyText(fieldText(heads, "TIPUS"));
    return {};
}

std::vector<MarkedRow> markedRows(const TaxBaseTables& t, const std::string& sheet) {
    const std::string types = sheetTypes(*t.heads, sheet);
    std::map<std::string, MarkedRow> marked;
    for (t.rows->goTop(); !t.rows->eof(); t.rows->skip(1)) {
        if (t.rows->deleted() || keyText(fieldText(*t.rows, "TABLA")) != sheet) continue;
        const int mark = workFieldNumber(*t.rows, "DOKTART");
        if (mark < kReduces || mark > kEither) continue;
        MarkedRow r;
        r.order = workFieldNumber(*t.rows, "SORREND");
        r.id = keyText(fieldText(*t.rows, "SORAZ"));
        r.mark = mark;
        const std::string columns = keyText(fieldText(*t.rows, "OSZLOP"));
        for (char c : columns) {
            const size_t at = static_cast<size_t>(c - 'A');
            if (c >= 'A' && c <= 'O' && at < types.size() && numericCellType(types[at])) r.amountColumn = c;
        }
        marked[r.id] = r;
    }
    // The texts of the rows: column B, or column A where B is empty.
    std::map<std::string, std::map<char, std::string>> texts;
    for (t.cells->goTop(); !t.cells->eof(); t.cells->skip(1)) {
        if (t.cells->deleted() || keyText(fieldText(*t.cells, "TABLA")) != sheet) continue;
        const std::string id = keyText(fieldText(*t.cells, "SORAZ")), column = keyText(fieldText(*t.cells, "CELLA"));
        if (marked.count(id) && column.size() == 1) texts[id][column[0]] = trimmed(fieldText(*t.cells, "SZM"));
    }
    std::vector<MarkedRow> out;
    for (auto& [id, r] : marked) {
        const auto& byColumn = texts[id];
        for (char c : {'B', 'A'})
            if (const auto it = byColumn.find(c); r.text.empty() && it != byColumn.end()) r.text = it->second;
        out.push_back(r);
    }
    std::sort(out.begin(), out.end(), [](const MarkedRow& a, const MarkedRow& b) { return a.order < b.order; });
    return out;
}

// Deletes what an earlier run wrote into the tables: their rows, cells and take-over rules.
void clearTaxBaseTables(const TaxBaseTables& t, const std::set<std::string>& codes) {
    const auto clear = [&](table::WorkArea& a, const char* field) {
        for (a.goTop(); !a.eof(); a.skip(1))
            if (!a.deleted() && codes.count(keyText(fieldText(a, field)))) a.deleteRecord();
    };
    clear(*t.rows, "TABLA");
    clear(*t.cells, "TABLA");
    clear(*t.rules, "FOGADT");
}

bool hasHead(table::WorkArea& heads, const std::string& code) {
    for (heads.goTop(); !heads.eof(); heads.skip(1))
        if (!heads.deleted() && keyText(fieldText(heads, "TABLA")) == code) return true;
    return false;
}

// A text column A and an amount column B summed into the total row.
void writeHead(const TaxBaseTables& t, const std::string& code, const char* title) {
    if (hasHead(*t.heads, code)) return;
    table::WorkArea& h = *t.heads;
    h.append();
    putWorkField(h, "TABLA", Value(code));
    putWorkField(h, "TABLANEV", Value(term::cp852(title)));
    putWorkField(h, "TIPUS", Value("CN"));
    putWorkField(h, "HOSSZ", Value("100015"));
    putWorkField(h, "TIZEDES", Value("00"));
    putWorkField(h, "MERET", Value("060014"));
    putWorkField(h, "ROGZIT", Value(true));
    putWorkField(h, "MEGYSEG", Value(1));
    putWorkField(h, "DNEM", Value("HUF"));
    putWorkField(h, "OSSZESEN", Value(" I"));
    putWorkField(h, "IGAZITAS", Value("L"));
    putWorkField(h, "KERET", Value(true));
    putWorkField(h, "NEVNYOMT", Value(true));
    for (const auto& [id, text] : std::vector<std::pair<const char*, std::string>>{
             {"XX", title}, {"1A", "Megnevezés"}, {"1B", "Összeg"}}) {
        t.captions->append();
        putWorkField(*t.captions, "TABLA", Value(code));
        putWorkField(*t.captions, "FEJCELLA", Value(id));
        putWorkField(*t.captions, "NEVM", Value(term::cp852(text)));
    }
}

void writeRows(const TaxBaseTables& t, const std::string& code, const std::string& sheet, const std::vector<TaxBaseRow>& rows) {
    int order = 0;
    for (const TaxBaseRow& r : rows) {
        order += 10;
        t.rows->append();
        putWorkField(*t.rows, "TABLA", Value(code));
        putWorkField(*t.rows, "SORAZ", Value(r.id));
        putWorkField(*t.rows, "SORREND", Value(order));
        putWorkField(*t.rows, "OSZLOP", Value(r.columns));
        putWorkField(*t.rows, "SZAMOLT", Value(r.computed));
        if (!r.text.empty()) {
            t.cells->append();
            putWorkField(*t.cells, "TABLA", Value(code));
            putWorkField(*t.cells, "SORAZ", Value(r.id));
            putWorkField(*t.cells, "CELLA", Value("A"));
            putWorkField(*t.cells, "SZM", Value(r.text));
        }
        if (r.sourceColumn == 0) continue;
        const std::string column(1, r.sourceColumn);
        t.rules->append();
        putWorkField(*t.rules, "TIPUS", Value("T"));
        putWorkField(*t.rules, "ATADT", Value(sheet));
        putWorkField(*t.rules, "ATADS", Value(r.sourceRow));
        putWorkField(*t.rules, "ATADO", Value(column));
        putWorkField(*t.rules, "FOGADT", Value(code));
        putWorkField(*t.rules, "FOGADS", Value(r.id));
        putWorkField(*t.rules, "FOGADO", Value("B"));
        putWorkField(*t.rules, "KIF", Value("kk('" + sheet + "','" + r.sourceRow + "','" + column + "')"));
    }
}

// The rows of one table of the pair: the marked rows going that way, numbered from 1.
std::vector<TaxBaseRow> itemRows(const std::vector<MarkedRow>& marked, int way, const char* eitherSuffix) {
    std::vector<TaxBaseRow> out;
    for (const MarkedRow& m : marked) {
        if (m.mark != way && m.mark != kEither) continue;
        TaxBaseRow r;
        r.id = std::to_string(out.size() + 1);
        r.text = m.text + (m.mark == kEither ? term::cp852(eitherSuffix) : std::string());
        r.columns = "AB";
        r.sourceRow = m.id;
        r.sourceColumn = m.amountColumn;
        out.push_back(r);
    }
    return out;
}

void closeWithTotals(std::vector<TaxBaseRow>& rows) {
    rows.push_back({"999998", {}, {}, {}, {}, 0});
    rows.push_back({"999999", term::cp852("Összesen:"), "AB", "B", {}, 0});
}

void buildTaxBaseTables(ToolRun& run, const std::vector<TaxBaseFamily>& families) {
    const std::string folder = maintenanceFolder("fejleszt");
    TaxBaseTables t{};
    t.heads = run.open(folder, "tablafej", true, "ADOALFEJ");
    t.captions = t.heads ? run.open(folder, "tabfej", true, "ADOALTABFEJ") : nullptr;
    t.rows = t.captions ? run.open(folder, "tabla", true, "ADOALTABLA") : nullptr;
    t.cells = t.rows ? run.open(folder, "cellak", true, "ADOALCELLAK") : nullptr;
    t.rules = t.cells ? run.open(folder, "atadas", true, "ADOALATADAS") : nullptr;
    if (!t.rules) return;
    std::set<std::string> codes;
    for (const TaxBaseFamily& f : families) codes.insert({f.reducing, f.increasing});
    clearTaxBaseTables(t, codes);
    int written = 0;
    for (const TaxBaseFamily& f : families) {
        const std::vector<MarkedRow> marked = markedRows(t, f.sheet);
        if (marked.empty()) {
            run.say(std::string(f.sheet) + term::cp852(": nincs adóalapot módosító jelölésű sor"));
            continue;
        }
        for (const MarkedRow& m : marked)
            if (m.amountColumn == 0) run.say(std::string(f.sheet) + " " + m.id + term::cp852(": nincs összegoszlopa, átadási szabály nélkül"));
        std::vector<TaxBaseRow> reducing = itemRows(marked, kReduces, " (csökkentő)");
        reducing.push_back({"700", term::cp852("Korábbi elhatárolt veszteségből (negatív adóalapból) érvényesített összeg"), "AB", {}, {}, 0});
        closeWithTotals(reducing);
        std::vector<TaxBaseRow> increasing = itemRows(marked, kIncreases, " (növelő)");
        closeWithTotals(increasing);
        writeHead(t, f.reducing, f.reducingTitle);
        writeHead(t, f.increasing, f.increasingTitle);
        writeRows(t, f.reducing, f.sheet, reducing);
        writeRows(t, f.increasing, f.sheet, increasing);
        written += static_cast<int>(reducing.size() + increasing.size());
        run.say(std::string(f.sheet) + " -> " + f.reducing + ", " + f.increasing + ": " + std::to_string(marked.size()) +
                term::cp852(" jelölt sor"));
    }
    run.finish(term::cp852("Kész: ") + std::to_string(written) + term::cp852(" sor"));
}

void ADOALAP(ToolRun& run, const std::vector<std::string>&) { buildTaxBaseTables(run, corporateFamilies()); }
void ADOALAP_KIVA(ToolRun& run, const std::vector<std::string>&) { buildTaxBaseTables(run, smallBusinessFamilies()); }

VEMO_TOOLS({{"ADOALAP", 0, 0, "", ADOALAP}, {"ADOALAP_KIVA", 0, 0, "", ADOALAP_KIVA}});

}  // namespace
}  // namespace vemo::tools
