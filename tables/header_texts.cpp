// Header texts of a table in `tabfej` (screen and printed titles, group and column
// captions) per print language: TNEV reads one with its placeholders filled, TNEVBE writes.
#include "domain/cella.h"
#include "domain/kept_reads.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/publikus.h"
#include "shell/records.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

using model::OpenTables;
using model::seekIn;

std::string headerKey(const std::string& table, const std::string& cell) {
    std::string id = cell;
    id.resize(2, ' ');
    return model::diskCode(tableKey(table)) + id;
}

std::string replaced(std::string text, const std::string& tag, const std::string& by) {
    for (size_t p = text.find(tag); p != std::string::npos; p = text.find(tag, p + by.size())) text.replace(p, tag.size(), by);
    return text;
}

std::string field(const std::string& language) { return std::string("NEV") + (language.empty() ? 'M' : language[0]); }

// Every print of a table asks the captions of each of its columns, its title and its heading:
// the texts as stored (before their placeholders are filled) are kept while the table's data
// and memo files keep their stamps, so that a run over unchanged tables opens no `tabfej`.
KeptReads& keptHeaderTexts() {
    static KeptReads kept("tabfej", true);
    return kept;
}

// The stored text of a header cell in the language (NEVM in its place when empty and asked).
std::string storedHeaderText(const std::string& folder, const std::string& key, const std::string& language, bool fallback) {
    OpenTables open("TNEV");
    table::WorkArea* t = open.open("tabfej", folder, "TNEVTABFEJ");
    if (!t || !seekIn(*t, "tabfej", key)) return {};
    std::string text = fieldText(*t, field(language).c_str());
    if (text.empty() && fallback) text = fieldText(*t, "NEVM");
    return text;
}

}  // namespace

std::string TNEV(const std::string& headerCell, const std::string& languageIn, bool fallback, const std::string& folderIn,
                 const std::string& tableIn) {
    const std::string table = trimmed(tableIn).empty() ? currentTable() : tableIn;
    const std::string language = languageIn.empty() ? model::printLanguage() : languageIn;
    const std::string folder = folderIn.empty() ? periodFolder() : folderIn, key = headerKey(table, headerCell);
    std::string text = keptHeaderTexts().value(folder, key + "\n" + field(language) + (fallback ? "\n1" : "\n0"),
                                               [&] { return storedHeaderText(folder, key, language, fallback); });
    if (text.find('<') == std::string::npos) return text;
    const Value* year = memvars().find("__TARGYEV");
    text = replaced(text, "<MEGYSEG>", ME_CS(TABLA_ME(table), 1));
    text = replaced(text, "<DNEM>", DNEM_CS(TABLA_DN(table), 1));
    return replaced(text, "<TARGYEV>", year && year->isText() ? year->text() : std::string());
}

void TNEVBE(const std::string& headerCell, const std::string& text, const std::string& languageIn, const std::string& tableIn) {
    const std::string table = trimmed(tableIn).empty() ? currentTable() : tableIn;
    const std::string language = languageIn.empty() ? model::printLanguage() : languageIn;
    keptHeaderTexts().forget();
    OpenTables open("TNEVBE");
    table::WorkArea* t = open.open("tabfej", model::dataFolder(tableKey(table)), "TNEVTABFEJ");
    if (!t) return;
    table::AreaSelection selected(t->number());
    const std::string key = headerKey(table, headerCell);
    const bool found = seekIn(*t, "tabfej", key);
    if (trimmed(text).empty()) {
        if (!found) return;
        bool others = false;
        for (const char* f : {"NEVM", "NEVA", "NEVN", "NEVI"})
            if (f != field(language) && !fieldText(*t, f).empty()) others = true;
        if (!others) {
            RECTORL();
            return;
        }
        REC_LOCK();
        t->putField(t->fieldPos(field(language)), Value(""));
        t->unlockRecord(t->recno());
        return;
    }
    if (!found) ADD_REC();
    REC_LOCK();
    if (!found) {
        t->putField(t->fieldPos("TABLA"), Value(key.substr(0, kTableCodeWidth)));
        t->putField(t->fieldPos("FEJCELLA"), Value(key.substr(kTableCodeWidth)));
    }
    t->putField(t->fieldPos(field(language)), Value(text));
    t->unlockRecord(t->recno());
}

}  // namespace vemo
