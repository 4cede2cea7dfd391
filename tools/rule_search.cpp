// The search tools of the rule maintainers: every row of the rule tables (or of a named
// working table under PATH0/fejleszt) whose fields, joined with ";" and upper-cased, hold
// each search text given (an empty text holds everywhere), one line per row. Rule texts are
// searched deciphered.
#include <algorithm>

#include "domain/szabalyszoveg.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "tools/maintenance_run.h"

namespace vemo::tools {
namespace {

std::string searchedField(table::WorkArea& a, int pos) {
    const table::FieldDesc& f = a.field(pos);
    if (f.type == 'M') return DE(fieldText(a, f.name));
    const Value v = a.getField(pos);
    if (v.isText()) return fieldText(a, f.name);
    if (v.isNumber()) return std::to_string(v.asInt());
    if (v.isLogical()) return v.logical() ? ".T." : ".F.";
    return {};
}

bool holdsAll(const std::string& text, const std::vector<std::string>& wanted) {
    const std::string upper = cp::upper(text);
    return std::all_of(wanted.begin(), wanted.end(), [&](const std::string& w) { return upper.find(w) != std::string::npos; });
}

std::vector<std::string> searchTexts(const std::vector<std::string>& args, size_t from) {
    std::vector<std::string> out;
    for (size_t i = from; i < args.size(); ++i)
        if (!args[i].empty()) out.push_back(cp::upper(args[i]));
    return out;
}

// Lists the matching rows of one table; false when it could not be opened.
bool searchTable(ToolRun& run, const std::string& folder, const std::string& table, const std::vector<std::string>& wanted,
                 bool matchingFieldsOnly) {
    table::WorkArea* a = run.open(folder, table, false, "KERESETT");
    if (!a) return false;
    for (a->goTop(); !a->eof(); a->skip(1)) {
        if (a->deleted()) continue;
        std::string joined, shown;
        for (int i = 0; i < a->fieldCount(); ++i) {
            const std::string text = searchedField(*a, i);
            joined += text + ";";
            if (matchingFieldsOnly && !text.empty() && !wanted.empty() &&
                std::any_of(wanted.begin(), wanted.end(), [&](const std::string& w) { return cp::upper(text).find(w) != std::string::npos; }))
                shown += a->field(i).name + "=" + text + " ";
        }
        if (holdsAll(joined, wanted)) run.say(table + " #" + std::to_string(a->recno()) + ": " + (matchingFieldsOnly ? shown : joined));
    }
    run.close("KERESETT");
    return true;
}

void searchRules(ToolRun& run, std::initializer_list<const char*> tables, const std::vector<std::string>& args) {
    const std::vector<std::string> wanted = searchTexts(args, 0);
    for (const char* t : tables)
        if (!searchTable(run, maintenanceFolder("standard"), t, wanted, false)) return;
    run.finish("vege");
}

void SORAZMODOSITAS(ToolRun& run, const std::vector<std::string>& args) {
    searchRules(run, {"ellenorz", "atadas", "gyors", "ertekel", "mutato", "valtas"}, args);
}
void KERES_ELL(ToolRun& run, const std::vector<std::string>& args) { searchRules(run, {"ellenorz"}, args); }
void KERES_VALTAS(ToolRun& run, const std::vector<std::string>& args) { searchRules(run, {"valtas"}, args); }

// The table is a working table of PATH0/fejleszt named by its bare name.
void ALTALANOS_KERESO(ToolRun& run, const std::vector<std::string>& args) {
    std::string table = args[0];
    if (table.size() > 4 && cp::upper(table.substr(table.size() - 4)) == ".DBF") table.resize(table.size() - 4);
    if (!run.acceptName(table)) return;
    table = cp::lower(table);
    if (searchTable(run, maintenanceFolder("fejleszt"), table, searchTexts(args, 1), true)) run.finish("vege");
}

VEMO_TOOLS({{"SORAZMODOSITAS", 0, 2, "[TEXT1 [TEXT2]]", SORAZMODOSITAS},
            {"KERES_ELL", 0, 2, "[TEXT1 [TEXT2]]", KERES_ELL},
            {"KERES_VALTAS", 0, 2, "[TEXT1 [TEXT2]]", KERES_VALTAS},
            {"ALTALANOS_KERESO", 1, 3, "TABLE [TEXT1 [TEXT2]]", ALTALANOS_KERESO}});

}  // namespace
}  // namespace vemo::tools
