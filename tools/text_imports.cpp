// Imports of prepared text files into the working tables of PATH0/fejleszt (CSVFELDTAO: of
// PATH0/anyk). The file is named
// by its bare name and read from PATH0/fejleszt; each line is splitAt at tabs into the fields
// the import lists (RTFBE takes whole lines, CSVFELD a form's comma-separated field list).
// A missing file or table is reported, and nothing is imported then.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "foundation/ticonv.h"
#include "platform/sys/file.h"
#include "platform/sys/paths.h"
#include "platform/sys/whole_file.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "tables/report_model.h"
#include "tools/maintenance_run.h"
#include "tools/text_output.h"

namespace vemo::tools {
namespace {

std::vector<std::string> importLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

std::vector<std::string> splitAt(const std::string& line, char separator) {
    std::vector<std::string> parts;
    size_t at = 0;
    for (size_t end; (end = line.find(separator, at)) != std::string::npos; at = end + 1) parts.push_back(line.substr(at, end - at));
    parts.push_back(line.substr(at));
    return parts;
}

// The lines of the input file named by the user, from PATH0/fejleszt; nullopt (the run
// failed, naming the file) when the name is not bare or the file cannot be read.
std::optional<std::vector<std::string>> importFileLines(ToolRun& run, const std::string& name, const std::string& folder = {}) {
    if (!run.acceptName(name)) return std::nullopt;
    const std::string path = sys::joinPath(folder.empty() ? maintenanceFolder("fejleszt") : folder, name);
    const std::optional<std::string> found = sys::findPath(path);
    const std::optional<std::string> bytes = found ? sys::readWholeFile(*found) : std::nullopt;
    if (!bytes) {
        run.fail(term::cp852("A bemenő fájl nem nyitható meg: ") + term::cp852(path));
        return std::nullopt;
    }
    return importLines(*bytes);
}

// The field id of a form's field list line: the text after its tenth comma.
std::string formFieldId(const std::string& line) {
    for (size_t i = 0, commas = 0; i < line.size(); ++i)
        if (line[i] == ',' && ++commas == 10) return line.substr(i + 1);
    return {};
}

// A text putText into a field: numbers for numeric fields, the text for the others.
void putText(table::WorkArea& a, const char* field, const std::string& text) {
    const int pos = a.fieldPos(field);
    if (pos < 0) return;
    const char type = a.field(pos).type;
    if (type == 'N' || type == 'F') {
        try {
            a.putField(pos, Value(std::stod(text)));
        } catch (const std::exception&) {
            a.putField(pos, Value(0));
        }
    } else {
        a.putField(pos, Value(text));
    }
}

struct TabImport {
    const char* name;
    const char* table;
    std::vector<const char*> fields;  // the tab columns in order
    bool fromWindows;                 // the texts converted from the Windows code page
    // What the import sets beside the columns: (area, line number from 0, columns).
    std::function<void(table::WorkArea&, size_t, const std::vector<std::string>&)> extra;
};

// Per question, the order of its rows counted from 1.
std::function<void(table::WorkArea&, size_t, const std::vector<std::string>&)> orderPerQuestion() {
    auto counts = std::make_shared<std::map<std::string, int>>();
    return [counts](table::WorkArea& a, size_t, const std::vector<std::string>& columns) {
        putText(a, "SORREND", std::to_string(++(*counts)[columns.empty() ? std::string() : columns[0]]));
    };
}

const std::vector<TabImport>& tabImports() {
    static const std::vector<TabImport> imports = {
        {"MEMOBEIR", "tt", {"KAZON", "NEV", "SZOVEG"}, false,
         [](table::WorkArea& a, size_t n, const std::vector<std::string>&) { putText(a, "VAZON", std::to_string(9100 + n)); }},
        {"TXT_MEMOP", "demo", {"", "SZOVEG"}, false,
         [](table::WorkArea& a, size_t, const std::vector<std::string>& c) {
             putText(a, "VAZON", std::to_string(std::atoi(c[0].c_str()) + 30000));
         }},
        {"DOKVFELTX", "dokv", {"FEJEZET", "TEMA", "KERDES", "NEV", "SZURO", "KAZON"}, false, nullptr},
        {"RERTEKEL", "ertekel", {"KAZON", "KIF"}, false, nullptr},
        {"RMUTATO", "mutato", {"KOD", "KIF", "MEGJ"}, false, nullptr},
        {"SORHELPBEOLVAS", "tblhelp", {"TABLA", "SORAZ", "NEV", "SZOVEG"}, true, nullptr},
    };
    return imports;
}

void runTabImport(ToolRun& run, const std::vector<std::string>& args) {
    const TabImport* import = nullptr;
    for (const TabImport& i : tabImports())
        if (run.name() == i.name) import = &i;
    const std::optional<std::vector<std::string>> lines = importFileLines(run, args[0]);
    if (!lines) return;
    table::WorkArea* target = run.open(maintenanceFolder("fejleszt"), import->table, true);
    if (!target) return;
    const auto extra = run.name() == "RERTEKEL" ? orderPerQuestion() : import->extra;
    for (size_t n = 0; n < lines->size(); ++n) {
        std::vector<std::string> columns = splitAt((*lines)[n], '\t');
        if (import->fromWindows)
            for (std::string& c : columns) c = ANSITOOEM(c);
        columns.resize(std::max(columns.size(), import->fields.size()));
        target->append();
        for (size_t i = 0; i < import->fields.size(); ++i)
            if (*import->fields[i]) putText(*target, import->fields[i], columns[i]);
        if (extra) extra(*target, n, columns);
    }
    run.finish(term::cp852("Kész: ") + std::to_string(lines->size()) + term::cp852(" sor"));
}

// RTFBE FILE CODE: every line of the file a template line of that code, in steps of 5.
void RTFBE(ToolRun& run, const std::vector<std::string>& args) {
    const std::optional<std::vector<std::string>> lines = importFileLines(run, args[0]);
    if (!lines) return;
    table::WorkArea* target = run.open(maintenanceFolder("fejleszt"), "rtf_form", true);
    if (!target) return;
    int order = 0;
    for (const std::string& line : *lines) {
        target->append();
        putText(*target, "KOD", args[1]);
        putText(*target, "SORREND", std::to_string(order += 5));
        putText(*target, "SOR", line);
    }
    run.finish(term::cp852("Kész: ") + std::to_string(lines->size()) + term::cp852(" sor"));
}

// The fields of a line of a government form's comma-separated field list into the current
// record: fields 2 to 8 the code, name (from the Windows code page), type, length, page, row
// and column; the text after the tenth comma the field id.
void putFormFieldLine(table::WorkArea& target, const std::string& line) {
    static constexpr const char* kColumns[] = {"KOD", "APEH_NEV", "APEH_TIP", "APEH_HOSSZ", "APEH_LAP", "APEH_SOR", "APEH_OSZL"};
    const std::vector<std::string> parts = splitAt(line, ',');
    putText(target, "TABLA", "TR");
    for (size_t i = 0; i < std::size(kColumns); ++i) {
        const std::string text = i + 1 < parts.size() ? parts[i + 1] : std::string();
        putText(target, kColumns[i], i == 1 ? ANSITOOEM(text) : text);
    }
    putText(target, "EAZON", formFieldId(line));
}

// CSVFELD NAME: the field list of a government form, PATH0/fejleszt/NAME.csv, into the
// working field map PATH0/fejleszt/NAME (group "TR").
void CSVFELD(ToolRun& run, const std::vector<std::string>& args) {
    if (!run.acceptName(args[0])) return;
    const std::string name = cp::lower(args[0]);
    const std::optional<std::vector<std::string>> lines = importFileLines(run, name + ".csv");
    if (!lines) return;
    table::WorkArea* target = run.open(maintenanceFolder("fejleszt"), name, true);
    if (!target) return;
    for (const std::string& line : *lines) {
        target->append();
        putFormFieldLine(*target, line);
    }
    run.finish(term::cp852("Kész: ") + std::to_string(lines->size()) + term::cp852(" sor"));
}

// The field the comparison of a new form version marks its rows in ("talalt", "uj"): the
// import-only label, which the working copy of the form-filling program's map has no other use for.
constexpr const char* kFormVersionMark = "IMPKIF";

// CSVFELDTAO: the field list of the corporate tax return, PATH0/anyk/1429.csv, compared with
// the map PATH0/anyk/apeh: a field already there is updated and marked "talalt", a new one
// added and marked "uj".
void CSVFELDTAO(ToolRun& run, const std::vector<std::string>&) {
    const std::string folder = maintenanceFolder("anyk");
    const std::optional<std::vector<std::string>> lines = importFileLines(run, "1429.csv", folder);
    if (!lines) return;
    table::WorkArea* map = run.open(folder, "apeh", true, "TAOAPEH");
    if (!map) return;
    std::map<std::string, uint32_t> byId;
    for (map->goTop(); !map->eof(); map->skip(1))
        if (!map->deleted()) byId.emplace(fieldText(*map, "EAZON"), map->recno());
    int found = 0, added = 0;
    for (const std::string& line : *lines) {
        const std::string id = trimmed(formFieldId(line));
        const auto at = id.empty() ? byId.end() : byId.find(id);
        if (at != byId.end()) {
            map->goTo(at->second);
            ++found;
        } else {
            map->append();
            if (!id.empty()) byId.emplace(id, map->recno());
            ++added;
        }
        putFormFieldLine(*map, line);
        putText(*map, kFormVersionMark, at != byId.end() ? "talalt" : "uj");
    }
    run.finish(term::cp852("Kész: ") + std::to_string(found) + term::cp852(" talált, ") + std::to_string(added) + " uj");
}

// RDOKFELTOLT FILE: questions of the analysis document and their answers into the working
// `dokr` and `valasz`. A line: chapter, theme, question number, question id, question name,
// print flag ("I" prints the question), answer id, answer name, answer text; a question is
// added on its first line, an answer wherever an answer id is given, in the order of the
// question's answers.
void RDOKFELTOLT(ToolRun& run, const std::vector<std::string>& args) {
    const std::optional<std::vector<std::string>> lines = importFileLines(run, args[0]);
    if (!lines) return;
    const std::string folder = maintenanceFolder("fejleszt");
    table::WorkArea* questions = run.open(folder, "dokr", true, "RDOKDOKR");
    table::WorkArea* answers = questions ? run.open(folder, "valasz", true, "RDOKVALASZ") : nullptr;
    if (!answers) return;
    std::map<int, int> answerCount;
    for (answers->goTop(); !answers->eof(); answers->skip(1))
        if (!answers->deleted()) ++answerCount[answers->getField(answers->fieldPos("KAZON")).asInt()];
    std::set<int> known;
    for (questions->goTop(); !questions->eof(); questions->skip(1))
        if (!questions->deleted()) known.insert(questions->getField(questions->fieldPos("KAZON")).asInt());
    int newQuestions = 0, newAnswers = 0;
    for (const std::string& line : *lines) {
        std::vector<std::string> c = splitAt(line, '\t');
        c.resize(std::max<size_t>(c.size(), 9));
        const int kazon = std::atoi(c[3].c_str());
        if (kazon <= 0) {
            run.say(term::cp852("Kérdésazonosító nélküli sor kimaradt: ") + line);
            continue;
        }
        if (known.insert(kazon).second) {
            questions->append();
            putText(*questions, "FEJEZET", c[0]);
            putText(*questions, "TEMA", c[1]);
            putText(*questions, "KERDES", c[2]);
            putText(*questions, "KAZON", c[3]);
            putText(*questions, "NEV", c[4]);
            putText(*questions, "SZURO", "R");
            if (const int printed = questions->fieldPos("NYOMT"); printed >= 0)
                questions->putField(printed, Value(cp::upper(trimmed(c[5])) == "I"));
            ++newQuestions;
        }
        if (std::atoi(c[6].c_str()) <= 0) continue;
        answers->append();
        putText(*answers, "KAZON", c[3]);
        putText(*answers, "VAZON", c[6]);
        putText(*answers, "SORREND", std::to_string(++answerCount[kazon]));
        putText(*answers, "NEV", c[7]);
        putText(*answers, "SZOVEG", c[8]);
        ++newAnswers;
    }
    run.finish(term::cp852("Kész: ") + std::to_string(newQuestions) + term::cp852(" kérdés, ") + std::to_string(newAnswers) +
               term::cp852(" válasz"));
}

VEMO_TOOLS({{"MEMOBEIR", 1, 1, "FILE", runTabImport},
            {"TXT_MEMOP", 1, 1, "FILE", runTabImport},
            {"DOKVFELTX", 1, 1, "FILE", runTabImport},
            {"RERTEKEL", 1, 1, "FILE", runTabImport},
            {"RMUTATO", 1, 1, "FILE", runTabImport},
            {"SORHELPBEOLVAS", 1, 1, "FILE", runTabImport},
            {"RTFBE", 2, 2, "FILE CODE", RTFBE},
            {"CSVFELD", 1, 1, "NAME", CSVFELD},
            {"CSVFELDTAO", 0, 0, "", CSVFELDTAO},
            {"RDOKFELTOLT", 1, 1, "FILE", RDOKFELTOLT}});

}  // namespace
}  // namespace vemo::tools
