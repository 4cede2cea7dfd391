// TABLAROGZ, the table editor: opening with the load, the reservation and the opening
// recalculation; the editor of the table or its page bar; the edit stored through FELVETEL
// only under the table's reservation, or abandoned. Registered for stored texts.
#include "tables/tablarogz.h"

#include <algorithm>

#include "platform/runtime/callstack.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/term/screen.h"
#include "platform/values/codepage.h"
#include "tables/formula_engine.h"
#include "tables/report_model.h"
#include "tables/szerkeszto.h"
#include "tables/tablafoglalas.h"

namespace vemo {

using namespace term;
using tablaszerk::addFlag;
using tablaszerk::centred;
using tablaszerk::Szerkeszto;

namespace {

// Every cell's value at load becomes its current value (a table already in the model).
void resetLoadValues(const std::string& key) {
    std::vector<std::string> group{key};
    if (const Value& subs = tfejItem(key, "kistabla"); subs.isArray())
        for (const Value& sub : subs.arr()) group.push_back(tableKey(sub.asText()));
    for (const std::string& t : group)
        for (auto& cell : tableCells(t))
            if (cell.value.isArray() && cell.value.arr().size() > cellaelem::Eredeti)
                cell.value.arr()[cellaelem::Eredeti] = cell.value.arr()[cellaelem::Ertek];
}

}  // namespace

std::string ROGZITHETO(const std::string& code, const std::string& rowId, char column, int helpMode) {
    return tablaszerk::ROGZITHETO_impl(tableKey(code), rowId, column, helpMode);
}

std::string TABLAROGZ(const std::string& code, const TablaDoboz& boxIn, const std::string& modeIn, const TablaJogok& rights,
                      int helpMode, std::string& startRow, const std::vector<std::string>& extraKeys) {
    ProcScope scope("TABLAROGZ");
    PrivateFrame frame;
    const std::string key = tableKey(code);
    const std::string mode = cp::upper(modeIn);
    memvars().declarePrivate("ROGZMOD", Value(mode));
    memvars().declarePrivate("_SEGIT", Value(helpMode));
    memvars().declarePrivate("KEZDOKULCS", Value(startRow));
    const bool loaded = tableHash(TFEJ(), key) != nullptr;
    if (!FELTOLT(key, "S") && !loaded) return "TABLATERV";
    const Value& widths = tfejItem(key, "meret");
    if (!widths.isArray() || widths.arr().empty()) return "TABLATERV";
    CurrentTable current(key);

    std::string result;
    const bool edit = mode != "LEK";
    std::optional<TablaFoglalas> reservation;
    if (edit) {
        if (loaded) resetLoadValues(key);
        ORIGINAL(key, "tarol");
        reservation.emplace(key);
        if (mode == "JAVIT" && !reservation->held()) {
            ORIGINAL(key, "vissza");
            return "KILEPETT";
        }
    }
    const bool reserved = reservation && reservation->held();
    const TablaJogTomb flags = TABLAJOGOK(key, rights, extraKeys, reserved, mode);
    if (edit && mode != "JAVIT") {
        // The opening recalculation is shown; it is stored only with the reservation. With
        // the calculation support off (help mode 3) the formulas stay still, but the "?"
        // rules and the total row follow what was typed.
        KISZAMOL(key, true);
        if (CELLAMODOSULT(key)) {
            addFlag(result, "CSAKSZAMOLT");
            ORIGINAL(key, "csakszamolt_tarol");
        }
    }
    // The previous year's table: "Y" + the rights' code.
    const std::string lastYear = trimmed(rights.tavalyi).empty() ? std::string() : "Y" + trimmed(rights.tavalyi);
    if (VIRT(key)) {
        tablaszerk::lapoz(key, centred(boxIn, key), mode, flags, helpMode, reserved, result, startRow, lastYear);
    } else {
        Szerkeszto editor(key, centred(boxIn, key), mode, flags, helpMode, reserved);
        editor.setLastYear(lastYear);
        editor.run(result, startRow);
    }
    if (edit) {
        // Without the reservation nothing is written: the edit copies come back.
        FELVETEL(key, reserved ? result : std::string());
        if (result.find("UJRAKEZD") != std::string::npos) {
            const std::string form = trimmed(key).substr(0, 2);
            HASHTABLATOROL(form);
            HASHTABLATOROL(form + "D");
        }
    }
    return result;
}

namespace {

// TABLAROGZ(code, box, mode, rights, help mode, @start row, extra keys)
Value fnTablarogz(Args& a) {
    TablaDoboz box;
    if (a[1].isArray() && a[1].arr().size() >= 4) {
        const Array& b = a[1].arr();
        box = {b[0].asInt(3), b[1].asInt(0), b[2].asInt(38), b[3].asInt(0)};
    }
    TablaJogok rights;
    if (a[3].isArray()) {
        const Array& r = a[3].arr();
        auto at = [&r](size_t i) -> const Value& { return i < r.size() ? r[i] : kNil; };
        rights = {at(0).asLogical(false), std::string(at(1).asText()), at(2).asLogical(false), at(3).asLogical(false),
                  at(4).asLogical(false)};
    }
    std::vector<std::string> extra;
    if (a[6].isArray())
        for (const Value& v : a[6].arr()) extra.emplace_back(cp::upper(v.asText()));
    std::string start(a[5].asText());
    const std::string result = TABLAROGZ(std::string(a[0].asText()), box, a.has(2) ? std::string(a[2].asText()) : "SIMA", rights,
                                         a[4].asInt(1), start, extra);
    if (a.size() > 5) a.ref(5) = Value(start);
    return Value(result);
}

VEMO_FUNCTIONS({{"TABLAROGZ", fnTablarogz, 1, 7, "code, box, mode, rights, help mode, start row, extra keys"}});

}  // namespace
}  // namespace vemo
