// Conversions of rule tables from their old formats into the current ones, on the working
// copies in PATH0/fejleszt: KIEGKONV (the old take-over files into `atadas`), UJKIEGKOD (the
// old column letters of the checks of one-, two- and three-column statements into symbolic
// column codes) and UJJKOD (the same for the transfer rules, with the names the expressions
// use written in lower case).
//
// The old take-over files, as the conversion reads them:
//   tav_atad (previous-period rules): ATADT N table number, ATADS row, ATADO column number,
//            FOGADT N table number, FOGADS row, FOGADO column number or "Q" (the whole table)
//   atad     (this-year rules): FOGADT N, FOGADS, FOGADO as above, KIF M the old expression
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/text_edit.h"
#include "shell/dbopen.h"
#include "tools/maintenance_run.h"
#include "tools/rule_conversions.h"

namespace vemo::tools {
namespace {

bool conversionNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_';
}

bool conversionSameLetters(std::string_view text, size_t at, std::string_view word) {
    if (at + word.size() > text.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(word[i]))) return false;
    return true;
}

// Every occurrence of each word, whatever its case, written as listed (lower case). A word
// that begins (ends) with a letter or digit counts only where no name character stands before
// (after) it, so that "m(" is not found in "NUM(" nor "gf" in "GFKOD".
std::string lowerWords(std::string text, const std::vector<std::string_view>& words) {
    for (std::string_view w : words) {
        const bool startsName = conversionNameChar(w.front()), endsName = conversionNameChar(w.back());
        for (size_t at = 0; at + w.size() <= text.size();) {
            const bool fits = conversionSameLetters(text, at, w) && !(startsName && at > 0 && conversionNameChar(text[at - 1])) &&
                              !(endsName && at + w.size() < text.size() && conversionNameChar(text[at + w.size()]));
            if (!fits) {
                ++at;
                continue;
            }
            text.replace(at, w.size(), w);
            at += w.size();
        }
    }
    return text;
}

// Within each call of the function (its name not part of a longer name, any case), up to its
// first ")", from replaced by to.
std::string replaceInCalls(std::string text, std::string_view function, std::string_view from, std::string_view to) {
    const std::string opening = std::string(function) + "(";
    for (size_t at = 0; at + opening.size() <= text.size();) {
        if (!conversionSameLetters(text, at, opening) || (at > 0 && conversionNameChar(text[at - 1]))) {
            ++at;
            continue;
        }
        const size_t close = text.find(')', at + opening.size());
        if (close == std::string::npos) break;
        const std::string call = replaceAll(text.substr(at, close + 1 - at), from, to);
        text.replace(at, close + 1 - at, call);
        at += call.size();
    }
    return text;
}

// A column of an old file: its number as a letter (1 "A" ... 15 "O"), any other text as it is.
std::string oldColumnLetter(table::WorkArea& a, const char* field) {
    const int pos = a.fieldPos(field);
    if (pos < 0) return {};
    const Value v = a.getField(pos);
    std::string text = v.isNumber() ? std::to_string(v.asInt()) : fieldText(a, field);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return text;
    const int n = std::atoi(text.c_str());
    return n >= 1 && n <= 26 ? std::string(1, static_cast<char>('A' + n - 1)) : text;
}

int oldTableNumber(table::WorkArea& a, const char* field) {
    const int pos = a.fieldPos(field);
    if (pos < 0) return 0;
    const Value v = a.getField(pos);
    return v.isNumber() ? v.asInt() : std::atoi(fieldText(a, field).c_str());
}

// The giving table of this-year rules: the statements by their old numbers, the rest "D" + number.
std::string oldGivingTable(int number) {
    switch (number) {
    case 999: return "T";
    case 998: return "M";
    case 994: return "E";
    default: return "D" + std::to_string(number);
    }
}

void putConverted(table::WorkArea& a, const char* field, const std::string& text) {
    const int pos = a.fieldPos(field);
    if (pos >= 0) a.putField(pos, Value(text));
}

}  // namespace

// An old this-year take-over expression in the current form: KK(table number, row, column)
// becomes kk('kind or table', 'row', 'column'); the statements' old numbers name their kind,
// whose rows were kept under "K" + number and whose columns A and B are now C and D; the
// document tables' columns 1 to 6 are now the letters A to F.
std::string convertedTakeOverExpression(std::string_view old) {
    std::string e = cp::upper(old);
    std::erase(e, ' ');
    std::replace(e.begin(), e.end(), '"', '\'');
    const bool statements = e.find("KK(999,") != std::string::npos || e.find("KK(998,") != std::string::npos ||
                            e.find("KK(994,") != std::string::npos;
    if (statements) {
        e = replaceAll(e, "KK(999,", "kk('T','K");
        e = replaceAll(e, "KK(998,", "kk('M','K");
        e = replaceAll(e, "KK(994,", "kk('E','K");
        e = replaceAll(e, ",'A'", "','C'");
        return replaceAll(e, ",'B'", "','D'");
    }
    for (char digit = '1'; digit <= '6'; ++digit)
        e = replaceAll(e, std::string(",'") + digit + "'", std::string("','") + static_cast<char>('A' + (digit - '1')) + "'");
    e = replaceAll(e, "KK(", "kk('D");
    for (int n = 1000; n <= 1019; ++n) e = replaceAll(e, "D" + std::to_string(n) + ",", "D" + std::to_string(n) + "','");
    return e;
}

namespace {

// The conditions of the old one-, two- and three-column statement rules, the old column of
// their values and the symbolic code that stands for it now.
struct OldStatementCondition {
    const char* token;
    const char* letter;  // the old column of the value
    const char* code;
};
constexpr OldStatementCondition kOldStatementConditions[] = {
    {"BESZ-T", "D", "TO"}, {"BESZ-E", "C", "EO"}, {"BESZ-K", "D", "KO"}};

const std::vector<std::string_view>& checkWordsInLowerCase() {
    static const std::vector<std::string_view> words = {"s('", ".t.", " .or. ", " .and. ", "iif"};
    return words;
}

const OldStatementCondition* oldStatementCondition(std::string_view token) {
    for (const OldStatementCondition& c : kOldStatementConditions)
        if (token == c.token) return &c;
    return nullptr;
}

}  // namespace

std::string convertedStatementCheck(std::string_view old, std::string_view condition) {
    const OldStatementCondition* c = oldStatementCondition(condition);
    if (!c) return std::string(old);
    const std::string code = std::string(",'") + c->code + "')";
    return lowerWords(replaceInCalls(std::string(old), "S", std::string(",'") + c->letter + "')", code), checkWordsInLowerCase());
}

namespace {

const std::vector<std::string_view>& transferWordsInLowerCase() {
    static const std::vector<std::string_view> words = {
        "ts('",  "oszlopszam", "partner->", "bevkezdet", "bevvege", "datum",   "besznapeev", "dok->vazon", "mut(",
        "m(",    "eredform",   "bevform",   "bevtip",    "konsz",   "beszok",  "mkod",       "tozsde",     "gf",
        "beszme", "round",     "abs(",      "szazalek",  "kitoltotte", "adat->rlsz", "->letsz", "ks("};
    return words;
}

}  // namespace

std::string convertedTransfer(std::string_view old) {
    std::string e = replaceInCalls(std::string(old), "TS", ",'D')", ",'TO')");
    e = replaceInCalls(e, "TS", ",'C')", ",'EO')");
    return lowerWords(e, transferWordsInLowerCase());
}

namespace {

bool conversionHoldsToken(const std::string& tokens, std::string_view token) {
    const std::string t = ";" + cp::upper(tokens) + ";";
    return t.find(";" + std::string(token) + ";") != std::string::npos;
}

void KIEGKONV(ToolRun& run, const std::vector<std::string>&) {
    const std::string folder = maintenanceFolder("fejleszt");
    table::WorkArea* previous = run.open(folder, "tav_atad", false, "KONVTAVATAD");
    table::WorkArea* current = previous ? run.open(folder, "atad", false, "KONVATAD") : nullptr;
    table::WorkArea* rules = current ? run.open(folder, "atadas", true, "KONVATADAS") : nullptr;
    if (!rules) return;
    int added = 0;
    for (previous->goTop(); !previous->eof(); previous->skip(1)) {
        if (previous->deleted()) continue;
        rules->append();
        putConverted(*rules, "TIPUS", "E");
        putConverted(*rules, "ATADT", "D" + std::to_string(oldTableNumber(*previous, "ATADT")));
        putConverted(*rules, "ATADS", fieldText(*previous, "ATADS"));
        putConverted(*rules, "ATADO", oldColumnLetter(*previous, "ATADO"));
        putConverted(*rules, "FOGADT", "D" + std::to_string(oldTableNumber(*previous, "FOGADT")));
        putConverted(*rules, "FOGADS", fieldText(*previous, "FOGADS"));
        const std::string receiving = oldColumnLetter(*previous, "FOGADO");
        if (cp::upper(receiving) == "Q") putConverted(*rules, "KIF", "Q");
        else putConverted(*rules, "FOGADO", receiving);
        ++added;
    }
    for (current->goTop(); !current->eof(); current->skip(1)) {
        if (current->deleted()) continue;
        rules->append();
        putConverted(*rules, "TIPUS", "T");
        putConverted(*rules, "ATADT", oldGivingTable(oldTableNumber(*current, "ATADT")));
        putConverted(*rules, "FOGADT", "D" + std::to_string(oldTableNumber(*current, "FOGADT")));
        putConverted(*rules, "FOGADS", fieldText(*current, "FOGADS"));
        putConverted(*rules, "FOGADO", oldColumnLetter(*current, "FOGADO"));
        putConverted(*rules, "KIF", convertedTakeOverExpression(fieldText(*current, "KIF")));
        ++added;
    }
    run.finish(term::cp852("Kész: ") + std::to_string(added) + term::cp852(" átadási szabály"));
}

void UJKIEGKOD(ToolRun& run, const std::vector<std::string>&) {
    table::WorkArea* rules = run.open(maintenanceFolder("fejleszt"), "ellenorz", true, "KONVELLENORZ");
    if (!rules) return;
    int changed = 0;
    for (rules->goTop(); !rules->eof(); rules->skip(1)) {
        const std::string condition = fieldText(*rules, "VEGREHAJT");
        const OldStatementCondition* c = nullptr;
        for (const OldStatementCondition& candidate : kOldStatementConditions)
            if (conversionHoldsToken(condition, candidate.token)) c = &candidate;
        if (!c) continue;
        putConverted(*rules, "KIF", convertedStatementCheck(fieldText(*rules, "KIF"), c->token));
        putConverted(*rules, "SZKIF", convertedStatementCheck(fieldText(*rules, "SZKIF"), c->token));
        if (!fieldText(*rules, "SZO").empty()) putConverted(*rules, "SZO", c->code);
        ++changed;
    }
    run.finish(term::cp852("Kész: ") + std::to_string(changed) + term::cp852(" szabály"));
}

void UJJKOD(ToolRun& run, const std::vector<std::string>&) {
    table::WorkArea* rules = run.open(maintenanceFolder("fejleszt"), "valtas", true, "KONVVALTAS");
    if (!rules) return;
    int changed = 0;
    for (rules->goTop(); !rules->eof(); rules->skip(1)) {
        const std::string giving = fieldText(*rules, "ATADO_T");
        const std::string expression = fieldText(*rules, "KIF");
        if (expression.empty() || giving.empty() || giving == "J" || giving == "Y") continue;
        putConverted(*rules, "KIF", convertedTransfer(expression));
        ++changed;
    }
    run.finish(term::cp852("Kész: ") + std::to_string(changed) + term::cp852(" szabály"));
}

VEMO_TOOLS({{"KIEGKONV", 0, 0, "", KIEGKONV}, {"UJKIEGKOD", 0, 0, "", UJKIEGKOD}, {"UJJKOD", 0, 0, "", UJJKOD}});

}  // namespace
}  // namespace vemo::tools
