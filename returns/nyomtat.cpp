// NYOMTAT and the print context of a statement. Reads the form list's current `bevallas` row,
// the company object, its print parameters (`cegpar`) and places of signing (`cimek`); writes
// the print stamp (`dokmod`) and, for the time of the print, the changes its steps undo.
#include "returns/nyomtat.h"

#include <cstdio>

#include "companies/company_object.h"
#include "documents/nyomtatasi_kornyezet.h"
#include "domain/cegpar.h"
#include "domain/cimek.h"
#include "domain/classification.h"
#include "domain/dokmod.h"
#include "domain/output_names.h"
#include "domain/report_kinds.h"
#include "domain/wording.h"
#include "filing/szervizlap.h"
#include "output/bevnyomt.h"
#include "output/rtf_writers.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/trim.h"
#include "returns/egyszerusiti.h"
#include "returns/elhagyhato_sorok.h"
#include "returns/masik_devizanem.h"
#include "returns/munkapeldany.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "ui/ablak.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

using table::WorkArea;
using term::cp852;

constexpr const char* kNyomtatOwner = "NYOMTAT";

std::function<void(std::string_view)>& watcher() {
    static std::function<void(std::string_view)> w;
    return w;
}

void step(std::string_view name) {
    if (watcher()) watcher()(name);
}

WorkArea* aliasArea(const char* alias) {
    const int n = table::areas().aliasArea(alias);
    return n ? table::areas().area(n) : nullptr;
}

// The form list and the table heads stand on the form (the state both had is given back
// when the print ends).
void standOn(const std::string& form) {
    for (const auto& [alias, order] : {std::pair{"bevallas", "tabla"}, std::pair{"tablafej", "tablafej"}}) {
        WorkArea* a = aliasArea(alias);
        if (!a) continue;
        const table::AreaSelection selected(a->number());
        a->setFilter({});
        model::seekIn(*a, order, tableKey(form));
    }
}


void setContext(const char* name, Value v) { memvars().assign(name, std::move(v)); }

// The display widths the micro-entity balance sheet's page prints with, in its head and in
// the model, for the time of the print.
void microPageWidths(Visszavonasok& undo) {
    const std::string page = tableKey("MM1");
    model::OpenTables open(kNyomtatOwner);
    WorkArea* h = open.open("tablafej", periodFolder(), "NYMM1FEJ");
    if (!h || !model::seekIn(*h, "tablafej", page)) return;
    const uint32_t record = h->recno();
    const Value before = h->getField(h->fieldPos("MERET"));
    Hash* model = tableHash(TFEJ(), page);
    const Value modelBefore = model ? model->get("meret") : Value();
    const auto put = [page, record](const Value& widths, const Value& modelWidths) {
        model::OpenTables again(kNyomtatOwner);
        if (WorkArea* a = again.open("tablafej", periodFolder(), "NYMM1FEJ")) {
            const table::AreaSelection selected(a->number());
            a->goTo(record);
            REC_LOCK();
            a->putField(a->fieldPos("MERET"), widths);
            a->unlockRecord(record);
        }
        if (Hash* m = tableHash(TFEJ(), page); m && !modelWidths.isNil()) m->set(Value("meret"), modelWidths);
    };
    undo.add([put, before, modelBefore] { put(before, modelBefore); });
    put(Value("003045045"), model ? Value::array({Value(3), Value(45), Value(45)}) : Value());
}

// The form's title in a window while the print is prepared.
class PrintWindow {
public:
    explicit PrintWindow(const std::string& form) {
        AblakParam a;
        a.top = 6;
        a.height = 3;
        a.width = 80;
        a.title = cp852("Nyomtatás");
        state_ = WINDOWOPEN(a);
        term::screen().dispOutAt(1, 2, trimmed(TNEV("XX", "M", true, periodFolder(), form)));
    }
    ~PrintWindow() { WINDOWCLOSE(state_); }
    PrintWindow(const PrintWindow&) = delete;
    PrintWindow& operator=(const PrintWindow&) = delete;

private:
    WINDOWSTATE state_;
};

}  // namespace

Visszavonasok::~Visszavonasok() {
    for (auto it = steps_.rbegin(); it != steps_.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            // The other steps still run: one change left behind is better than all of them.
        }
    }
}

void setNyomtatLepesFigyelo(std::function<void(std::string_view)> w) { watcher() = std::move(w); }

std::string nyomtatasiCsoport(const std::string& form) {
    const std::string code = cp::upper(trimmed(form));
    const char kind = code.size() > 1 && code[0] == 'Y' ? code[1] : code.empty() ? ' ' : code[0];
    return kind == 'K' ? "kalk" : kind == 'T' ? "bev" : "besz";
}

std::string beszamoloKelte(char language, const std::string& place, const std::string& yyyymmdd) {
    const std::string date = trimmed(yyyymmdd);
    if (language == 'M' || language == 'I') return place + ", " + IDOKIIR(date);
    const char separator = language == 'A' ? '/' : '.';
    std::string numeric;
    if (date.size() == 8) numeric = date.substr(6, 2) + separator + date.substr(4, 2) + separator + date.substr(0, 4);
    else numeric = std::string(1, separator) + separator;
    const std::string line = place + ", " + numeric;
    // A line of nothing but separators and blanks says nothing.
    if (line.find_first_not_of(std::string(" ,") + separator) == std::string::npos) return {};
    return line;
}

void NYOMTAT(const std::string& formIn) {
    std::string form = cp::upper(trimmed(formIn));
    if (form.empty()) return;
    PrivateFrame frame;
    Visszavonasok undo;
    for (const char* alias : {"bevallas", "tablafej"}) DBTAROL(kNyomtatOwner, alias);
    undo.add([] { DBVISSZA(kNyomtatOwner); });
    const PrintWindow window(form);
    const bool statement = isStatement(form);
    nyomtatasiKornyezet({"B", {}, {}, false, 0, {}});
    memvars().declarePrivate("MIEZ", Value(""));
    memvars().declarePrivate("NYELV", Value("M"));
    memvars().declarePrivate("_DNEM", Value(trimmed(caText("dnem"))));

    if (statement && caText("bevform") == "3") {
        VISSZAALLIT(form);
        if (NYPKIVESZ("nyp1", "besz").starts_with("E")) {
            undo.add([] { beszFormBeallit("3"); });
            const std::string simplified = EGYSZERUSITI(form);
            step("egyszerusites");
            if (!simplified.empty()) {
                form = cp::upper(simplified);
                standOn(form);
            }
        } else {
            undo.add([form] { VISSZAALLIT(form); });
            MUNKAPELDANY(form);
            step("munkapeldany");
        }
    }

    std::string language = "M";
    if (statement) {
        language = cp::upper(NYPKIVESZ("nyelv", "besz"));
        if (language.empty()) language = "M";
        setContext("NYELV", Value(language));
        if (language != "M" && registered("STATFELIR")) callRegistered("STATFELIR", {Value("nyomt_nyelv"), Value(language)});
    }

    if (statement && NYPKIVESZ("masdev", "besz") == "I") {
        // Only a statement whose last internal check found no error converts safely.
        const std::string checked = MODKEZEL(form, "ell");
        if (checked != "1" && checked != "2") {
            W_UZENET(cp852("Más devizanemben történő nyomtatás csak ellenőrzött beszámolóra kérhető!"));
            return;
        }
        MasikDevizanem chosen;
        if (!MASIKDEVIZANEM(undo, chosen)) return;
        step("masolat");
        form += "SEG";
        setContext("_ALK_ARF", Value::number(chosen.arfolyam, 12, 6));
        setContext("_DNEM", Value(chosen.dnem));
        standOn(form);
    }

    if (statement) setContext("_KELTE", Value(beszamoloKelte(language[0], CIMEK_CIM("kelt_besz"), CIMADAT("kelt_besz", "datum"))));
    if (!ELHAGYHATO_SOROK()) return;
    step("elhagyas");

    if (statement) {
        setContext("_LABLEC", Value(caText("alairm") == "I" ? 1 : 2));
        setContext("_ALSOSOR1", Value(nemAuditalt() && caText("konyv") == "2"));
        setContext("_ALSOSOR2", Value(hasCharacteristic("4") && caText("beszalap") == "1" && caText("valltev") != "I"));
    }
    if (form.starts_with("MM") && form != "MMXSEG") {
        microPageWidths(undo);
        step("mm1");
    }

    const int format = FORMATUMVALASZT("B");
    step("formatum");
    if (format != 1 && format != 2) return;
    const std::string base = form.ends_with("SEG") ? form.substr(0, form.size() - 3) : form;
    const std::string lastPrint = MODKEZEL(base, "nyomt");
    MODKEZEL(base, "nyomt", modStampNow());
    if (NYPKIVESZ("ell_lap", nyomtatasiCsoport(form)) == "I") SZERVIZLAPOSSZEALLIT("ell_lap");
    else szlapBeallit({});
    step("kiiras");
    if (format == 2) {
        RTF_BEVNY();
        return;
    }
    // A print that did not come out leaves the form's last print as it was.
    if (!WBEVNYOMT()) MODKEZEL(base, "nyomt", lastPrint);
}

namespace {

Value fnNyomtat(Args& a) {
    NYOMTAT(a.text(0));
    return {};
}

}  // namespace

VEMO_FUNCTIONS({{"NYOMTAT", fnNyomtat, 0, 1, "form"}});

}  // namespace vemo
