// TAO_XML_KESZIT: the current return written as the import XML of the form-filling program.
// Reads the return (report model, `tabla`, `cellak`), the map `apeh`, the company object and
// `cimek`; writes the XML file into the folder of setting "anyk_xml_xcz" and the dating of the
// return into `cimek` (under a record lock).
#include "filing/tao_xml.h"

#include <string>

#include "companies/company_object.h"
#include "domain/cella.h"
#include "domain/cimek.h"
#include "domain/company_values.h"
#include "domain/periods.h"
#include "filing/anyk_inditas.h"
#include "foundation/ticonv.h"
#include "filing/urlap_xml.h"
#include "platform/runtime/memvars.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/date.h"
#include "shell/dbopen.h"
#include "shell/lecserel.h"
#include "shell/locks.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "ui/ablak.h"
#include "ui/general_read.h"
#include "ui/get.h"
#include "ui/uzenet.h"
#include "platform/term/input.h"
#include "platform/term/keys.h"
#include "platform/table/areas.h"

namespace vemo {
namespace {

using term::cp852;

constexpr const char* kDeclaration = "<?xml version= \"1.0\" encoding=\"utf-8\"?>";
constexpr const char* kKeszitOwner = "TAOXMLKESZIT";

// The failures of map rows as one message (at most ten named).
std::string failureText(const std::vector<MapFailure>& failures, const char* ending) {
    std::string text = cp852("A mezőtérkép alapján nem minden érték állítható elő:");
    size_t shown = 0;
    for (const MapFailure& f : failures) {
        if (++shown > 10) {
            text += ";" + cp852("... és még ") + std::to_string(failures.size() - 10) + cp852(" mező");
            break;
        }
        text += ";" + f.eazon + ": " + f.why;
    }
    return text + ";" + cp852(ending);
}

// Writes the dating into the `cimek` row "KELT_TAO", adding the row (with the country and
// town of the place of signing) when it is missing.
void storeDating(Date d) {
    DBOPEN(kKeszitOwner, "cimek", publicText("PATH1"));
    table::WorkArea& a = *table::areas().area(table::areas().aliasArea("CIMEK"));
    std::string key = "KELT_TAO";
    if (!model::seekIn(a, "cimek", key)) {
        const std::string country = CIMADAT("kelt_besz", "orszag"), town = CIMADAT("kelt_besz", "varos");
        a.append();
        a.putField(a.fieldPos("TIPUS"), Value(key));
        a.putField(a.fieldPos("ORSZAG"), Value(country));
        a.putField(a.fieldPos("VAROS"), Value(town));
    } else {
        table::AreaSelection selected(a.number());
        REC_LOCK();
    }
    a.putField(a.fieldPos("DATUM"), Value(exportText(Value(d), false).value_or(std::string())));
    a.unlockRecord(0);
    DBCLOSE(kKeszitOwner);
}

}  // namespace

bool TAO_KELTEZES(char kind) {
    if (kind == 'K' || kind == 'V') return true;
    const Date stored = DATUM(CIMADAT("kelt_tao", "datum"));
    if (!stored.isEmpty() && !(stored < today())) return true;
    const int lastYear = std::atoi(targetYear().c_str()) + 2;
    const Date latest = fromYmd(lastYear, 6, 30);
    AblakParam p;
    p.top = 20;
    p.left = 5;
    p.height = 5;
    p.width = 90;
    const WINDOWSTATE w = WINDOWOPEN(p);
    term::screen().dispOutAt(1, 2, cp852("Az ÁNYK program a rendszerdátumnál korábbi keltezést figyelmeztetésként jelzi!"));
    term::screen().dispOutAt(3, 2, cp852("Itt módosíthatja a bevallás keltezését:"));
    Date chosen = stored;
    bool left = false;
    {
        PrivateFrame frame;
        memvars().declarePrivate("KELTEZES", Value(stored));
        auto get = GET::New(3, 43, Value(), "KELTEZES");
        get->PostBlock = makeBlock([stored, latest](std::span<Value>) {
            const Date d = memvars().find("KELTEZES")->asDate();
            return Value(!d.isEmpty() && !(d < stored) && !(latest < d));
        });
        GENERAL_READ(Value::array({Value(ObjectRef(get))}));
        left = term::input().lastKey() == term::K_ESC;
        chosen = memvars().find("KELTEZES")->asDate();
    }
    WINDOWCLOSE(w);
    if (left) return false;
    storeDating(chosen);
    return true;
}

void TaoDocument::writeLines(int level, std::string& out) const {
    // A line is its texts, the indentation and 24 bytes of markup: the text of thousands of
    // fields grows once instead of being copied at every doubling.
    size_t size = out.size();
    for (const FieldValue& f : fields) size += f.eazon.size() + f.value.size() + 24 + static_cast<size_t>(level);
    out.reserve(size);
    for (const FieldValue& f : fields) appendXmlDataElement("mezo", "eazon", f.eazon, f.value, 1, level, out);
}

bool buildTaoDocument(const std::string& code, TaoDocument& doc, std::vector<MapFailure>* failures) {
    const TaoKind* kind = taoKind(code.size() > 1 ? code[1] : ' ');
    ExportFields fields;
    {
        CurrentTable current(tableKey(code));
        // The map expressions read the company's addresses and persons field by field.
        const CimekSnapshot cover;
        fields = taoExportFields(code);
    }
    if (!fields.failures.empty()) {
        *failures = std::move(fields.failures);
        return false;
    }
    doc.skeleton = TXmlDocument::fromText(kDeclaration, 1);
    FormInfo info;
    info.xmlns = taxNamespace();
    info.formId = kind->formId;
    info.version = kind->version;
    info.name = CONVERT(Value(trimmed(caText("NEV"))));
    info.taxNumber = CONVERT(caMember("ADOIG"));
    info.from = BEVKEZDET();
    info.to = BEVVEGE();
    info.note = exportNote();
    doc.fieldList = &buildSkeleton(doc.skeleton, info);
    doc.fields = std::move(fields.fields);
    return true;
}

std::string TAO_XML_KESZIT(const std::string& code) {
    setXmlMemvar("XMLAZ", "");
    setXmlMemvar("XMLFILENEV", "");
    const std::string form = cp::upper(trimmed(code));
    const TaoKind* kind = form.starts_with('T') ? taoKind(form.size() > 1 ? form[1] : ' ') : nullptr;
    if (!kind) {
        W_UZENET(cp852("Az ÁNYK kapcsolat a társasági adóbevallás lapjairól kérhető."));
        return {};
    }
    if (!taoMapExists(form)) {
        W_UZENET(cp852("Ehhez a bevalláshoz nincs ÁNYK mezőtérkép, az .xml fájl nem készíthető el."));
        return {};
    }
    setXmlMemvar("XMLAZ", kind->formId);
    if (!KITOLTOTTE(form)) {
        W_UZENET(cp852("A nyomtatvány nincs kitöltve, nincs mit átadni."));
        setXmlMemvar("XMLAZ", "");
        return {};
    }
    // The export reads the cells from the report model: a copy loaded earlier is read again,
    // so that what another workstation stored since goes out too.
    HASHTABLATOROL(form);
    FELTOLT(form);
    const std::string folder = anykFolder();
    if (folder.empty()) {
        W_UZENET(cp852("Az .xml állományok tárolási helye nincs beállítva."));
        setXmlMemvar("XMLAZ", "");
        return {};
    }
    if (!TAO_KELTEZES(kind->letter)) {
        setXmlMemvar("XMLAZ", "");
        return {};
    }
    TaoDocument doc;
    std::vector<MapFailure> failures;
    if (!buildTaoDocument(form, doc, &failures)) {
        W_UZENET(failureText(failures, "Az .xml fájl nem készült el."));
        setXmlMemvar("XMLAZ", "");
        return {};
    }
    std::string base = MENTNEV(std::string(kind->formId) + "_");
    const std::string path = uniqueExportPath(folder, &base, ".xml");
    const bool written = doc.write(path);
    if (written) setXmlMemvar("XMLFILENEV", base);
    else W_UZENET(doc.skeleton.errorMsg() + ";" + UTF8TOOEM(path));
    if (registered("SZERVIZLAPOSSZEALLIT")) {
        callRegistered("SZERVIZLAPOSSZEALLIT", {Value("ANYK" + std::string(1, kind->letter))});
        callRegistered("SZERVIZLAPNYOMTAT", {Value(cp852("Szervizlap")), Value("SZ"), Value(base + "_szervizlap")});
    }
    if (!written) return {};
    ANYK_NYITAS_IMPORT(path);
    return path;
}

}  // namespace vemo
