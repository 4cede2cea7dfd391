// Check routines of the notes' fixed-asset tables (D1000 to D1015, attached to the answers of
// questions 1 and 9) against the balance sheet, the profit-and-loss account, the tax sheet and
// the calculation, and the detail tables of balance-sheet and P&L lines against their lines.
#include <algorithm>

#include "documents/ell_kifejezesek.h"
#include "documents/kell_alap.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

using namespace kell;

// Questions 1 (intangible and tangible assets) and 9 (the other schedule) with the answers
// that attach tables; 8 and 19 carry tables of their own.
constexpr int kAssets = 1, kOther = 9, kAssets8 = 8, kOther19 = 19;
bool assetTables() { return ansIn(kAssets, {6000, 6012}); }
bool otherTables() { return ansIn(kOther, {6016, 6050}); }

std::string upper(const std::string& s) { return cp::upper(trimmed(s)); }

std::vector<std::string> without(std::vector<std::string> tables, std::initializer_list<const char*> codes) {
    std::erase_if(tables, [&](const std::string& t) {
        return std::any_of(codes.begin(), codes.end(), [&](const char* c) { return upper(t) == c; });
    });
    return tables;
}
std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// The tables of both schedules whose answers attach tables.
std::vector<std::string> scheduleTables() {
    return joined(assetTables() ? tablesOf(kAssets) : std::vector<std::string>{}, otherTables() ? tablesOf(kOther) : std::vector<std::string>{});
}

auto column(const char* letter) {
    return [letter](const std::string&) { return std::string(letter); };
}
// Column B of the named table, else the other column.
auto columnUnless(const char* table, const char* onTable, const char* otherwise) {
    return [=](const std::string& t) { return std::string(upper(t) == table ? onTable : otherwise); };
}

std::string rowText(const std::string& table, const std::string& row) {
    const Value v = cellValue(table, row, "A");
    return v.isText() ? trimmed(v.text()) : std::string();
}

// Routine 343: a row of the check answer's table exceeds the same row of the schedules.
bool summaryAboveSchedules() {
    const std::vector<std::string> compared = tablesOf(row().vazon == 6014 ? kAssets : kOther);
    std::vector<std::string> over;
    for (const std::string& table : tablesOfAnswer(row().vazon)) {
        if (!filled(table)) continue;
        FELTOLT(tableKey(table));
        const Hash* rows = tableHash(SOROK(), table);
        if (!rows) continue;
        for (const auto& line : *rows) {
            const std::string id = trimmed(line.key.asText());
            if (ELVVONAL(id)) continue;
            for (const char* c : {"B", "C", "D"}) {
                const std::optional<double> v = tableAmount(table, id, c);
                const std::optional<double> sum = sumOver(compared, id, column(c));
                if (v && sum && *v > *sum) over.push_back(rowText(table, id) + " " + c + ". oszlop");
            }
        }
    }
    if (over.empty()) return false;
    std::string line;
    for (const std::string& o : over) line += (line.empty() ? "" : " ; ") + o;
    addDetail(line);
    return true;
}

// A schedule's total against a balance-sheet amount (routines 344 to 347).
bool balanceAgainst(int row, const char* assetLine, const char* depreciationLine, const char* columnCode, const char* ownTable) {
    const std::vector<std::string> tables = tablesOf(kell::row().kazon1);
    const std::optional<double> sum = sumOver(tables, std::to_string(row), columnUnless(ownTable, "B", "D"));
    const std::optional<double> balance =
        amount(std::string("M ") + assetLine + " " + columnCode + " - M " + depreciationLine + " " + columnCode);
    if (!sum || !balance || exact(*sum, *balance)) return false;
    addDetail(term::cp852("Mérlegben: ") + number(*balance) + term::cp852(" , a táblázatokban: ") + number(*sum));
    return true;
}

// A tax-sheet amount against the schedules' amount (routines 351, 353, 410).
bool taxAgainst(double tax, double tables, const std::string& label) {
    if (exact(tax, tables)) return false;
    addDetail(label);
    return true;
}

// Routine 150: the detail table's column B total above the lines it details.
struct DetailedLines {
    std::vector<const char*> tables;
    const char* lines;
};
const DetailedLines kDetailed[] = {
    {{"D541"}, "M K3 TO + M K12 TO + M K13 TO + M K11 TO"},
    {{"D540"}, "M K30 TO + M K31 TO + M K32 TO"},
    {{"D589", "D588"}, "M K10 TO + M K43 TO + M K42 TO"},
    {{"D500", "D560"}, "M K30 TO"},
    {{"D501", "D561"}, "M K31 TO"},
    {{"D502", "D562"}, "M K32 TO"},
    {{"D503", "D563"}, "M K3 TO"},
    {{"D504", "D564"}, "M K12 TO"},
    {{"D505", "D565"}, "M K13 TO"},
    {{"D506", "D566"}, "M K11 TO"},
    {{"D507", "D542"}, "M K33 TO"},
    {{"D508", "D543"}, "M K39 TO"},
    {{"D509", "D544"}, "M K41 TO"},
    {{"D510", "D545"}, "M K42 TO"},
    {{"D511", "D567"}, "M K43 TO"},
    {{"D512", "D513", "D568", "D569"}, "M K10 TO"},
    {{"D514", "D547"}, "M K44 TO"},
    {{"D520", "D550"}, "E K4 TO"},
    {{"D521", "D551"}, "E K55 TO"},
    {{"D522", "D552"}, "E K5041 TO"},
    {{"D523", "D553"}, "E K21 TO"},
    {{"D524", "D532", "D556", "D586"}, "E K19 TO"},
    {{"D525", "D533", "D557", "D587"}, "E K5045 TO"},
    {{"D530", "D554"}, "E K53 TO"},
    {{"D531", "D555"}, "E K54 TO"},
};

bool detailAboveLines() {
    const std::string table = upper(row().parameter);
    for (const DetailedLines& d : kDetailed)
        for (const char* t : d.tables)
            if (table == t) {
                if (!filled(table)) return false;
                const std::optional<double> lines = amount(d.lines);
                return lines && TABLAOSSZESEN(table, "B") > *lines;
            }
    return false;
}

// The tax-sheet row of a schedule table named in the row's parameter ("" none).
std::string taxRow(const char* first, int base, int count) {
    const std::string table = upper(row().parameter);
    for (int i = 0; i < count; ++i)
        if (table == "D" + std::to_string(std::atoi(first + 1) + i)) return "K" + std::to_string(base + i);
    return {};
}

// A sum of tax-sheet rows in one column, present only when every row is.
std::optional<double> taxRows(int from, int to, const char* column) {
    double sum = 0;
    for (int r = from; r <= to; ++r) {
        const std::optional<double> v = tableAmount("T", "K" + std::to_string(r), column);
        if (!v) return std::nullopt;
        sum += *v;
    }
    return sum;
}

}  // namespace

void targyiEszkozRutinok(KellRutinok& r) {
    r.push_back({343, summaryAboveSchedules});
    r.push_back({344, [] { return ansIn(row().kazon1, {6000, 6012}) && balanceAgainst(1, "K30", "K2080", "EO", "D1005"); }});
    r.push_back({345, [] { return ansIn(row().kazon1, {6000, 6012}) && balanceAgainst(17, "K30", "K2080", "TO", "D1005"); }});
    r.push_back({346, [] { return ansIn(row().kazon1, {6016, 6050}) && balanceAgainst(1, "K31", "K2150", "EO", "D1013"); }});
    r.push_back({347, [] { return ansIn(row().kazon1, {6016, 6050}) && balanceAgainst(17, "K31", "K2150", "TO", "D1013"); }});
    r.push_back({348, [] {
                     if (!assetTables() && !otherTables()) return false;
                     const std::optional<double> sum = sumOver(without(scheduleTables(), {"D1005", "D1013"}), "13", column("C"));
                     const std::optional<double> pl = tableAmount("E", "K2000", "TO");
                     if (!sum || !pl || std::abs(*sum - *pl) <= 1) return false;
                     addDetail(term::cp852("Eredménykimutatásban: ") + number(*pl) + term::cp852(" , a táblázatokban: ") + number(*sum));
                     return true;
                 }});
    r.push_back({349, [] {
                     if (!assetTables() && !otherTables()) return false;
                     const std::optional<double> sum = sumOver(without(scheduleTables(), {"D1005", "D1013"}), "14", column("C"));
                     const std::optional<double> pl = tableAmount("E", "K2010", "TO");
                     return sum && pl && *sum > *pl;
                 }});
    r.push_back({350, [] {
                     if (!assetTables() && !otherTables()) return false;
                     const std::optional<double> sum = sumOver(without(scheduleTables(), {"D1005", "D1013"}), "15", column("C"));
                     const std::optional<double> pl = tableAmount("E", "K2015", "TO");
                     return sum && pl && *sum > *pl;
                 }});
    r.push_back({351, [] {
                     if (!ansIn(row().kazon1, {6000, 6012})) return false;
                     const std::vector<std::string> tables = tablesOf(row().kazon1);
                     bool found = false;
                     const std::optional<double> gross = sumOver(tables, "17", column("B")), grossTax = tableAmount("T", "K2500", "C");
                     if (gross && grossTax)
                         found |= taxAgainst(*grossTax, *gross, term::cp852("Bruttó érték Ta. táblában:") + number(*grossTax) +
                                                                    term::cp852(" , kieg. táblában:") + number(*gross));
                     const std::optional<double> net = sumOver(tables, "17", columnUnless("D1005", "B", "D")), netTax = tableAmount("T", "K2500", "D");
                     if (net && netTax)
                         found |= taxAgainst(*netTax, *net, term::cp852("Nettó érték Ta. táblában:") + number(*netTax) +
                                                                term::cp852(" , kieg. táblában:") + number(*net));
                     return found;
                 }});
    r.push_back({352, [] {
                     if (!ansIn(row().kazon1, {6000, 6012})) return false;
                     const std::vector<std::string> tables = without(tablesOf(row().kazon1), {"D1005"});
                     const std::optional<double> r13 = sumOver(tables, "13", column("C")), r11 = sumOver(tables, "11", column("C"));
                     const std::optional<double> tax = tableAmount("T", "K2510", "C");
                     return r13 && r11 && tax && !exact(*tax, *r13 - *r11);
                 }});
    r.push_back({353, [] {
                     const std::string tax = taxRow("D1008", 2511, 4), table = upper(row().parameter);
                     if (tax.empty()) return false;
                     bool found = false;
                     const std::optional<double> c = tableAmount("T", tax, "C"), r13 = tableAmount(table, "13", "C"), r11 = tableAmount(table, "11", "C");
                     if (c && r13 && r11) found |= taxAgainst(*c, *r13 - *r11, rowText(table, "13") + term::cp852(" kisértékű écs nélkül"));
                     const std::optional<double> e = tableAmount("T", tax, "E"), r18 = tableAmount(table, "18", "C");
                     if (e && r18 && r11) found |= taxAgainst(*e, *r18 - *r11, rowText(table, "18") + term::cp852(" kisértékű écs nélkül"));
                     return found;
                 }});
    r.push_back({354, [] {
                     if (!ansIn(row().kazon1, {6000, 6012})) return false;
                     const std::vector<std::string> tables = without(tablesOf(row().kazon1), {"D1005"});
                     const std::optional<double> r18 = sumOver(tables, "18", column("C")), r11 = sumOver(tables, "11", column("C"));
                     const std::optional<double> tax = tableAmount("T", "K2510", "E");
                     return r18 && r11 && tax && !exact(*tax, *r18 - *r11);
                 }});
    r.push_back({355, [] {
                     if (!ansIn(row().kazon1, {6000, 6012})) return false;
                     const std::optional<double> r14 = sumOver(without(tablesOf(row().kazon1), {"D1005"}), "14", column("C"));
                     const std::optional<double> tax = tableAmount("T", "K2510", "D");
                     return r14 && tax && !exact(*tax, *r14);
                 }});
    r.push_back({356, [] {
                     std::vector<std::string> tables;
                     const std::pair<int, int> kWithout[] = {{kAssets, 6013}, {kOther, 6055}, {kAssets8, 6015}, {kOther19, 6065}};
                     for (const auto& [question, none] : kWithout)
                         if (answered(question) && ans(question) != none) tables = joined(tables, tablesOf(question));
                     if (tables.empty()) return false;
                     double total = 0;
                     for (const std::string& t : tables) {
                         if (!filled(t)) continue;
                         switch (row().vazon) {
                             case 2350: total += TABLAOSSZESEN(t, "B"); break;
                             case 2390: total += TABLAOSSZESEN(t, "C"); break;
                             case 2430: total += tableAmount(t, "13", "C").value_or(0); break;
                             case 2450: total += tableAmount(t, "14", "C").value_or(0) + tableAmount(t, "15", "C").value_or(0); break;
                             default: return false;
                         }
                     }
                     return !exact(total, 0);
                 }});
    r.push_back({370, [] {
                     if (!filled("K") || (!assetTables() && !otherTables())) return false;
                     const std::optional<double> calc = tableAmount("K", "0503", "D"), sum = sumOver(scheduleTables(), "18", column("C"));
                     if (!calc || !sum || exact(*calc, *sum)) return false;
                     addDetail(term::cp852("Kalkulációban: ") + number(*calc) + term::cp852(" , a táblázatokban: ") + number(*sum));
                     return true;
                 }});
    r.push_back({410, [] {
                     const std::string tax = taxRow("D1008", 2501, 5), table = upper(row().parameter);
                     if (tax.empty()) return false;
                     bool found = false;
                     const std::optional<double> c = tableAmount("T", tax, "C"), b17 = tableAmount(table, "17", "B");
                     if (c && b17) found |= taxAgainst(*c, *b17, term::cp852("(bruttó érték)"));
                     const std::optional<double> d = tableAmount("T", tax, "D"), d17 = tableAmount(table, "17", "D");
                     if (d && d17) found |= taxAgainst(*d, *d17, term::cp852("(nettó érték)"));
                     return found;
                 }});
    r.push_back({411, [] {
                     const std::optional<double> gross = taxRows(2501, 2505, "C"), net = taxRows(2501, 2505, "D");
                     if (!gross || !net) return false;
                     bool found = false;
                     if (const std::optional<double> b17 = tableAmount("D1015", "17", "B"); b17 && *b17 < *gross) {
                         addDetail(term::cp852("(bruttó érték)"));
                         found = true;
                     }
                     if (const std::optional<double> d17 = tableAmount("D1015", "17", "D"); d17 && *d17 < *net) {
                         addDetail(term::cp852("(nettó érték)"));
                         found = true;
                     }
                     return found;
                 }});
    r.push_back({412, [] {
                     const std::string tax = taxRow("D1008", 2511, 5), table = upper(row().parameter);
                     if (tax.empty()) return false;
                     const std::optional<double> d = tableAmount("T", tax, "D"), c14 = tableAmount(table, "14", "C");
                     return d && c14 && !exact(*d, *c14);
                 }});
    r.push_back({413, [] {
                     const std::optional<double> total = taxRows(2511, 2515, "D"), c14 = tableAmount("D1015", "14", "C");
                     return total && c14 && *c14 < *total;
                 }});
    r.push_back({415, [] {
                     const std::optional<double> total = taxRows(2511, 2514, "C");
                     const std::optional<double> c13 = tableAmount("D1015", "13", "C"), c11 = tableAmount("D1015", "11", "C");
                     return total && c13 && c11 && *c13 - *c11 < *total;
                 }});
    r.push_back({416, [] {
                     const std::optional<double> total = taxRows(2511, 2515, "E"), c18 = tableAmount("D1015", "18", "C");
                     return total && c18 && *c18 < *total;
                 }});
    r.push_back({417, [] {
                     if (ans(kAssets) != 6000 && ans(kOther) != 6016) return false;
                     const std::vector<std::string> tables =
                         without(joined(tablesOf(kAssets), tablesOf(kOther)), {"D1000", "D1012", "D1013"});
                     const std::optional<double> sum = sumOver(tables, "11", column("C")), tax = tableAmount("T", "K2516", "C");
                     return sum && tax && *sum > *tax + 1;
                 }});
    r.push_back({150, detailAboveLines});
}

}  // namespace vemo
