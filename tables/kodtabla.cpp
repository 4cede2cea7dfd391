// Lookups between codes and names of a code table in the standard folder.
#include "tables/kodtabla.h"

#include <optional>
#include <unordered_map>

#include "platform/runtime/functions.h"
#include "platform/table/table_version.h"
#include "platform/values/codepage.h"
#include "platform/values/settings.h"
#include "shell/kodtabla_file.h"
#include "shell/publikus.h"

namespace vemo {
namespace {

// Pads a key part to the width of its field, so that a shorter text never matches as a prefix.
std::string fieldWide(table::WorkArea& a, const char* field, std::string text) {
    const int pos = a.fieldPos(field);
    if (pos >= 0) text.resize(static_cast<size_t>(a.field(pos).length), ' ');
    return text;
}

// The name a code has in the files as they are now: the header read, the code sought.
std::optional<std::string> kodnevFromFiles(const std::string& folder, const std::string& codeTable, const std::string& text) {
    const KodFej f = kodFej(folder, codeTable);
    KodTablaNyitas kodok(folder, "kodtabla");
    if (f.found && kodok.area()) {
        const std::string wide = fieldWide(*kodok.area(), "OA", text);
        const bool found = f.upper ? kodok.seek("kod", f.tabla + cp::upper(wide)) : kodok.seek("kod_k", f.tabla + wide);
        if (found) return std::string(trimBlanks(kodok.field("OB").asText()));
    }
    return std::nullopt;
}

// The answers of the code tables of one folder, kept while neither file changed. Cover pages
// and forms ask for the same few names over and over, and each answer read from the files
// opens both tables: an answer is kept only under the versions of `kodtfej` and `kodtabla`
// (taken before the read, settled), so a code another workstation changed is read again at
// the next call.
struct KodnevAnswers {
    table::KeptVersion<std::vector<table::TableVersion>> version;
    bool deletedHidden = false;  // the setting the seeks honoured
    std::unordered_map<std::string, std::optional<std::string>> names;  // by code table '|' code
};

std::optional<std::string> kodnevKept(const std::string& folder, const std::string& codeTable, const std::string& text) {
    static std::unordered_map<std::string, KodnevAnswers> kept;  // by folder
    constexpr size_t kMostFolders = 8, kMostAnswers = 4096;
    if (kept.size() >= kMostFolders && !kept.contains(folder)) kept.clear();
    KodnevAnswers& answers = kept[folder];
    const std::optional<std::vector<table::TableVersion>> now =
        table::tableVersions(folder, {"kodtfej", "kodtabla"}, table::VersionFiles::dataAndIndex);
    const bool deletedHidden = settings().deleted;
    if (!answers.version.covers(now) || answers.deletedHidden != deletedHidden) {
        answers.version.readUnder(now);
        answers.deletedHidden = deletedHidden;
        answers.names.clear();
    }
    if (!answers.version.keeps()) return kodnevFromFiles(folder, codeTable, text);
    const std::string key = cp::upper(codeTable) + '|' + text;
    if (const auto at = answers.names.find(key); at != answers.names.end()) return at->second;
    std::optional<std::string> name = kodnevFromFiles(folder, codeTable, text);
    if (answers.names.size() >= kMostAnswers) answers.names.clear();
    answers.names.emplace(key, name);
    return name;
}

}  // namespace

Value KODNEV(const std::string& codeTable, const Value& code, bool noneWhenMissing) {
    const std::string text(trimBlanks(kodSzoveg(code)));
    if (text.empty()) return Value(std::string());
    if (std::optional<std::string> name = kodnevKept(standardFolder(), codeTable, text)) return Value(std::move(*name));
    return noneWhenMissing ? Value() : Value(std::string());
}

Value NEVKOD(const std::string& codeTable, const std::string& name) {
    const std::string text(trimBlanks(name));
    if (text.empty()) return Value(std::string());
    const std::string folder = standardFolder();
    KodTablaNyitas kodok(folder, "kodtabla");
    if (kodok.area() && kodok.seek("nev", kodTablaKulcs(codeTable) + cp::upper(fieldWide(*kodok.area(), "OB", text))))
        return Value(trimBlanks(kodok.field("OA").asText()));
    return Value(false);
}

namespace {

// KODNEV(code table, code, lNoneWhenMissing)
Value fnKodnev(Args& a) { return KODNEV(std::string(a[0].asText()), a[1], a[2].asLogical(false)); }

// NEVKOD(code table, name)
Value fnNevkod(Args& a) { return NEVKOD(std::string(a[0].asText()), std::string(a[1].asText())); }

// KODKIV(code table, folder, top, bottom, placement, current code)
Value fnKodkiv(Args& a) {
    std::string folder(a[1].asText());
    if (!a.has(1)) folder = standardFolder();
    return Value(KODKIV(std::string(a[0].asText()), folder, a[2].asInt(1), a[3].asInt(0), std::string(a[4].asText()),
                        kodSzoveg(a[5])));
}

Value fnKodok(Args&) {
    KODOK();
    return Value();
}

// TORZS(code table, folder, top, bottom, placement)
Value fnTorzs(Args& a) {
    std::string folder(a[1].asText());
    if (!a.has(1)) folder = standardFolder();
    TORZS(std::string(a[0].asText()), folder, a[2].asInt(1), a[3].asInt(0), std::string(a[4].asText()));
    return Value();
}

VEMO_FUNCTIONS({
    {"KODNEV", fnKodnev, 2, 3, "code table, code, none when missing"},
    {"NEVKOD", fnNevkod, 2, 2, "code table, name"},
    {"KODKIV", fnKodkiv, 1, 6, "code table, folder, top, bottom, placement, current code"},
    {"KODOK", fnKodok, 0, 0, ""},
    {"TORZS", fnTorzs, 1, 5, "code table, folder, top, bottom, placement"},
});

}  // namespace
}  // namespace vemo
