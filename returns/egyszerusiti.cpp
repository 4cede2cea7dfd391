// EGYSZERUSITI and the print-time report form. Read the company object, the report model of
// both forms and the status stamps; write the simplified form's cells and stamps.
#include "returns/egyszerusiti.h"

#include "companies/company_object.h"
#include "companies/company_queries.h"
#include "domain/dokmod.h"
#include "domain/vegrehajt_kimarad.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/values/codepage.h"
#include "tables/formula_engine.h"
#include "tables/report_model.h"

namespace vemo {

void beszFormBeallit(const std::string& form) {
    setCaMember("bevform", Value(form));
    // The snapshot changes with it, so that no write-back of the company data during the
    // print takes the print's setting for the user's.
    if (Value* cao = memvars().find("CAO"); cao && cao->isObject()) cao->object().setMember("bevform", Value(form));
}

std::string EGYSZERUSITI(const std::string& formIn) {
    const std::string form = trimmed(cp::upper(formIn));
    if (form.empty()) return {};
    beszFormBeallit("2");
    const char kind[] = {form[0], 0};
    std::string simplified = trimmed(query::tableCode(kind));
    if (!simplified.empty() && isRoundingAid(form)) simplified += "H";
    if (simplified.empty() || simplified == form) return {};
    const std::string source = tableKey(form), target = tableKey(simplified);
    FELTOLT(source);
    FELTOLT(target, "S");
    if (const Hash* rows = tableHash(SOROK(), target))
        for (const auto& r : *rows) {
            const std::string id(r.key.asText());
            for (char column : r.value.arr()[sor::Oszlop].asText()) {
                if (column < 'C' || kColumnLetters.find(column) == std::string_view::npos) continue;
                CELLATOMB_IR(target, cellKey(id, column), Value(HCELLAADAT(source, Value(id), column).asNumber(0)));
            }
        }
    TABLAKISZAMOL(target, true);
    for (const char* stamp : {"mod", "ell"}) MODKEZEL(simplified, stamp, MODKEZEL(form, stamp));
    return simplified;
}

namespace {

Value fnEgyszerusiti(Args& a) { return Value(EGYSZERUSITI(a.text(0))); }

}  // namespace

VEMO_FUNCTIONS({{"EGYSZERUSITI", fnEgyszerusiti, 1, 1, "form"}});

}  // namespace vemo
