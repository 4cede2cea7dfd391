// FORDIT, FORDIT_TAROL and CEGNEVFORD: reads and writes `forditas` of the open period's folder
// through the keyed-rows store; the company names come from the company object.
#include "domain/fordit.h"

#include "companies/company_object.h"
#include "domain/classification.h"
#include "domain/kept_reads.h"
#include "domain/keyed_rows.h"
#include "domain/memo_texts.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"

namespace vemo {
namespace {

// Whether the translations of the open period can be read: their table is open from the
// period folder already (a run that reads many keeps it open), or its file is there. A company
// whose period folder is not made yet has none.
bool translationsThere(const std::string& folder) {
    if (folder.empty()) return false;
    for (const DbfekSor& r : DBFEK())
        if (r.alias == "FORDITAS" && r.folder == folder) return true;
    return sys::fileExists(sys::joinPath(folder, "forditas.dbf"));
}

std::string languageOr(const std::string& language) {
    if (!language.empty()) return cp::upper(language.substr(0, 1));
    const Value* nyelv = memvars().find("NYELV");
    return nyelv && nyelv->isText() && !nyelv->text().empty() ? cp::upper(nyelv->text().substr(0, 1)) : "M";
}

// The translation of the key in the folder's table, read from it.
std::string translationOf(const std::string& folder, const std::string& key, const std::string& lang, bool fallback) {
    if (!translationsThere(folder)) return {};
    table::AreaSelection keep(table::areas().selected());
    KeyedRows rows("FORDIT", "forditas", folder, "forditas");
    if (!rows.find({{"KOD", cp::upper(key)}})) return {};
    table::WorkArea& a = rows.area();
    const auto text = [&a](const std::string& lang) { return SZMEMO(a.getField(a.fieldPos("NEV" + lang))); };
    std::string t = text(lang);
    if (t.empty() && fallback) t = text("M");
    return trimmedText(t);
}

// The cover labels and headings of every document and print run ask the same translations
// again and again: what was read is kept while the table (data and memo file) is unchanged.
KeptReads& keptTranslations() {
    static KeptReads kept("forditas", true);
    return kept;
}

Value fnFordit(Args& args) {
    return Value(FORDIT(args.text(0), args.text(1), !args.has(2) || args[2].asLogical()));
}
Value fnForditTarol(Args& args) {
    FORDIT_TAROL(args.text(0), args.text(1), args.text(2));
    return Value();
}
Value fnCegnevford(Args& args) { return Value(CEGNEVFORD(args.text(0))); }

}  // namespace

std::string FORDIT(const std::string& key, const std::string& language, bool fallback) {
    const std::string folder = periodFolder();
    const std::string lang = languageOr(language);
    return keptTranslations().value(folder, cp::upper(key) + "\n" + lang + (fallback ? "\n1" : "\n0"),
                                    [&] { return translationOf(folder, key, lang, fallback); });
}

bool translationsKept() { return keptTranslations().current(periodFolder()); }

void FORDIT_TAROL(const std::string& key, const std::string& text, const std::string& language) {
    keptTranslations().forget();
    table::AreaSelection keep(table::areas().selected());
    KeyedRows rows("FORDIT", "forditas", periodFolder(), "forditas");
    const std::string field = "NEV" + languageOr(language);
    rows.write({{"KOD", cp::upper(key)}}, {{field, text}});
}

std::string CEGNEVFORD(const std::string& language) {
    const std::string lang = languageOr(language);
    const char* field = lang == "M" ? "cegnev" : lang == "A" ? "acegnev" : lang == "N" ? "ncegnev" : "icegnev";
    const std::string name = trimmedText(caText(field));
    return name.empty() ? trimmedText(caText("cegnev")) : name;
}

VEMO_FUNCTIONS({
    {"FORDIT", fnFordit, 1, 3, "key, language, lFallback"},
    {"FORDIT_TAROL", fnForditTarol, 2, 3, "key, text, language"},
    {"CEGNEVFORD", fnCegnevford, 0, 1, "language"},
});

}  // namespace vemo
