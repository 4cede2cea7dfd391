// enterDemoCompany: the register row through createPeriodRow, the folder from the template,
// the figures through ADATBEIR, the forms' change stamps through MODKEZEL, the company's data
// put into the answers of its notes through SZCSERE and the notes answered by the quick fill, as
// at a document's first opening.
#include "tools/demo_company.h"

#include <set>
#include <stdexcept>

#include "companies/company_object.h"
#include "companies/period_folder.h"
#include "companies/register.h"
#include "documents/dokumentum.h"
#include "documents/gyorsfelt.h"
#include "domain/answer_substitution.h"
#include "domain/dokmod.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/values/settings.h"
#include "shell/catalogue.h"
#include "shell/dbopen.h"
#include "shell/run_settings.h"
#include "tables/report_model.h"
#include "tools/program_folder.h"

namespace vemo {
namespace {

constexpr const char* kDemoCompanyOwner = "DEMOCEG";

void setPublic(const char* name, const std::string& text) { memvars().declarePublic(name) = Value(text); }

// The table settings the program runs with, and the folders it starts from.
void runIn(const std::string& programFolder) {
    workIn(programFolder);
    useRunningTableSettings();
    setPublic("PATH0", programFolder);
    setPublic("PATH1", "");
    setPublic("PATH2", sys::joinPath(programFolder, "standard"));
    setPublic("NYELV", "M");
    ILISTA();
}

const Value& valueOf(const TableText& t, const TableText::Record& r, std::string_view field) {
    for (size_t i = 0; i < t.fields.size(); ++i)
        if (t.fields[i].name == field) return r.values[i];
    throw std::runtime_error("figures.table: no field " + std::string(field));
}

}  // namespace

std::string enterDemoCompany(const std::string& programFolder, const std::string& textsFolder) {
    runIn(programFolder);
    const TableText row = readTableTextFile(sys::joinPath(textsFolder, "partner.table"));
    if (row.records.size() != 1) throw std::runtime_error("partner.table: one register row expected");

    DBOPEN(kDemoCompanyOwner, "partner", programFolder);
    table::WorkArea& partner = *table::areas().current();
    const std::string code = createPeriodRow(partner, [&row](table::WorkArea& p, const std::string& newCode) {
        for (size_t i = 0; i < row.fields.size(); ++i) p.putField(p.fieldPos(row.fields[i].name), row.records[0].values[i]);
        p.putField(p.fieldPos("KOD"), Value(newCode));
        p.putField(p.fieldPos("APA"), Value(newCode));
    });
    DBCLOSE(kDemoCompanyOwner);
    if (code.empty()) throw std::runtime_error("the register has no free company code");

    const std::string folder = periodFolderOf(code);
    copyTemplateInto(folder);
    buildTableFolder(sys::joinPath(textsFolder, "period"), folder);

    setPublic("PATH1", folder);
    const TableText figures = readTableTextFile(sys::joinPath(textsFolder, "figures.table"));
    std::set<std::string> filled;
    for (const TableText::Record& r : figures.records) {
        const std::string form = trimmed(valueOf(figures, r, "TABLA").asText());
        const std::string column(valueOf(figures, r, "CELLA").asText());
        ADATBEIR(form, std::string(valueOf(figures, r, "SORAZ").asText()), column.empty() ? ' ' : column[0],
                 valueOf(figures, r, "ERTEK"), 'N', {}, false);
        filled.insert(form);
    }
    // A form counts as filled by its change stamp, as after an entry in the table editor.
    for (const std::string& form : filled) MODKEZEL(form, "MOD", modStampNow(), folder);
    createCompanyObjects();
    PARTNER_FELTOLT(code);
    SZCSERE(0, CSERE_SZOVEG());
    // The first opening of the notes with the fill helper accepted: the shipped rules answer
    // every question from the company's data and figures.
    setPublic("MIEZ", "K");
    if (DOKSINYIT(kDemoCompanyOwner, "K", "S")) GYORSFELT(false);
    setPublic("MIEZ", "");
    DBCLOSE();
    return code;
}

}  // namespace vemo
