// The form list's print (F10) in a build without the page printer: the output format is
// chosen (FORMATUMVALASZT); RTF is written by RTF_BEVNY in a Hungarian print context, after the
// form's print stamp and the statement's check sheet ("ell_lap", when the print parameters of
// the form's group ask for it); printing on paper or to PDF answers "not available" and
// changes nothing. The page printer's NYOMTAT, with its languages, currencies and working
// copies, takes this routine's place and hands RTF_BEVNY its print context the same way.
// Reads the form list's current `bevallas` row, the company object and its parameters; writes
// the form's print stamp (`dokmod`).
#include "companies/company_object.h"
#include "documents/nyomtatasi_kornyezet.h"
#include "domain/cegpar.h"
#include "domain/dokmod.h"
#include "domain/output_names.h"
#include "filing/szervizlap.h"
#include "output/rtf_writers.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "shell/module_calls.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

// The print parameters' group of a form: statements "besz", the tax calculation "kalk", the
// tax return "bev".
const char* parameterGroup(const std::string& form) {
    const char kind = form.size() > 1 && form[0] == 'Y' ? form[1] : form[0];
    return kind == 'K' ? "kalk" : kind == 'T' ? "bev" : "besz";
}

void nyomtat(const std::string& formIn) {
    const std::string form = trimmed(formIn);
    if (form.empty()) return;
    PrivateFrame frame;
    const bool doubleEntry = caText("konyv") == "2";
    nyomtatasiKornyezet({"B", KELTE("kelt_besz"), {}, nemAuditalt() && doubleEntry, 0, {}});
    memvars().declarePrivate("MIEZ", Value(""));
    memvars().declarePrivate("NYELV", Value("M"));
    memvars().declarePrivate("_LABLEC", Value(caText("alairm") == "I" ? 1 : 2));
    const int format = FORMATUMVALASZT("B");
    if (format == 1) throw NotAvailable();
    if (format != 2) return;
    const std::string base = form.ends_with("SEG") ? form.substr(0, form.size() - 3) : form;
    MODKEZEL(base, "nyomt", modStampNow());
    if (NYPKIVESZ("ell_lap", parameterGroup(form)) == "I") SZERVIZLAPOSSZEALLIT("ell_lap");
    else szlapBeallit({});
    RTF_BEVNY();
}

Value fnNyomtat(Args& a) {
    nyomtat(std::string(a[0].asText()));
    return {};
}

}  // namespace

VEMO_FUNCTIONS({{"NYOMTAT", fnNyomtat, 0, 1, "form"}});

}  // namespace vemo
