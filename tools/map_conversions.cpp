// Conversions between the working template tables in PATH0/fejleszt and the maintainers' own
// tables beside them: CCC (the P&L's rows into a form's field map), TABLAKESZIT and
// TABLAVISSZA (the row texts out to `tab_tib` for editing and back into the cells) and
// TABLA_OBR (the statement rows with their e-report fields side by side in `tab_obr`).
#include <algorithm>
#include <map>

#include "platform/sys/paths.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "tools/maintenance_run.h"
#include "tools/table_text.h"
#include "tools/template_rows.h"

namespace vemo::tools {
namespace {

std::string mapWorkFolder() { return maintenanceFolder("fejleszt"); }

void mapPutText(table::WorkArea& a, const char* field, const std::string& text) {
    if (const int pos = a.fieldPos(field); pos >= 0) a.putField(pos, Value(text));
}

std::string mapReadyWord(int changed) { return term::cp852("Kész: ") + std::to_string(changed) + term::cp852(" rekord"); }

// CCC: the P&L "E1" row by row (in its order, rows with data columns) into the field map
// `pk743`: each row takes the next nine map rows (three column groups, each its previous
// year, corrections and current year), which get the row id and the column code made of the
// group letter (the fourth character of the field's name) and the ending of the name.
void CCC(ToolRun& run, const std::vector<std::string>&) {
    table::WorkArea* rows = run.open(mapWorkFolder(), "tabla", false, "CCCTABLA");
    table::WorkArea* map = rows ? run.open(mapWorkFolder(), "pk743", true, "CCCMAP") : nullptr;
    if (!map) return;
    std::multimap<int, std::string> pnl;  // order -> row id
    for (rows->goTop(); !rows->eof(); rows->skip(1))
        if (!rows->deleted() && keyText(fieldText(*rows, "TABLA")) == "E1" && !fieldText(*rows, "OSZLOP").empty())
            pnl.emplace(rows->getField(rows->fieldPos("SORREND")).asInt(), fieldText(*rows, "SORAZ"));
    static constexpr std::pair<const char*, const char*> kEndings[] = {{"_ELHE", "KO"}, {"_EL", "EO"}, {"_T", "TO"}};
    map->goTop();
    int filled = 0;
    for (const auto& [order, rowId] : pnl) {
        for (int i = 0; i < 9; ++i) {
            while (!map->eof() && map->deleted()) map->skip(1);
            if (map->eof()) {
                run.say(term::cp852("A térképnek nincs elég sora, kimaradt: ") + rowId);
                run.finish(mapReadyWord(filled));
                return;
            }
            const std::string name = cp::upper(fieldText(*map, "APEH_NEV"));
            std::string column;
            for (const auto& [ending, code] : kEndings)
                if (name.size() >= 4 && name.ends_with(ending)) {
                    column = name.substr(3, 1) + code;
                    break;
                }
            if (column.empty()) run.say(term::cp852("Ismeretlen mezővég, oszlop nélkül: ") + fieldText(*map, "APEH_NEV"));
            mapPutText(*map, "VEGREHAJT", "E1");
            mapPutText(*map, "KIF", rowId);
            mapPutText(*map, "OSZLOP", column);
            ++filled;
            map->skip(1);
        }
    }
    run.finish(mapReadyWord(filled));
}

// The template's rows and cells of the working folder: the cells of each row by column
// letter, the row orders and the tax sheets' pages.
struct MapTemplateTexts {
    std::map<std::string, std::map<char, uint32_t>> cells;  // table + "|" + row id -> letter -> record
    std::map<std::string, int> order;                       // table + "|" + row id -> SORREND
    struct Page {
        int first, last;
        std::string name;
    };
    std::map<std::string, std::vector<Page>> pages;  // table -> its pages

    static std::string key(const std::string& table, const std::string& row) { return keyText(table) + "|" + keyText(row); }

    void readCells(table::WorkArea& c) {
        for (c.goTop(); !c.eof(); c.skip(1)) {
            const std::string letter = fieldText(c, "CELLA");
            if (!c.deleted() && !letter.empty()) cells[key(fieldText(c, "TABLA"), fieldText(c, "SORAZ"))][letter[0]] = c.recno();
        }
    }
    void readRows(table::WorkArea& r) {
        for (r.goTop(); !r.eof(); r.skip(1))
            if (!r.deleted()) order[key(fieldText(r, "TABLA"), fieldText(r, "SORAZ"))] = r.getField(r.fieldPos("SORREND")).asInt();
    }
    void readPages(table::WorkArea& p) {
        for (p.goTop(); !p.eof(); p.skip(1))
            if (!p.deleted())
                pages[keyText(fieldText(p, "TABLA"))].push_back(
                    {p.getField(p.fieldPos("ELSO")).asInt(), p.getField(p.fieldPos("UTOLSO")).asInt(), fieldText(p, "LAPNEV")});
    }
    // The name of the page showing the row ("" off a tax sheet).
    std::string pageOf(const std::string& table, const std::string& row) const {
        const auto sheet = pages.find(keyText(table));
        const auto at = order.find(key(table, row));
        if (sheet == pages.end() || at == order.end()) return {};
        for (const Page& p : sheet->second)
            if (at->second >= p.first && at->second <= p.last) return p.name;
        return {};
    }
};

// Opens the working cells (for writing when asked), rows, pages and `tab_tib`; false when one
// is missing (the run says which).
bool openTemplateTexts(ToolRun& run, MapTemplateTexts& t, bool writeCells, table::WorkArea*& cells, table::WorkArea*& texts) {
    cells = run.open(mapWorkFolder(), "cellak", writeCells, "TKCELLAK");
    table::WorkArea* rows = cells ? run.open(mapWorkFolder(), "tabla", false, "TKTABLA") : nullptr;
    table::WorkArea* pages = rows ? run.open(mapWorkFolder(), "lapok", false, "TKLAPOK") : nullptr;
    texts = pages ? run.open(mapWorkFolder(), "tab_tib", !writeCells, "TKTIB") : nullptr;
    if (!texts) return false;
    t.readCells(*cells);
    t.readRows(*rows);
    t.readPages(*pages);
    return true;
}

const char* const kRowTextFields[] = {"OA", "OB", "OC"};

void TABLAKESZIT(ToolRun& run, const std::vector<std::string>&) {
    MapTemplateTexts t;
    table::WorkArea *cells = nullptr, *texts = nullptr;
    if (!openTemplateTexts(run, t, false, cells, texts)) return;
    int done = 0;
    for (texts->goTop(); !texts->eof(); texts->skip(1)) {
        if (texts->deleted()) continue;
        const std::string table = fieldText(*texts, "TABLA"), row = fieldText(*texts, "SORAZ");
        const auto found = t.cells.find(MapTemplateTexts::key(table, row));
        std::vector<std::string> words;
        if (found != t.cells.end())
            for (const auto& [letter, record] : found->second) {
                if (words.size() == std::size(kRowTextFields)) break;
                cells->goTo(record);
                words.push_back(fieldText(*cells, "SZM"));
            }
        words.resize(std::size(kRowTextFields));
        const std::string page = t.pageOf(table, row);
        if (!page.empty()) words[0] = page + "-" + words[0];
        for (size_t i = 0; i < words.size(); ++i) mapPutText(*texts, kRowTextFields[i], words[i]);
        ++done;
    }
    run.finish(mapReadyWord(done));
}

void TABLAVISSZA(ToolRun& run, const std::vector<std::string>&) {
    MapTemplateTexts t;
    table::WorkArea *cells = nullptr, *texts = nullptr;
    if (!openTemplateTexts(run, t, true, cells, texts)) return;
    int done = 0;
    for (texts->goTop(); !texts->eof(); texts->skip(1)) {
        if (texts->deleted()) continue;
        const std::string table = fieldText(*texts, "TABLA"), row = fieldText(*texts, "SORAZ");
        std::vector<std::string> words;
        for (const char* f : kRowTextFields) words.push_back(fieldText(*texts, f));
        const std::string prefix = t.pageOf(table, row) + "-";
        if (prefix.size() > 1 && words[0].starts_with(prefix)) words[0].erase(0, prefix.size());
        std::map<char, uint32_t>& rowCells = t.cells[MapTemplateTexts::key(table, row)];
        std::vector<uint32_t> first;
        for (const auto& [letter, record] : rowCells)
            if (first.size() < words.size()) first.push_back(record);
        for (size_t i = 0; i < words.size(); ++i) {
            if (i < first.size()) {
                cells->goTo(first[i]);
                if (fieldText(*cells, "SZM") == words[i]) continue;
            } else {
                if (words[i].empty()) continue;
                // A text without a cell gets one in the column after the row's last.
                const char letter = rowCells.empty() ? 'A' : static_cast<char>(rowCells.rbegin()->first + 1);
                cells->append();
                mapPutText(*cells, "TABLA", keyText(table));
                mapPutText(*cells, "SORAZ", row);
                mapPutText(*cells, "CELLA", std::string(1, letter));
                rowCells[letter] = cells->recno();
            }
            mapPutText(*cells, "SZM", words[i]);
            ++done;
        }
    }
    run.finish(mapReadyWord(done));
}

// TABLA_OBR: `tab_obr` made anew with a record per e-report field of the two-letter balance
// sheet and P&L tables: the row, its texts and the field's id and form table.
void TABLA_OBR(ToolRun& run, const std::vector<std::string>&) {
    table::WorkArea* cells = run.open(mapWorkFolder(), "cellak", false, "TOBRCELLAK");
    table::WorkArea* map = cells ? run.open(mapWorkFolder(), "obr", false, "TOBRMAP") : nullptr;
    if (!map) return;
    MapTemplateTexts t;
    t.readCells(*cells);
    TableText out;
    for (const char* f : {"TABLA C 8", "SORAZ C 10", "SZOVEG C 200", "MEZOKOD C 50", "OBR_TABLA C 10"}) {
        table::FieldDesc d;
        const std::string spec = f;
        d.name = spec.substr(0, spec.find(' '));
        d.type = 'C';
        d.length = static_cast<uint16_t>(std::stoi(spec.substr(spec.rfind(' ') + 1)));
        out.fields.push_back(d);
    }
    for (map->goTop(); !map->eof(); map->skip(1)) {
        const std::string table = keyText(fieldText(*map, "TABLA"));
        if (map->deleted() || table.size() != 2 || (table[0] != 'M' && table[0] != 'E')) continue;
        const std::string row = fieldText(*map, "SORAZ");
        std::string text;
        if (const auto found = t.cells.find(MapTemplateTexts::key(table, row)); found != t.cells.end())
            for (const auto& [letter, record] : found->second) {
                cells->goTo(record);
                const std::string words = fieldText(*cells, "SZM");
                if (!words.empty()) text += (text.empty() ? "" : " ") + words;
            }
        TableText::Record r;
        for (const std::string& v : {table, row, text.substr(0, 200), fieldText(*map, "MEZOKOD"), fieldText(*map, "OBR_TABLA")})
            r.values.emplace_back(v);
        out.records.push_back(std::move(r));
    }
    try {
        writeTable(out, sys::joinPath(mapWorkFolder(), "tab_obr.dbf"));
    } catch (const std::exception& e) {
        run.fail(term::cp852("A tábla nem írható: tab_obr (") + e.what() + ")");
        return;
    }
    run.finish(mapReadyWord(static_cast<int>(out.records.size())));
}

VEMO_TOOLS({{"CCC", 0, 0, "", CCC},
            {"TABLAKESZIT", 0, 0, "", TABLAKESZIT},
            {"TABLAVISSZA", 0, 0, "", TABLAVISSZA},
            {"TABLA_OBR", 0, 0, "", TABLA_OBR}});

}  // namespace
}  // namespace vemo::tools
