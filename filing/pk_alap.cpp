// What the PK form export and the iFORM export share: the known forms and their versions, the
// attachment slots, the pre-checks with their "pkxml" flags and the currency's name. Reads the
// company object, the status stamps and `pk_dnem`; writes the flags of `cegpar`.
#include <algorithm>
#include <optional>

#include "documents/dokszabalyok.h"
#include "domain/cegpar.h"
#include "domain/classification.h"
#include "domain/company_values.h"
#include "domain/model_hooks.h"
#include "domain/dokmod.h"
#include "domain/kept_reads.h"
#include "domain/report_kinds.h"
#include "filing/pk_xml.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

using term::cp852;

constexpr const char* kPkCurrencyOwner = "PKDNEM";

struct PkForm {
    const char* id;
    const char* version;
};
constexpr PkForm kPkForms[] = {{"PK-1141", "1.1"}, {"PK-1142", "1.1"}, {"PK-1143", "1.1"},
                               {"PK-1041", "1.2"}, {"PK-1042", "1.3"}, {"PK-1043", "1.3"}};

constexpr const char* kPkSlotLabels[] = {"Könyvvizsgálói jelentés:", "Szöveges beszámoló:", "Kiegészítő melléklet:",
                                         "Meghatalmazás:"};

bool pkHasReason(const std::vector<std::string>& reasons, const char* r) {
    return std::find(reasons.begin(), reasons.end(), r) != reasons.end();
}

bool pkChecked(const std::string& code) {
    const std::string state = trimmed(MODKEZEL(code, "ell", "lek"));
    return state == "1" || state == "2";
}

}  // namespace

std::optional<std::string> pkFormVersion(const std::string& formId) {
    const std::string id = trimmed(formId);
    for (const PkForm& f : kPkForms)
        if (id == f.id) return std::string(f.version);
    return std::nullopt;
}

std::vector<CsatolmanyHely> pkEmptySlots() {
    std::vector<CsatolmanyHely> slots;
    for (const char* label : kPkSlotLabels) slots.push_back({false, {}, {}, cp852(label)});
    return slots;
}

std::string pkSlotDescription(const std::string& formId, int slot) {
    static constexpr const char* kTexts[] = {"-01 Könyvvizsgálói jelentés", "-02 Szöveges beszámoló",
                                             "-03 Kiegészítő melléklet", "-04 Meghatalmazás"};
    const std::string id = trimmed(formId);
    // The forms ending in 1 have no slot for the notes: their authorisation is the third item.
    if (slot == 4 && !id.ends_with('2') && !id.ends_with('3')) return id + cp852("-03 Meghatalmazás");
    return id + cp852(kTexts[slot - 1]);
}

PkPrecheck pkPrecheck() {
    for (const char* flag : {"alabontott", "tipuselter", "hibas", "kozhell"}) NYPMOD(flag, "", "pkxml");
    PkPrecheck r;
    if (ALSOR("M") || ALSOR("E")) r.reasons.push_back("ALABONTOTT");
    for (const std::string& form : {trimmed(hooks::tipusKeres("M")), trimmed(hooks::tipusKeres("E"))})
        if (!form.empty() && !pkChecked(form) && !pkHasReason(r.reasons, "HIBAS")) r.reasons.push_back("HIBAS");
    if (r.reasons.empty() && (CIVIL() || caCode("KOZH") == "I") && !pkChecked("H")) r.reasons.push_back("KOZHELL");
    if (r.reasons.empty()) {
        r.allowed = true;
    } else if (r.reasons == std::vector<std::string>{"ALABONTOTT"}) {
        r.allowed = true;
        NYPMOD("alabontott", "I", "pkxml");
    } else {
        for (const char* flag : {"hibas", "kozhell"})
            if (pkHasReason(r.reasons, flag[0] == 'h' ? "HIBAS" : "KOZHELL")) NYPMOD(flag, "I", "pkxml");
    }
    return r;
}

std::string pkRefusalText(const std::string& formId) {
    return cp852("A program a ") + trimmed(formId) +
           cp852(" közhasznúsági beszámoló és melléklet exportját nem támogatja.;Okát a szervizlap tartalmazza.");
}

std::string PK_DNEM() {
    // The currencies' names are asked for on every run of the forms: kept while the table stays.
    static KeptReads names("pk_dnem", false);
    const std::string code = trimmed(caText("DNEM"));
    return names.value(publicText("PATH2"), code, [&code] {
        DBOPEN(kPkCurrencyOwner, "pk_dnem", publicText("PATH2"), "PK_DNEM");
        std::string name = code;
        if (table::WorkArea* a = table::areas().area(table::areas().aliasArea("PK_DNEM"))) {
            for (a->goTop(); !a->eof(); a->skip(1))
                if (cp::upper(fieldText(*a, "KOD")) == cp::upper(code)) {
                    name = fieldText(*a, "NEV");
                    break;
                }
        }
        DBCLOSE(kPkCurrencyOwner);
        return name;
    });
}

}  // namespace vemo
