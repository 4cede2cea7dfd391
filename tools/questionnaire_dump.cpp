// DOK_TXT: the questionnaires of the template with everything attached to them, one
// "|"-separated text file per questionnaire under PATH0/fejleszt for review in a spreadsheet:
// a line per question (filter, numbering, name, id, print flag, parameters, obligation, help
// text and quick-fill rules) and a line per answer below it (id, order, conditions, previous
// year flag, name, text, tables, checks and their expressions).
#include <cctype>
#include <cstdio>
#include <map>

#include "platform/sys/paths.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "tools/maintenance_run.h"
#include "tools/text_output.h"

namespace vemo::tools {
namespace {

// One entry per output file. kind is the letter DOK_TXT filters on and the first half of the check
// key. table is the question table read from etalon. file is the name of the .txt. Each character
// of quickFillSets is a rule-set letter looked up together with the question's KAZON; an empty
// string, as for R, shows no quick-fill rules.
struct DumpedQuestionnaire {
    char kind;
    const char* table;
    const char* file;
    const char* quickFillSets;  // the `gyors` rule sets of its questions
};
// DOK_TXT walks this array, not its argument, so files are always written in this order: "FK"
// writes kieg before aderedmfelh.
constexpr DumpedQuestionnaire kDumpedQuestionnaires[] = {
    {'K', "dokk", "kieg", "TKE"},           {'F', "dokf", "aderedmfelh", "F"}, {'H', "dokh", "kozhasznu", "H"},
    {'R', "dokr", "teljes_elemzes", ""},    {'U', "doku", "uzletijel", "U"},   {'V', "dokv", "konyvvizsg", "V"},
};

// The header of every file, converted to CP852 before use: 23 names, 12 for the question and 11
// for the answer.
constexpr const char* kQuestionnaireColumns[] = {
    "Szuro", "Fejezet", "Tema", "Kerdes", "Fejezet név", "Kazon", "Fej_nev_nyomtat", "egyeb_par_Zsu",
    "Kotelezo fejezet", "help_azonosito", "dokhelp", "gyorskitöltés", "Vazon", "Valasz sorrend", "Kimarad a valasz",
    "Tavalyi valasz", "valasz_nev", "valasz_nev_nyomtat", "szoveg_nem módosítható", "Tartalom", "Tábla", "Ellenőrzés",
    "hiba_kif"};
// An answer line begins with this many cells, only Kazon filled, so its 11 values land under Vazon
// to hiba_kif (12 + 11 = 23).
constexpr size_t kQuestionColumns = 12;  // the answer's columns follow

// A field the table lacks reads as 0, not as an error; callers take KAZON 0 as no answers and help
// id 0 as no help.
int dumpNumber(table::WorkArea& a, const char* field) {
    const int pos = a.fieldPos(field);
    return pos < 0 ? 0 : a.getField(pos).asInt();
}

// "True" or "False" for the spreadsheet; a missing field gives "False".
std::string dumpFlag(table::WorkArea& a, const char* field) {
    const int pos = a.fieldPos(field);
    return pos >= 0 && a.getField(pos).asLogical() ? "True" : "False";
}

std::string dumpMemo(table::WorkArea& a, const char* field) { return flattenedMemo(fieldText(a, field), true); }

// What the dump shows beside the questionnaires, read once: per question its help text and
// quick-fill rules, per answer its tables and checks.
struct QuestionnaireExtras {
    // Only dokhelp rows with TIPUS "D" and AZON 0; a later row with the same DOKHELP replaces the
    // earlier text.
    std::map<int, std::string> helpTexts;                          // DOKHELP id -> text
    // The set is the first character of TIPUS, a blank when TIPUS is empty; each rule is one
    // bracketed string, in record order.
    std::map<std::pair<char, int>, std::vector<std::string>> quickFill;  // (rule set, KAZON)
    // Filled from etalon's tablak, not standard; the codes are later joined with commas.
    std::map<int, std::vector<std::string>> tables;                // VAZON -> table codes
    // The kind is the first character of MIEZ; each pair is (HIBAJEL, expression), in record
    // order.
    std::map<std::pair<char, int>, std::vector<std::pair<std::string, std::string>>> checks;  // (kind, VAZON)
};

// Reads dokhelp, gyors, tablak and val_ell in turn, each under its own alias and closed before the
// next opens; deleted records are skipped. It returns false at the first table that fails to open,
// leaving the maps partly filled, and DOK_TXT then writes nothing.
bool readExtras(ToolRun& run, QuestionnaireExtras& x) {
    const std::string standard = maintenanceFolder("standard");
    table::WorkArea* help = run.open(standard, "dokhelp", false, "DOKTXTHELP");
    if (!help) return false;
    for (help->goTop(); !help->eof(); help->skip(1))
        if (!help->deleted() && fieldText(*help, "TIPUS") == "D" && dumpNumber(*help, "AZON") == 0)
            x.helpTexts[dumpNumber(*help, "DOKHELP")] = dumpMemo(*help, "SZOVEG");
    run.close("DOKTXTHELP");
    table::WorkArea* rules = run.open(standard, "gyors", false, "DOKTXTGYORS");
    if (!rules) return false;
    for (rules->goTop(); !rules->eof(); rules->skip(1)) {
        if (rules->deleted()) continue;
        const std::string set = fieldText(*rules, "TIPUS");
        // A rule with an empty TIPUS goes under the blank set, which no quickFillSets string
        // holds, so it never appears in a file.
        x.quickFill[{set.empty() ? ' ' : set[0], dumpNumber(*rules, "KAZON")}].push_back(
            "[" + term::cp852("végrehajt: ") + fieldText(*rules, "VEGREHAJT") + " kimarad: " + fieldText(*rules, "KIMARAD") +
            term::cp852(" feltétel: ") + dumpMemo(*rules, "FELTETEL") + "]");
    }
    run.close("DOKTXTGYORS");
    table::WorkArea* attached = run.open(maintenanceFolder("etalon"), "tablak", false, "DOKTXTTABLAK");
    if (!attached) return false;
    for (attached->goTop(); !attached->eof(); attached->skip(1))
        if (!attached->deleted()) x.tables[dumpNumber(*attached, "VAZON")].push_back(fieldText(*attached, "TABLA"));
    run.close("DOKTXTTABLAK");
    table::WorkArea* checks = run.open(standard, "val_ell", false, "DOKTXTVALELL");
    if (!checks) return false;
    for (checks->goTop(); !checks->eof(); checks->skip(1)) {
        if (checks->deleted()) continue;
        const std::string kind = fieldText(*checks, "MIEZ");
        std::string expression = dumpMemo(*checks, "HIBA_KIF");
        // With an empty HIBA_KIF the check number is shown instead: ELLENORZES 12 gives "KELL12";
        // with both empty or 0 the expression stays empty.
        if (expression.empty() && dumpNumber(*checks, "ELLENORZES")) expression = "KELL" + std::to_string(dumpNumber(*checks, "ELLENORZES"));
        x.checks[{kind.empty() ? ' ' : kind[0], dumpNumber(*checks, "VAZON")}].emplace_back(fieldText(*checks, "HIBAJEL"), expression);
    }
    run.close("DOKTXTVALELL");
    return true;
}

// A separator goes before a part only once out is non-empty, so leading empty parts add none: {"",
// "a"} gives "a"; an empty vector gives "".
std::string joinedWith(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : separator) + p;
    return out;
}

std::vector<std::string> dumpedQuestionLine(table::WorkArea& q, const QuestionnaireExtras& x, const DumpedQuestionnaire& d) {
    const int kazon = dumpNumber(q, "KAZON"), shared = dumpNumber(q, "DOKHELP");
    // A shared DOKHELP wins over the question's own KAZON: KAZON 17 with DOKHELP 0 shows
    // "sajat-17", with DOKHELP 5 "kozos-5".
    const int helpId = shared ? shared : kazon;
    const auto help = x.helpTexts.find(helpId);
    std::vector<std::string> quick;
    // The sets are tried in string order, so for K the T rules come before K, then E; a question
    // with KAZON 0 gets none.
    for (const char* set = d.quickFillSets; *set; ++set)
        if (const auto r = x.quickFill.find({*set, kazon}); kazon && r != x.quickFill.end())
            quick.insert(quick.end(), r->second.begin(), r->second.end());
    std::vector<std::string> line = {fieldText(q, "SZURO"), std::to_string(dumpNumber(q, "FEJEZET")), std::to_string(dumpNumber(q, "TEMA")),
                                     std::to_string(dumpNumber(q, "KERDES")), fieldText(q, "NEV"), std::to_string(kazon),
                                     dumpFlag(q, "NYOMT"), fieldText(q, "PARAMETER"), fieldText(q, "KOTELEZO")};
    // The id and the text are shown only when the id is nonzero and a help text exists for it;
    // otherwise both cells stay empty.
    line.push_back(help == x.helpTexts.end() || !helpId ? std::string() : (shared ? "kozos-" : "sajat-") + std::to_string(helpId));
    line.push_back(help == x.helpTexts.end() || !helpId ? std::string() : help->second);
    line.push_back(joinedWith(quick, " "));
    // Pads the 12 question cells with empty answer cells up to the 23 of the header.
    line.resize(std::size(kQuestionnaireColumns));
    return line;
}

// The answer's checks are found by the questionnaire's kind and its VAZON, its tables by VAZON
// alone.
std::vector<std::string> dumpedAnswerLine(table::WorkArea& a, const QuestionnaireExtras& x, char kind) {
    const int vazon = dumpNumber(a, "VAZON");
    std::vector<std::string> line(kQuestionColumns);
    line[5] = std::to_string(dumpNumber(a, "KAZON"));
    std::vector<std::string> names, expressions;
    // Names and expressions get the same "1) ", "2) " numbers, so the two columns pair up by
    // number.
    if (const auto c = x.checks.find({kind, vazon}); c != x.checks.end())
        for (size_t i = 0; i < c->second.size(); ++i) {
            names.push_back(std::to_string(i + 1) + ") " + c->second[i].first);
            expressions.push_back(std::to_string(i + 1) + ") " + c->second[i].second);
        }
    const auto tables = x.tables.find(vazon);
    for (const std::string& v :
         {std::to_string(vazon), std::to_string(dumpNumber(a, "SORREND")), fieldText(a, "KIMARAD"), dumpFlag(a, "TVAZON"),
          fieldText(a, "NEV"), dumpFlag(a, "NYOMT"), fieldText(a, "JELZO"), dumpMemo(a, "SZOVEG"),
          tables == x.tables.end() ? std::string() : joinedWith(tables->second, ","), joinedWith(names, " "), joinedWith(expressions, " ")})
        line.push_back(v);
    return line;
}

// DOK_TXT [KINDS]: the questionnaires of the kinds given (letters of K, F, H, R, U, V; all by default).
void DOK_TXT(ToolRun& run, const std::vector<std::string>& args) {
    // Upper-cased with cp::upper; no argument leaves it empty, which selects every kind.
    const std::string chosen = args.empty() ? std::string() : cp::upper(args[0]);
    // A single letter outside KFHRUV fails the whole run before anything is read: "KX" fails. A
    // repeated letter is accepted.
    for (char c : chosen)
        if (std::string_view("KFHRUV").find(c) == std::string_view::npos) {
            run.fail(term::cp852("A kérdőívek betűjele K, F, H, R, U vagy V lehet: ") + chosen);
            return;
        }
    QuestionnaireExtras extras;
    // Read once and shared by every questionnaire dumped.
    if (!readExtras(run, extras)) return;
    const std::string etalon = maintenanceFolder("etalon");
    std::vector<std::string> header;
    for (const char* c : kQuestionnaireColumns) header.push_back(term::cp852(c));
    for (const DumpedQuestionnaire& d : kDumpedQuestionnaires) {
        if (!chosen.empty() && chosen.find(d.kind) == std::string::npos) continue;
        table::WorkArea* questions = run.open(etalon, d.table, false, "DOKTXTDOK");
        // Answers are opened only when the questions opened; either failure ends the run, and the
        // files of earlier kinds stay written.
        table::WorkArea* answers = questions ? run.open(etalon, "valasz", false, "DOKTXTVALASZ") : nullptr;
        if (!answers) return;
        // The seek below looks up a four-character, right-aligned KAZON in the vsz order.
        questions->setOrder(questions->findOrder("dokf"));
        answers->setOrder(answers->findOrder("vsz"));
        // Lines are collected and written only after the scan, so a failed kind leaves no partial
        // file.
        OutputFile out;
        out.line(barLine(header));
        for (questions->goTop(); !questions->eof(); questions->skip(1)) {
            out.line(barLine(dumpedQuestionLine(*questions, extras, d)));
            const int kazon = dumpNumber(*questions, "KAZON");
            // A question with KAZON 0 gets its own line but no answers.
            if (!kazon) continue;
            char key[16];
            // KAZON 42 gives "  42"; a number of five or more digits is not padded and is not cut.
            std::snprintf(key, sizeof key, "%4d", kazon);
            answers->seek(Value(std::string(key)), true, false);
            // Stops at the first answer with a different KAZON, so a seek that lands beyond the
            // group prints no answers.
            for (; !answers->eof() && dumpNumber(*answers, "KAZON") == kazon; answers->skip(1))
                out.line(barLine(dumpedAnswerLine(*answers, extras, d.kind)));
        }
        // Both aliases are closed before the file is written, so the next kind can reuse them.
        run.close("DOKTXTDOK");
        run.close("DOKTXTVALASZ");
        // A failed write stops the remaining kinds, and the run then ends without the closing
        // message.
        if (!out.writeText(run, sys::joinPath(developmentFolder(), std::string(d.file) + ".txt"))) return;
        run.say(std::string(d.file) + ".txt");
    }
    run.finish(term::cp852("dok_txt kész."));
}

// DOK_TXT takes zero or one argument.
VEMO_TOOLS({{"DOK_TXT", 0, 1, "[KFHRUV]", DOK_TXT}});

}  // namespace
}  // namespace vemo::tools
