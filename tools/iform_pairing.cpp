// The iFORM field maps paired with the statement cells through a test filling of the open
// company: IFORMSZAMOZ numbers the value cells of two tables 1, 2, 3 ...; the map rows of the
// form (filled with the same test company in the form program) carry those numbers as their
// values, so that ZIFORM_PAROSIT, XIFORM_PAROSIT and IFORM_PAROSIT can tell each map row its
// cell: the row id, the symbolic column code and the table.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "tables/report_model.h"
#include "tools/maintenance_run.h"
#include "tools/template_rows.h"

namespace vemo::tools {
namespace {

// A company is open for the tools that work on its cells.
bool iformCompanyOpen(ToolRun& run) {
    if (!periodFolder().empty()) return true;
    run.fail(term::cp852("Ehhez az eszközhöz egy (tesztkitöltésre szánt) cégnek nyitva kell lennie."));
    return false;
}

struct IformRow {
    std::string table, id, columns, computed, types;
    int order;
};

// The rows of the tables in the open company's `tabla`, in each table's order.
std::vector<IformRow> iformCompanyRows(ToolRun& run, const std::vector<std::string>& tables) {
    std::vector<IformRow> rows;
    table::WorkArea* a = run.open(periodFolder(), "tabla", false, "IFORMTABLA");
    if (!a) return rows;
    for (a->goTop(); !a->eof(); a->skip(1)) {
        const std::string table = keyText(fieldText(*a, "TABLA"));
        if (a->deleted() || std::find(tables.begin(), tables.end(), table) == tables.end()) continue;
        rows.push_back({table, fieldText(*a, "SORAZ"), keyText(fieldText(*a, "OSZLOP")), keyText(fieldText(*a, "SZAMOLT")),
                        keyText(fieldText(*a, "TIPUS")), a->getField(a->fieldPos("SORREND")).asInt()});
    }
    run.close("IFORMTABLA");
    std::stable_sort(rows.begin(), rows.end(), [&](const IformRow& x, const IformRow& y) {
        const auto rank = [&](const std::string& t) { return std::find(tables.begin(), tables.end(), t) - tables.begin(); };
        return rank(x.table) != rank(y.table) ? rank(x.table) < rank(y.table) : x.order < y.order;
    });
    return rows;
}

// A value cell: among the row's columns, a number by the row's types, not computed.
bool iformValueCell(const IformRow& r, char letter) {
    const size_t at = static_cast<size_t>(letter - 'A');
    return r.computed.find(letter) == std::string::npos && at < r.types.size() && r.types[at] == 'N';
}

// IFORMSZAMOZ PAIR: the two table codes given together ("MEEI": "ME" and "EI").
void IFORMSZAMOZ(ToolRun& run, const std::vector<std::string>& args) {
    const std::string pair = cp::upper(args[0]);
    if (pair.size() != 4 || !std::all_of(pair.begin(), pair.end(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); })) {
        run.fail(term::cp852("Két kétbetűs táblakód adható meg egyben (például MEEI)."));
        return;
    }
    if (!iformCompanyOpen(run)) return;
    int next = 0;
    for (const IformRow& r : iformCompanyRows(run, {pair.substr(0, 2), pair.substr(2)}))
        for (char letter : r.columns)
            if (iformValueCell(r, letter)) ADATBEIR(r.table, r.id, letter, Value(++next), 'N');
    if (!run.failed()) run.finish(term::cp852("Kész: ") + std::to_string(next) + term::cp852(" cella"));
}

// The symbolic column code of a statement cell: the previous year, its corrections and the
// current year (C, D, E); the many-column P&L "E1" has them for each of its three groups.
std::string iformColumnCode(const std::string& table, char letter) {
    static const char* const kThree[] = {"EO", "KO", "TO"};
    static const char* const kNine[] = {"AEO", "AKO", "ATO", "VEO", "VKO", "VTO", "OEO", "OKO", "OTO"};
    const int at = letter - 'C';
    if (table == "E1") return at >= 0 && at < 9 ? kNine[at] : std::string();
    return at >= 0 && at < 3 ? kThree[at] : std::string();
}

// The column code by the ending of the form field's key.
std::string iformKeyColumn(const std::string& key) {
    const std::string k = cp::upper(key);
    if (k.ends_with("ELHE")) return "KO";
    if (k.ends_with("EL")) return "EO";
    if (k.ends_with("T")) return "TO";
    return {};
}

struct IformPairing {
    const char* map;          // the map under munka
    const char* tables[2];    // balance sheet and P&L
    bool byKeyEnding;         // column code from the key, computed cells marked
};

struct IformCell {
    std::string table, row;
    char letter;
    bool computed;
};

void pairIformMap(ToolRun& run, const IformPairing& p) {
    if (!iformCompanyOpen(run)) return;
    const std::vector<std::string> tables = {p.tables[0], p.tables[1]};
    std::map<std::string, const IformRow*> rowOf;
    const std::vector<IformRow> rows = iformCompanyRows(run, tables);
    for (const IformRow& r : rows) rowOf[r.table + "|" + keyText(r.id)] = &r;
    // The test number of every cell of the two tables.
    std::map<long long, IformCell> byNumber;
    table::WorkArea* cells = run.failed() ? nullptr : run.open(periodFolder(), "cellak", false, "IFORMCELLAK");
    if (!cells) return;
    for (cells->goTop(); !cells->eof(); cells->skip(1)) {
        const std::string table = keyText(fieldText(*cells, "TABLA")), letter = keyText(fieldText(*cells, "CELLA"));
        if (cells->deleted() || letter.size() != 1 || std::find(tables.begin(), tables.end(), table) == tables.end()) continue;
        const double n = cells->getField(cells->fieldPos("ERTEK")).asNumber();
        const std::string row = fieldText(*cells, "SORAZ");
        const auto r = rowOf.find(table + "|" + keyText(row));
        const bool computed = r != rowOf.end() && r->second->computed.find(letter[0]) != std::string::npos;
        if (n != 0) byNumber.emplace(static_cast<long long>(n), IformCell{table, row, letter[0], computed});
    }
    run.close("IFORMCELLAK");
    table::WorkArea* map = run.open(maintenanceFolder("munka"), p.map, true, "IFORMMAP");
    if (!map) return;
    const int spec = map->fieldPos("SPEC");
    const bool markFits = spec >= 0 && map->field(spec).length >= 2;
    std::map<long long, std::string> taken;  // number -> the key that took it
    int paired = 0;
    for (map->goTop(); !map->eof(); map->skip(1)) {
        const std::string chapter = cp::lower(fieldText(*map, "CHAPTER"));
        if (map->deleted() || chapter < "chapter2" || chapter > "chapter4" || chapter.size() != 8) continue;
        const std::string key = fieldText(*map, "KEY"), value = fieldText(*map, "VALUE");
        char* end = nullptr;
        const long long n = value.empty() ? 0 : std::strtoll(value.c_str(), &end, 10);
        const auto cell = n && end && *end == 0 ? byNumber.find(n) : byNumber.end();
        if (cell == byNumber.end()) {
            run.say(term::cp852("nincs ilyen érték ") + value + " (" + key + ")");
            continue;
        }
        if (const auto [at, fresh] = taken.emplace(n, key); !fresh) {
            run.say("dupla " + value + " (" + key + ", " + at->second + ")");
            continue;
        }
        const IformCell& c = cell->second;
        const std::string code = p.byKeyEnding ? iformKeyColumn(key) : iformColumnCode(c.table, c.letter);
        map->putField(map->fieldPos("SORAZ"), Value(c.row));
        map->putField(map->fieldPos("OSZLOP"), Value(code));
        if (const int pos = map->fieldPos("VEGREHAJT"); pos >= 0) map->putField(pos, Value(c.table));
        if (p.byKeyEnding && c.computed) {
            if (markFits) map->putField(spec, Value("sz"));
            else run.say(term::cp852("számított cella (sz): ") + key);
        }
        ++paired;
    }
    run.finish(term::cp852("Kész: ") + std::to_string(paired) + term::cp852(" párosítva"));
}

void ZIFORM_PAROSIT(ToolRun& run, const std::vector<std::string>&) { pairIformMap(run, {"i1143", {"MA", "E1"}, false}); }
void XIFORM_PAROSIT(ToolRun& run, const std::vector<std::string>&) { pairIformMap(run, {"i1142", {"MP", "EF"}, false}); }
void IFORM_PAROSIT(ToolRun& run, const std::vector<std::string>&) { pairIformMap(run, {"i1143", {"MA", "E1"}, true}); }

VEMO_TOOLS({{"IFORMSZAMOZ", 1, 1, "PAIR", IFORMSZAMOZ},
            {"ZIFORM_PAROSIT", 0, 0, "", ZIFORM_PAROSIT},
            {"XIFORM_PAROSIT", 0, 0, "", XIFORM_PAROSIT},
            {"IFORM_PAROSIT", 0, 0, "", IFORM_PAROSIT}});

}  // namespace
}  // namespace vemo::tools
