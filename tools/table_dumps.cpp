// Dumps of the shipped tables as "|"-separated text files under PATH0/fejleszt for review in
// other programs: DBF_TXT (chosen help, rule and template tables, a header line of field
// names and a line per record) and TABLAFEJ_TXT (the template tables' headers with their
// captions).
#include <cctype>
#include <cstdio>
#include <map>

#include "platform/sys/paths.h"
#include "platform/term/utf8.h"
#include "platform/values/date.h"
#include "shell/dbopen.h"
#include "tools/maintenance_run.h"
#include "tools/template_rows.h"
#include "tools/text_output.h"

namespace vemo::tools {
namespace {

struct DumpedTable {
    const char* number;
    const char* table;
    const char* folder;
    const char* file;  // the dump's name
    bool enterMarks;   // memo line breaks shown as " (ENTER) " rather than flattened
};
constexpr DumpedTable kDumped[] = {
    {"01", "tblhelp", "standard", "tblhelp", true},     {"02", "mutato", "standard", "mutatok", false},
    {"03", "szlap", "standard", "szlap", false},        {"04", "ertekel", "standard", "ertekel", false},
    {"05", "demo", "standard", "demo", true},           {"06", "valasz", "etalon", "valasz", true},
    {"07", "dokhelp", "standard", "dokhelp", true},     {"08", "ellenorz", "standard", "ellenorz", false},
    {"09", "forditas", "etalon", "forditas", false},    {"10", "tablafej", "etalon", "tablafej", false},
    {"11", "atadas", "standard", "atadasok", false},    {"12", "cellak", "etalon", "cellak", false},
    {"13", "dok_info", "standard", "dok_info", false},  {"14", "val_ell", "standard", "val_ell", false},
    {"15", "tabfej", "etalon", "tabfej", true},         {"16", "elemzes", "etalon", "kieg_elemzes", true},
};

// The kinds of the document help texts by name.
std::string dumpHelpKind(table::WorkArea& a) {
    const std::string kind = fieldText(a, "TIPUS");
    if (kind == "E") return term::cp852("Elemzés/értékelés");
    if (kind == "D") return a.getField(a.fieldPos("AZON")).asInt() == 0 ? "Fejezet" : term::cp852("Fejezet/válasz");
    return kind;
}

std::string fieldDump(table::WorkArea& a, int pos, bool enterMarks) {
    const table::FieldDesc& f = a.field(pos);
    const Value v = a.getField(pos);
    switch (f.type) {
    case 'N':
    case 'F': {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.*f", f.decimals, v.asNumber());
        return buffer;
    }
    case 'L': return v.asLogical() ? "True" : "False";
    case 'D': {
        const Ymd d = toYmd(v.asDate());
        if (d.year == 0) return {};
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04d.%02d.%02d", d.year, d.month, d.day);
        return buffer;
    }
    case 'M': return flattenedMemo(std::string(v.asText()), enterMarks);
    default: return fieldText(a, f.name);
    }
}

void DBF_TXT(ToolRun& run, const std::vector<std::string>& args) {
    std::string chosen = args.empty() ? std::string() : args[0];
    std::erase_if(chosen, [](char c) { return !std::isdigit(static_cast<unsigned char>(c)); });
    if (!args.empty() && (chosen.empty() || chosen.size() % 2)) {
        run.fail(term::cp852("A táblák kétjegyű sorszámokkal adhatók meg (01-16)."));
        return;
    }
    const std::string folder = developmentFolder();
    for (const DumpedTable& d : kDumped) {
        bool wanted = chosen.empty();
        for (size_t i = 0; i + 1 < chosen.size(); i += 2) wanted = wanted || chosen.compare(i, 2, d.number) == 0;
        if (!wanted) continue;
        table::WorkArea* a = run.open(maintenanceFolder(d.folder), d.table, false, "DUMPED");
        if (!a) return;
        OutputFile out;
        std::vector<std::string> names;
        for (int i = 0; i < a->fieldCount(); ++i) names.push_back(a->field(i).name);
        out.line(barLine(names));
        const bool helpTexts = std::string_view(d.table) == "dokhelp";
        for (a->goTop(); !a->eof(); a->skip(1)) {
            if (a->deleted()) continue;
            std::vector<std::string> values;
            for (int i = 0; i < a->fieldCount(); ++i)
                values.push_back(helpTexts && a->field(i).name == "TIPUS" ? dumpHelpKind(*a) : fieldDump(*a, i, d.enterMarks));
            out.line(barLine(values));
        }
        run.close("DUMPED");
        if (!out.writeText(run, sys::joinPath(folder, std::string(d.file) + ".txt"))) return;
        run.say(std::string(d.number) + " " + d.file + ".txt");
    }
    run.finish(term::cp852("dbf_txt kész, törölni kell az indexeket !!!!!"));
}

constexpr const char* kDumpLetters = "ABCDEFGHIJKLMNO";

void TABLAFEJ_TXT(ToolRun& run, const std::vector<std::string>&) {
    const std::string etalon = maintenanceFolder("etalon");
    table::WorkArea* heads = run.open(etalon, "tablafej", false);
    table::WorkArea* texts = heads ? run.open(etalon, "tabfej", false) : nullptr;
    if (!texts) return;
    std::map<std::pair<std::string, std::string>, std::string> captions;
    for (texts->goTop(); !texts->eof(); texts->skip(1))
        captions[{keyText(fieldText(*texts, "TABLA")), keyText(fieldText(*texts, "FEJCELLA"))}] =
            flattenedMemo(fieldText(*texts, "NEVM"), false);
    const auto caption = [&](const std::string& table, std::string cell) {
        const auto found = captions.find({table, cell});
        return found == captions.end() ? std::string() : found->second;
    };
    OutputFile out;
    std::vector<std::string> header = {term::cp852("Tábla"), term::cp852("Táblázat neve"), "Oszlopok"};
    for (const char* c = kDumpLetters; *c; ++c) header.push_back(std::string(1, *c) + " oszlop");
    out.line(barLine(header));
    for (heads->goTop(); !heads->eof(); heads->skip(1)) {
        const std::string code = keyText(fieldText(*heads, "TABLA"));
        const std::string types = fieldText(*heads, "TIPUS");
        std::vector<std::string> first = {code, fieldText(*heads, "TABLANEV"), types}, second = {"", "", ""};
        for (size_t c = 0; c < types.size() && c < 15; ++c) {
            first.push_back(caption(code, std::string("1") + kDumpLetters[c]));
            second.push_back(caption(code, std::string("2") + kDumpLetters[c]));
        }
        out.line(barLine(first));
        out.line(barLine(second));
    }
    if (out.writeText(run, sys::joinPath(developmentFolder(), "tablafejlecek.txt"))) run.finish(term::cp852("Kész"));
}

VEMO_TOOLS({{"DBF_TXT", 0, 1, "[01..16]", DBF_TXT}, {"TABLAFEJ_TXT", 0, 0, "", TABLAFEJ_TXT}});

}  // namespace
}  // namespace vemo::tools
