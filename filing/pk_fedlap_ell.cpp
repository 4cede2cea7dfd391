// EBESZELLP and EBESZELLI: the cover data of the PK form and of the iFORM report checked before
// an export and when the company data groups "P" and "I" are left. The findings go to the
// company data form's lists like those of the e-report cover. Read the company object and
// `cimek`.
#include <algorithm>

#include "companies/item_validators.h"
#include "domain/cimek.h"
#include "domain/classification.h"
#include "domain/company_values.h"
#include "filing/obr_fedlap_ell.h"
#include "platform/runtime/functions.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"

namespace vemo {
namespace {

using term::cp852;

// What both checks share after their dating line: the organisation's register data (P1 comes
// first, P4 with its own text).
bool pkCoverChecks(bool withSender, const char* datingText) {
    CoverRun run;
    if (caCode("KOZZETETT") != "I")
        run.notice("P1", cp852("A beszámolót nem jelölte a cégadatoknál közzétett beszámolóként. A cégadatok beszámolási "
                               "időszak részben módosíthatja."));
    if (withSender && CIMADAT("bekuldo_pk", "hnev").empty()) run.warning("P3", cp852("A beküldő nevét kötelező megadni."), 590);
    if (CIMADAT("kelt_pk", "datum").empty()) run.warning("P4", cp852(datingText), 600);
    if (!GFERT("562,563")) {
        if (!registrationNumberValid(caTrimmed("TRV_NYILV"), caTrimmed("TRV_KOD")))
            run.warning("P5", cp852("Szervezet nyilvántartási szám kitöltési hiba, cég alapadatoknál javítható.\r\n"
                                    "1-2. pozíció megegyezik a Törvényszék kódjával, 2-3. pozíció tartalma: 01-11 értékek "
                                    "(kivéve 06), az utolsó 5 pozíció kötelezően kitöltendő"),
                        0);
        if (caTrimmed("TRV_KOD").empty())
            run.warning("P6", cp852("Bejegyző törvényszék megadása kötelező, cég alapadatoknál javítható."), 0);
        // The case number is stored with its "Pk" between the parts: without them nothing is left.
        std::string caseNumber = cp::upper(caTrimmed("UGYSZAM"));
        for (size_t at = caseNumber.find("PK"); at != std::string::npos; at = caseNumber.find("PK"))
            caseNumber.erase(at, 2);
        if (trimmed(caseNumber).empty()) run.warning("P7", cp852("Ügyszám megadása kötelező, cég alapadatoknál javítható."), 0);
    }
    return run.clean();
}

Value fnEbeszellp(Args&) { return Value(EBESZELLP()); }
Value fnEbeszelli(Args&) { return Value(EBESZELLI()); }

}  // namespace

bool EBESZELLP() { return pkCoverChecks(true, "Az ANYK űrlapon a keltezés mezők kitöltése hiányos."); }
bool EBESZELLI() { return pkCoverChecks(false, "A keltezés mezők kitöltése hiányos."); }

VEMO_FUNCTIONS({
    {"EBESZELLP", fnEbeszellp, 0, 0, ""},
    {"EBESZELLI", fnEbeszelli, 0, 0, ""},
});

}  // namespace vemo
