// The report model's functions that stored texts (formulas, checks, conditions, document
// texts) may call: cell references and statements of the formula engine, and the read-only
// cell, data and unit functions. Nothing here writes to disk.
#include "domain/cella.h"
#include "platform/runtime/functions.h"
#include "tables/formula_engine.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

std::string text(const Args& a, size_t i) { return std::string(a[i].asText()); }
std::optional<int> optInt(const Args& a, size_t i) { return a[i].isNumber() ? std::optional<int>(a[i].asInt()) : std::nullopt; }

Value fnS(Args& a) {
    if (a.size() >= 4) return S(text(a, 0), text(a, 1), text(a, 2), text(a, 3));
    return S(text(a, 0), text(a, 1), {}, text(a, 2));
}
Value fnKer(Args& a) { return Value(KER(text(a, 0), text(a, 1), text(a, 2), text(a, 3))); }
Value fnPrgnullaz(Args& a) { return Value(PRGNULLAZ(text(a, 0), text(a, 1), text(a, 2), text(a, 3), a.has(4) ? text(a, 4) : "minden")); }
Value fnCella(Args& a) { return CELLA(a[0], a[1], a[2], a[3], a[4], a[5].asLogical()); }
Value fnKitoltotte(Args& a) { return Value(KITOLTOTTE(text(a, 0), a[1].asLogical(true), a[2].asLogical())); }
Value fnVanadat(Args& a) { return Value(VANADAT(text(a, 0))); }
Value fnOszlopbanadat(Args& a) { return Value(OSZLOPBANADAT(text(a, 0), text(a, 1))); }
Value fnSorbanadat(Args& a) { return Value(SORBANADAT(text(a, 0), text(a, 1), text(a, 2))); }
Value fnVizsgalgat(Args& a) { return Value(VIZSGALGAT(text(a, 0), text(a, 1))); }
Value fnMegys(Args& a) { return Value(MEGYS(text(a, 0))); }
Value fnOszlopkod(Args& a) { return Value(OSZLOPKOD(text(a, 0), text(a, 1), a[2].asInt(0), text(a, 3))); }
Value fnOszlopkodcsere(Args& a) { return Value(OSZLOPKODCSERE(text(a, 0), text(a, 1))); }
Value fnOszlop(Args& a) {
    const bool wantNumber = std::string(a[1].asText("N")) != "C";
    if (a[0].isNumber()) return wantNumber ? a[0] : Value(OSZLOP_C(a[0].asInt()));
    return wantNumber ? Value(OSZLOP_N(text(a, 0))) : a[0];
}
Value fnAtvalt(Args& a) {
    return ATVALT(a[0], text(a, 1), a[2].asInt(), text(a, 3), optInt(a, 4), a[5].asInt(0), a[6].asNumber(0));
}
Value fnMeCs(Args& a) { return Value(ME_CS(optInt(a, 0), a[1].asInt())); }
Value fnDnemCs(Args& a) { return Value(DNEM_CS(text(a, 0), a[1].asInt())); }
Value fnTablaMe(Args& a) { return Value(TABLA_ME(text(a, 0))); }
Value fnTablaDn(Args& a) { return Value(TABLA_DN(text(a, 0))); }
Value fnBeszme(Args&) { return Value(BESZME()); }
Value fnBeszdn(Args&) { return Value(BESZDN()); }
Value fnDevizaskell(Args& a) { return Value(DEVIZASKELL(text(a, 0))); }
Value fnTaTablaKod(Args& a) { return Value(TA_TABLA_KOD(text(a, 0))); }
Value fnValidAdat(Args& a) { return Value(VALID_ADAT(text(a, 0), a[1])); }
Value fnSzetbont(Args& a) {
    Array pieces;
    for (const std::string& p : SZETBONT(text(a, 0))) pieces.push_back(Value(p));
    if (a.size() > 1 && a[1].isArray()) a[1].arr() = pieces;
    else if (a.size() > 1) a.ref(1) = Value::array(pieces);
    return Value::array(std::move(pieces));
}
Value fnInitert(Args& a) { return INITERT(a[0].asText(" ").empty() ? ' ' : a[0].asText(" ")[0]); }
Value fnTablakiszamol(Args& a) {
    TABLAKISZAMOL(text(a, 0), !a.has(1) || a[1].asLogical());
    return {};
}
Value fnElvvonal(Args& a) { return Value(ELVVONAL(a[0].asText())); }
Value fnOsszSor(Args& a) { return Value(OSSZ_SOR(a[0].asText())); }

VEMO_FUNCTIONS({
    {"S", fnS, 3, 4, "table, row, [row2,] column"},
    {"KER", fnKer, 4, 4, "row1, row2, column, target row"},
    {"TABLAKISZAMOL", fnTablakiszamol, 1, 2, "table, write"},
    {"PRGNULLAZ", fnPrgnullaz, 3, 5, "row1, row2, column, table, mode"},
    {"CELLA", fnCella, 3, 6, "tables, rows, columns, currency, unit, no fill check"},
    {"KITOLTOTTE", fnKitoltotte, 1, 3, "table, document check, no tax map"},
    {"VANADAT", fnVanadat, 1, 1, "table"},
    {"OSZLOPBANADAT", fnOszlopbanadat, 2, 2, "table, column"},
    {"SORBANADAT", fnSorbanadat, 2, 3, "table, row, skipped columns"},
    {"VIZSGALGAT", fnVizsgalgat, 2, 2, "from row, to row"},
    {"MEGYS", fnMegys, 0, 1, "table"},
    {"OSZLOPKOD", fnOszlopkod, 1, 4, "code, table, column count, many columns"},
    {"OSZLOPKODCSERE", fnOszlopkodcsere, 1, 2, "formula, table"},
    {"OSZLOP", fnOszlop, 1, 2, "column, N or C"},
    {"ATVALT", fnAtvalt, 4, 7, "value, from currency, from unit, to currency, to unit, decimals, rate"},
    {"ME_CS", fnMeCs, 0, 2, "unit, form"},
    {"DNEM_CS", fnDnemCs, 0, 2, "currency, form"},
    {"TABLA_ME", fnTablaMe, 1, 1, "table"},
    {"TABLA_DN", fnTablaDn, 1, 1, "table"},
    {"BESZME", fnBeszme, 0, 0, ""},
    {"BESZDN", fnBeszdn, 0, 0, ""},
    {"DEVIZASKELL", fnDevizaskell, 1, 1, "table"},
    {"TA_TABLA_KOD", fnTaTablaKod, 1, 1, "table"},
    {"VALID_ADAT", fnValidAdat, 2, 2, "table, value"},
    {"SZETBONT", fnSzetbont, 1, 2, "list, @array"},
    {"INITERT", fnInitert, 1, 1, "type"},
    {"ELVVONAL", fnElvvonal, 1, 1, "row id"},
    {"OSSZ_SOR", fnOsszSor, 1, 1, "row id"},
});

}  // namespace
}  // namespace vemo
