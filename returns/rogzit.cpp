// ROGZIT: a form of the list in the table editor, and what a stored edit changes in its
// state, in the documents and in the form's rounding-aid partner. Reads the current
// `bevallas` line; writes the status store.
#include <string>
#include <vector>

#include "domain/dokmod.h"
#include "domain/elozo_kapcsolat.h"
#include "domain/kiegmod.h"
#include "domain/report_kinds.h"
#include "platform/table/areas.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "returns/bev.h"
#include "returns/billent.h"
#include "returns/sajat_sorok.h"
#include "returns/urlaplista.h"
#include "shell/dbopen.h"
#include "tables/report_model.h"
#include "tables/tablarogz.h"
#include "ui/ablak.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

bool hasFlag(const std::string& result, std::string_view flag) {
    return ("," + result + ",").find("," + std::string(flag) + ",") != std::string::npos;
}

// The keys the editor offers beyond its own, by the kind of form.
std::vector<std::string> extraKeys(const std::string& code) {
    switch (code.empty() ? ' ' : code[0]) {
        case 'M': return {"T_E", "T_T", "B"};
        case 'E': return {"T_M", "T_T", "B"};
        case 'T': return {"T_M", "T_E", "T_K", "B"};
        case 'K': return {"T_M", "T_E", "T_T", "B"};
        default: return {"B"};
    }
}



// What a stored edit of the form changes in its state and in the forms beside it.
void afterStoredEdit(const std::string& code, const JeloltSorok& marked) {
    const bool finalised = !MODKEZEL(code, "lez").empty();  // the change record clears it
    DATUMMOD(code, true);
    if (!isRoundingAid(code)) KIEGMOD(code, marked);
    if (finalised) {
        W_UZENET(term::cp852("A módosítás miatt a nyomtatvány véglegesítése feloldásra került."));
    }
    // A tax sheet's currency version edited while its HUF sheet has been compiled: the HUF
    // sheet follows only when compiled again.
    if (isCurrencyTaxTable(code)) {
        const std::string hufSheet = code.substr(0, 2) + code.substr(3);
        if (!MODKEZEL(hufSheet, "mod").empty()) {
            W_UZENET(term::cp852(
                "Figyelem!;A beszámoló devizaneme/mértékegységében összeállított adóbevallás;módosított adatai NEM "
                "kerülnek automatikusan átvezetésre az 1000HUF-os bevalláson,;ott az adatok frissítése csak az "
                "F3-Adatátvétel funkció újbóli indítására történik meg!"));
            for (const char* state : {"ell", "kul", "lez"}) MODKEZEL(hufSheet, state, "");
        }
    }
}

}  // namespace

void ROGZIT(int helpMode) {
    table::WorkArea& list = *table::areas().area(table::areas().aliasArea("BEVALLAS"));
    const std::string code = cp::upper(fieldText(list, "TABLA"));
    KEPERNYO(1, term::cp852("Beszámolók, bevallások"));
    TablaJogok rights;
    rights.irhat = true;
    rights.segit = true;
    // Last year's form to look at (Alt-V): none for a rounding aid or without a link.
    if (!isRoundingAid(code)) rights.tavalyi = lastYearsForm(code);
    TablaDoboz box;
    box.top = 2;
    box.bottom = term::screen().maxRow() - 4;
    std::string startRow;
    for (;;) {
        // The rows that feed the documents, as they were before the edit.
        JeloltSorok marked;
        if (!isRoundingAid(code) && FELTOLT(code, "S")) marked = TABLATARTALOM(code);
        const std::string result = TABLAROGZ(code, box, "FOLY", rights, helpMode, startRow, extraKeys(code));
        if (hasFlag(result, "MODOSITOTT")) {
            afterStoredEdit(code, marked);
            if (isStatement(code)) sajatSorokEgyeztetese(code);
        }
        if (!hasFlag(result, "UJRAKEZD")) break;
        // A restart request: the entry changed what the rows of the form hold.
        BILLENT({code}, false, true);
    }
}

}  // namespace vemo
