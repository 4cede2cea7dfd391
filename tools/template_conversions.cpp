// Conversions of the working copies of the template and map tables in PATH0/fejleszt, run by
// the maintainers before a new edition: FLEVETEL (the "F" out of the statement tables' page
// codes), ATIR (the condition fields of the answers normalised), OLD_UJ (a new map's rules
// taken over from the old one), D50_D51_TOROL (the tax-base document tables removed),
// ATSZAMOZO (the rows of the "TG" sheet renumbered page by page), TZ_KIEMEL (the "TZ" tables
// split off into tables of their own) and APEH_SZETBONT (the map split by field-id prefix).
#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/sys/paths.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/text_edit.h"
#include "shell/dbopen.h"
#include "tools/maintenance_run.h"
#include "tools/table_text.h"
#include "tools/template_rows.h"

namespace vemo::tools {
namespace {

std::string conversionFolder() { return maintenanceFolder("fejleszt"); }

std::string changedWord(int changed) { return term::cp852("Kész: ") + std::to_string(changed) + term::cp852(" rekord"); }

// A page code of a statement table without the "F" after its kind letter ("EF" "E", "EFH" "EH").
std::string withoutF(const std::string& code) {
    if (code.size() >= 2 && statementTable(code) && code[0] != 'Y' && code[1] == 'F') return code.substr(0, 1) + code.substr(2);
    return code;
}

void FLEVETEL(ToolRun& run, const std::vector<std::string>&) {
    table::WorkArea* pages = run.open(conversionFolder(), "lapok", true, "FLEVLAPOK");
    if (!pages) return;
    int changed = 0;
    for (pages->goTop(); !pages->eof(); pages->skip(1)) {
        bool any = false;
        for (const char* field : {"TABLA", "LAP"}) {
            const std::string code = fieldText(*pages, field), fixed = withoutF(code);
            if (fixed == code) continue;
            putWorkField(*pages, field, Value(fixed));
            any = true;
        }
        changed += any;
    }
    run.finish(changedWord(changed));
}

// A condition list with "│" and "," as ";", without ";" at either end; a lone "│" empty.
std::string normalisedCondition(const std::string& text) {
    const std::string bar = term::cp852("│");
    if (text == bar) return {};
    std::string t = replaceAll(replaceAll(text, bar, ";"), ",", ";");
    const size_t first = t.find_first_not_of(';');
    if (first == std::string::npos) return {};
    return t.substr(first, t.find_last_not_of(';') - first + 1);
}

void ATIR(ToolRun& run, const std::vector<std::string>&) {
    table::WorkArea* answers = run.open(conversionFolder(), "valasz", true, "ATIRVALASZ");
    if (!answers) return;
    int changed = 0;
    for (answers->goTop(); !answers->eof(); answers->skip(1)) {
        bool any = false;
        for (const char* field : {"KIMARAD", "VEGREHAJT"}) {
            const std::string text = fieldText(*answers, field), fixed = normalisedCondition(text);
            if (fixed == text) continue;
            putWorkField(*answers, field, Value(fixed));
            any = true;
        }
        changed += any;
    }
    run.finish(changedWord(changed));
}

void OLD_UJ(ToolRun& run, const std::vector<std::string>&) {
    table::WorkArea* old = run.open(conversionFolder(), "tr_old", false, "OLDUJOLD");
    table::WorkArea* current = old ? run.open(conversionFolder(), "tr_uj", true, "OLDUJUJ") : nullptr;
    if (!current) return;
    std::map<std::string, uint32_t> byId, byPrefix;
    for (old->goTop(); !old->eof(); old->skip(1)) {
        if (old->deleted()) continue;
        const std::string id = fieldText(*old, "EAZON");
        byId.emplace(id, old->recno());
        byPrefix.emplace(id.substr(0, 12), old->recno());
    }
    static constexpr const char* kTaken[] = {"VEGREHAJT", "KIMARAD", "OSZLOP", "KIF"};
    int taken = 0, notFound = 0;
    for (current->goTop(); !current->eof(); current->skip(1)) {
        if (current->deleted()) continue;
        const std::string id = fieldText(*current, "EAZON");
        const auto exact = byId.find(id);
        const auto similar = byPrefix.find(id.substr(0, 12));
        if (id.empty() || (exact == byId.end() && similar == byPrefix.end())) {
            ++notFound;
            continue;
        }
        old->goTo(exact != byId.end() ? exact->second : similar->second);
        for (const char* field : kTaken) {
            const int from = old->fieldPos(field), to = current->fieldPos(field);
            if (from >= 0 && to >= 0) current->putField(to, old->getField(from));
        }
        ++taken;
    }
    run.finish(term::cp852("Kész: ") + std::to_string(taken) + term::cp852(" átvéve, ") + std::to_string(notFound) +
               term::cp852(" nincs a régiben"));
}

// Deletes the records of the working table whose field holds one of the codes; their number.
int deleteWorkRows(ToolRun& run, const char* table, const char* field, const std::set<std::string>& codes) {
    table::WorkArea* a = run.openIfThere(conversionFolder(), table, true, "TORLENDO");
    if (!a) return 0;
    int deleted = 0;
    for (a->goTop(); !a->eof(); a->skip(1))
        if (!a->deleted() && codes.count(cp::upper(fieldText(*a, field)))) {
            a->deleteRecord();
            ++deleted;
        }
    run.close("TORLENDO");
    return deleted;
}

void D50_D51_TOROL(ToolRun& run, const std::vector<std::string>&) {
    const std::set<std::string> codes = {"D50", "D51"};
    int deleted = 0;
    for (const char* table : {"tablafej", "tabfej", "tabla", "cellak", "tablak"}) deleted += deleteWorkRows(run, table, "TABLA", codes);
    deleted += deleteWorkRows(run, "atadas", "FOGADT", codes);
    if (!run.failed()) run.finish(changedWord(deleted));
}

// ATSZAMOZO: the rows of "TG" shown by each page (its orders ELSO to UTOLSO) numbered from the
// page's KEZDO in steps of 10, the old order kept in EREDETI; the page then shows the same
// rows under their new numbers (ELSO, UTOLSO) and keeps its last number in VEGE.
void ATSZAMOZO(ToolRun& run, const std::vector<std::string>&) {
    const std::string sheet = "TG";
    table::WorkArea* pages = run.open(conversionFolder(), "lapok", true, "ATSZLAPOK");
    table::WorkArea* rows = pages ? run.open(conversionFolder(), "tabla", true, "ATSZTABLA") : nullptr;
    if (!rows) return;
    // The rows of the sheet by their old order.
    std::multimap<int, uint32_t> byOrder;
    for (rows->goTop(); !rows->eof(); rows->skip(1))
        if (!rows->deleted() && keyText(fieldText(*rows, "TABLA")) == sheet) byOrder.emplace(workFieldNumber(*rows, "SORREND"), rows->recno());
    std::vector<std::pair<int, uint32_t>> sheetPages;  // (page order, record)
    for (pages->goTop(); !pages->eof(); pages->skip(1))
        if (!pages->deleted() && keyText(fieldText(*pages, "TABLA")) == sheet) sheetPages.emplace_back(workFieldNumber(*pages, "SORREND"), pages->recno());
    std::sort(sheetPages.begin(), sheetPages.end());
    int renumbered = 0;
    std::set<uint32_t> done;
    for (const auto& [order, record] : sheetPages) {
        pages->goTo(record);
        const int start = workFieldNumber(*pages, "KEZDO");
        int next = start, last = start;
        for (auto it = byOrder.lower_bound(workFieldNumber(*pages, "ELSO")); it != byOrder.end() && it->first <= workFieldNumber(*pages, "UTOLSO"); ++it) {
            if (!done.insert(it->second).second) continue;  // a row two pages show is numbered once
            rows->goTo(it->second);
            putWorkField(*rows, "EREDETI", Value(it->first));
            putWorkField(*rows, "SORREND", Value(next));
            last = next;
            next += 10;
            ++renumbered;
        }
        putWorkField(*pages, "ELSO", Value(start));
        putWorkField(*pages, "UTOLSO", Value(last));
        putWorkField(*pages, "VEGE", Value(last));
    }
    run.finish(changedWord(renumbered));
}

// TZ_KIEMEL: the "TZ" tables out of the working header, header-text, row and cell tables into
// tz_fej, tz_tf, tz_t and tz_c (made anew), the rest left where it is.
void TZ_KIEMEL(ToolRun& run, const std::vector<std::string>&) {
    static constexpr std::pair<const char*, const char*> kSplit[] = {
        {"tablafej", "tz_fej"}, {"tabfej", "tz_tf"}, {"tabla", "tz_t"}, {"cellak", "tz_c"}};
    int moved = 0;
    for (const auto& [table, target] : kSplit) {
        table::WorkArea* a = run.open(conversionFolder(), table, true, "TZFORRAS");
        if (!a) return;
        const int code = a->fieldPos("TABLA");
        TableText split;
        for (int i = 0; i < a->fieldCount(); ++i) split.fields.push_back(a->field(i));
        std::vector<uint32_t> records;
        for (a->goTop(); !a->eof(); a->skip(1)) {
            if (a->deleted() || code < 0 || !keyText(fieldText(*a, "TABLA")).starts_with("TZ")) continue;
            TableText::Record r;
            for (int i = 0; i < a->fieldCount(); ++i) r.values.push_back(a->getField(i));
            split.records.push_back(std::move(r));
            records.push_back(a->recno());
        }
        // The split table is written whole before a record leaves the working table.
        try {
            writeTable(split, sys::joinPath(conversionFolder(), std::string(target) + ".dbf"));
        } catch (const std::exception& e) {
            run.fail(term::cp852("A tábla nem írható: ") + target + " (" + e.what() + ")");
            return;
        }
        for (uint32_t r : records) {
            a->goTo(r);
            a->deleteRecord();
        }
        moved += static_cast<int>(records.size());
        run.close("TZFORRAS");
        run.say(std::string(target) + ": " + std::to_string(records.size()));
    }
    run.finish(changedWord(moved));
}

// The file of a field id in the split map: "0A" ... "2Z" by its first two characters, the
// import rows and the rest apart.
std::string splitMapPart(const std::string& group, const std::string& id) {
    if (cp::upper(group).ends_with("IMPORT")) return "_imp";
    if (id.size() >= 2 && id[0] >= '0' && id[0] <= '2' && std::isupper(static_cast<unsigned char>(id[1]))) return id.substr(0, 2);
    return "_rest";
}

void APEH_SZETBONT(ToolRun& run, const std::vector<std::string>&) {
    table::WorkArea* map = run.open(conversionFolder(), "apeh", true, "SZETBAPEH");
    if (!map) return;
    std::map<std::string, TableText> parts;
    for (map->goTop(); !map->eof(); map->skip(1)) {
        if (map->deleted()) continue;
        TableText& part = parts[splitMapPart(fieldText(*map, "TABLA"), fieldText(*map, "EAZON"))];
        if (part.fields.empty())
            for (int i = 0; i < map->fieldCount(); ++i) part.fields.push_back(map->field(i));
        TableText::Record r;
        for (int i = 0; i < map->fieldCount(); ++i) r.values.push_back(map->getField(i));
        part.records.push_back(std::move(r));
    }
    for (const auto& [suffix, part] : parts) {
        const std::string name = cp::lower("pk642" + suffix);
        try {
            writeTable(part, sys::joinPath(conversionFolder(), name + ".dbf"));
        } catch (const std::exception& e) {
            run.fail(term::cp852("A tábla nem írható: ") + name + " (" + e.what() + ")");
            return;
        }
        run.say(name + ".dbf: " + std::to_string(part.records.size()));
    }
    run.finish(term::cp852("Kész: ") + std::to_string(parts.size()) + term::cp852(" tábla"));
}

VEMO_TOOLS({{"FLEVETEL", 0, 0, "", FLEVETEL},
            {"ATIR", 0, 0, "", ATIR},
            {"OLD_UJ", 0, 0, "", OLD_UJ},
            {"D50_D51_TOROL", 0, 0, "", D50_D51_TOROL},
            {"ATSZAMOZO", 0, 0, "", ATSZAMOZO},
            {"TZ_KIEMEL", 0, 0, "", TZ_KIEMEL},
            {"APEH_SZETBONT", 0, 0, "", APEH_SZETBONT}});

}  // namespace
}  // namespace vemo::tools
