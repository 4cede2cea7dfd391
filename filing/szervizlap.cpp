// SZERVIZLAPOSSZEALLIT, FELTETEL_VIZSG and KULSOELL. Read `szlap` (standard folder), the
// current `bevallas` row and, for the cross-check totals and a "SEG" copy's note, `bevallas`
// of the period in a work area of their own; the status stamps (`dokmod`), the company object,
// the company parameters (`cegpar`) and the places of signing (`cimek`); the report model's
// cells and header texts; the memvars XMLAZ, XMLFILENEV, PDF_MELL and ISMERETLEN. Writes only
// the public SZLAP.
#include "filing/szervizlap.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "companies/company_object.h"
#include "domain/cella.h"
#include "domain/cegpar.h"
#include "domain/cimek.h"
#include "domain/classification.h"
#include "domain/doc_headers.h"
#include "domain/dokmod.h"
#include "domain/memo_texts.h"
#include "domain/vegrehajt_kimarad.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/date.h"
#include "platform/values/transform.h"
#include "shell/dbopen.h"
#include "shell/ini.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tables/szabaly_kiertekelo.h"

namespace vemo {
namespace {

using table::WorkArea;
using term::cp852;

const std::string kCrLf = "\r\n";

// The form the sheet is about: the current `bevallas` row.
struct Form {
    std::string code;  // upper case, trimmed; "" when no form
    std::string note;
    int internalErrors = 0, internalWarnings = 0, crossErrors = 0, crossWarnings = 0;

    // A temporary copy (code + "SEG") stands for its form.
    std::string base() const { return code.ends_with("SEG") ? code.substr(0, code.size() - 3) : code; }
};

WorkArea* sheetArea(const char* alias) {
    const int n = table::areas().aliasArea(alias);
    return n > 0 ? table::areas().area(n) : nullptr;
}

int number(WorkArea& a, const char* field) { return a.getField(a.fieldPos(field)).asInt(); }

Form currentForm() {
    Form f;
    WorkArea* b = sheetArea("bevallas");
    if (!b || b->eof()) return f;
    f.code = cp::upper(trimmed(fieldText(*b, "TABLA")));
    f.note = std::string(b->getField(b->fieldPos("SZOVEG")).asText());
    f.internalErrors = number(*b, "BHIBA");
    f.internalWarnings = number(*b, "BFIGY");
    f.crossErrors = number(*b, "KHIBA");
    f.crossWarnings = number(*b, "KFIGY");
    return f;
}

// The note of another form of the period (a copy's base form).
std::string noteOf(const std::string& code) {
    model::OpenTables open("SZLAPBEV");
    WorkArea* b = open.open("bevallas", periodFolder(), "SZLAPBEV");
    if (!b || !model::seekIn(*b, "tabla", code)) return {};
    return std::string(b->getField(b->fieldPos("SZOVEG")).asText());
}

std::string memvarText(const char* name) {
    const Value* v = memvars().find(name);
    return v && v->isText() ? trimmed(v->text()) : std::string();
}

// A switch of the exports: true, or a text that is not empty.
bool memvarSet(const char* name) {
    const Value* v = memvars().find(name);
    return v && (v->isText() ? !trimmed(v->text()).empty() : v->asLogical());
}

// The folder of an export kind as the folder settings give it, with "/" separators.
std::string exportFolder(const char* kind) {
    if (!registered("FILE_HOLVAN")) return {};
    std::string folder(callRegistered("FILE_HOLVAN", {Value(kind)}).asText());
    for (char& c : folder)
        if (c == '\\') c = '/';
    return folder;
}

// Whether the form's cells in column C hold anything but "nem érintett".
bool affected(const std::string& form, std::initializer_list<const char*> rows) {
    static const std::string untouched = cp::upper(cp852("nem érintett"));
    for (const char* row : rows) {
        const Value v = CELLA(Value(form), Value(row), Value("C"), Value("HUF"), {}, true);
        if (v.isNumber() ? v.asNumber() != 0 : !trimmed(v.asText()).empty() && cp::upper(trimmed(v.asText())) != untouched)
            return true;
    }
    return false;
}

std::string flagLines(const char* group, std::initializer_list<std::pair<const char*, const char*>> reasons) {
    std::string out;
    for (const auto& [flag, text] : reasons)
        if (NYPKIVESZ(flag, group) == "I") out += cp852(text) + kCrLf;
    return out;
}

// One definition row of `szlap` while it is worked on.
struct Definition {
    std::string mark, label, style, colour, condition, fixedValue;
    int item = 0;
    bool fixed = false;
};

// What a row's item gives: the condition and the value of the row's own line, and the lines it
// adds itself.
struct Outcome {
    bool condition = false;
    std::string value;
    bool name = false;  // the value is a name, shown as it is
};

class Composer {
public:
    Composer(const std::vector<CsatolmanyHely>& slots) : slots_(slots), form_(currentForm()) {}

    std::vector<SzlapSor> lines;

    // FELTETEL_VIZSG: the line or lines of one definition row.
    void row(const Definition& d) {
        Outcome o;
        if (!d.condition.empty()) o.condition = evaluateRule(d.condition).asLogical(false);
        else if (!d.fixedValue.empty()) o.value = d.fixedValue;
        else item(d, o);
        if (o.condition || !o.value.empty()) add(d, d.mark, d.label, o.value, true, o.name);
    }

private:
    void add(const Definition& d, const std::string& mark, const std::string& label, const std::string& value, bool rule,
             bool name = false) {
        lines.push_back({mark, label, value, d.style, d.fixed, rule, d.colour, name});
    }
    void fileLines(const Definition& d, const std::string& nameLabel, const std::string& name, const char* folder) {
        add(d, {}, cp852(nameLabel), name, false, true);
        add(d, {}, cp852("Megtalálható:"), exportFolder(folder), true, true);
    }
    bool anySlot(const std::function<bool(const CsatolmanyHely&)>& test) const {
        for (const CsatolmanyHely& s : slots_)
            if (test(s)) return true;
        return false;
    }

    void item(const Definition& d, Outcome& o) {
        const std::string xml = memvarText("XMLFILENEV");
        switch (d.item) {
            case 0: o.condition = true; break;
            case 1: o.value = form_.code.empty() ? std::string() : MODKEZEL(form_.base(), "mod"); break;
            case 2: checkLines(d); break;
            case 3:
                o.value = trimmed(withoutSoftBreaks(form_.code == form_.base() ? form_.note : noteOf(form_.base())));
                break;
            case 4:
                if (!form_.code.empty()) o.value = trimmed(DNEMNELKUL(TNEV("XX", {}, true, {}, form_.code), form_.code));
                break;
            case 5:
                o.value = programName() + cp852(", verzió: ") + INIBOLKIVESZ("verzio");
                o.name = true;
                break;
            case 6: o.value = modStampNow(); break;
            case 7:
                if (!xml.empty()) fileLines(d, "Az .xml file neve:", xml + ".xml", "ANYK_XML_XCZ");
                break;
            case 8: o.value = memvarText("XMLAZ"); break;
            case 9: o.condition = noElectronicReport(); break;
            case 10:
                for (const CsatolmanyHely& s : slots_)
                    if (!trimmed(s.tarolt).empty()) o.value += s.cimke + " " + s.tarolt + kCrLf;
                o.name = true;
                break;
            case 11:
                o.value = flagLines("obrxml", {{"mastipus", "Olyan beszámoló típust tölt ki, amelyet nem tudunk kombinációban átadni az OBR rendszernek."},
                                               {"hibas", "NEM ELLENŐRZÖTT beszámoló adatait kívánja exportálni (belső ellenőrzés!)."}});
                break;
            case 12:
                // The line names what is missing, not only that something is.
                for (const CsatolmanyHely& s : slots_)
                    if (s.kotelezo && trimmed(s.tarolt).empty()) o.value += s.cimke + kCrLf;
                o.condition = !o.value.empty();
                break;
            case 13:
                o.value = flagLines("pkxml", {{"hibas", "NEM ELLENŐRZÖTT beszámoló adatait kívánja exportálni (belső ellenőrzés)."},
                                              {"kozhell", "NEM ELLENŐRZÖTT közhasznúsági mellékletet szeretne exportálni."}});
                break;
            case 14: o.condition = anySlot([](const CsatolmanyHely& s) { return !trimmed(s.tarolt).empty(); }); break;
            case 15: o.value = trimmed(TNEV("XX")); break;
            case 16:
                if (xml.empty()) break;
                if (memvarSet("PDF_MELL")) fileLines(d, "Az .xcz file neve:", xml + ".xcz", "ANYK_XML_XCZ");
                else fileLines(d, "Az .xml file neve:", xml + ".xml", "ANYK_XML_XCZ");
                break;
            case 17:
                if (!xml.empty()) fileLines(d, "Az .xml file neve:", xml + ".xml", "IFORM_FILE");
                break;
            case 20: {
                const std::string dating = trimmed(CIMADAT("kelt_obr2", "datum"));
                const Ymd t = toYmd(today());
                char now[16];
                std::snprintf(now, sizeof now, "%04d%02d%02d", t.year, t.month, t.day);
                if (!dating.empty() && dating > now) {
                    o.condition = true;
                    o.value = transform(Value(dating), "@R 9999.99.99");
                }
                break;
            }
            case 21: o.condition = !form_.code.empty() && affected(form_.code, {"RNYX", "RNY01X", "RNY02X", "SPBX"}); break;
            case 22:
                if (!xml.empty()) fileLines(d, "Az .OBR file neve:", xml + ".obr", "OBR_FILE");
                break;
            case 23:
                if (const Value* unknown = memvars().find("ISMERETLEN"); unknown && unknown->isArray())
                    for (const Value& u : unknown->arr()) o.value += std::string(u.asText()) + kCrLf;
                break;
            case 24: o.condition = !form_.code.empty() && affected(form_.code, {"A03X", "A04X", "A05X", "A06X", "A07X", "A08X"}); break;
            default: break;
        }
    }

    // Item 2: the form's internal check and the period's cross check, and its last print.
    void checkLines(const Definition& d) {
        const std::string base = form_.base();
        const bool checked = !base.empty() && !MODKEZEL(base, "ell").empty();
        add(d, d.mark, cp852("Belső ellenőrzés:"), cp852(checked ? "futtatva" : "nincs futtatva"), false);
        add(d, {}, cp852("Hibák száma:"), std::to_string(form_.internalErrors), false);
        add(d, {}, cp852("Figyelmeztető üzenetek száma:"), std::to_string(form_.internalWarnings), true);
        const KulsoEll cross = KULSOELL();
        const char* state = cross.futtatott == 0 ? "nincs futtatva" : cross.futtatott == cross.szamolt ? "futtatva" : "futtatva, de nem teljeskörű";
        add(d, d.mark, cp852("Külső összefüggések:"), cp852(state), false);
        add(d, {}, cp852("Hibák száma:"), std::to_string(form_.crossErrors) + cp852(" (összes: ") + std::to_string(cross.hibak) + ")", false);
        add(d, {}, cp852("Figyelmeztető üzenetek száma:"),
            std::to_string(form_.crossWarnings) + cp852(" (összes: ") + std::to_string(cross.figyelmeztetesek) + ")", true);
        add(d, {}, cp852("Utolsó nyomtatás dátuma:"), base.empty() ? std::string() : MODKEZEL(base, "nyomt"), true);
    }

    // Item 9: an organisation whose report does not go by this electronic route.
    static bool noElectronicReport() {
        const std::string tax = cp::upper(caText("taokod"));
        if (tax == "G" || tax == "K" || tax == "P") return true;
        if (caText("kozh") == "I" && NPGT()) return true;
        if (CIVIL() || trimmed(caText("gf")).starts_with("581")) return true;
        // A period without a liquidation date did not end before 1 July 2006.
        const std::string end = trimmed(caText("vegdat"));
        return BESZOKTART("V1,V2,V3,V3F,V4") && !end.empty() && end < "20060701";
    }

    const std::vector<CsatolmanyHely>& slots_;
    Form form_;
};

Definition definitionOf(WorkArea& s) {
    Definition d;
    d.item = number(s, "FELTETEL");
    d.condition = trimmed(s.getField(s.fieldPos("FELTKIF")).asText());
    d.fixedValue = fieldText(s, "FIXTART");
    d.label = fieldText(s, "SZOVEG");
    d.mark = fieldText(s, "HIBAJEL");
    d.style = fieldText(s, "STILUS");
    d.fixed = s.getField(s.fieldPos("FIXSOR")).asLogical();
    d.colour = fieldText(s, "SZIN");
    return d;
}

bool isTaxXmlSheet(const std::string& id) {
    return id == "ANYKZ" || id == "ANYKG" || id == "ANYKR" || id == "ANYKK" || id == "ANYKV";
}

Value lineValue(const SzlapSor& l) {
    return Value::array({Value(l.jel), Value(l.szoveg), Value(l.ertek), Value(l.stilus), Value(l.fix), Value(l.vonal), Value(l.szin),
                         Value(l.nev)});
}

// The attachment slots as the exports hand them over: {required, stored name, source, label}.
std::vector<CsatolmanyHely> slotsOf(const Value& v) {
    std::vector<CsatolmanyHely> slots;
    if (!v.isArray()) return slots;
    for (const Value& s : v.arr()) {
        if (!s.isArray()) continue;
        const Array& a = s.arr();
        const auto text = [&](size_t i) { return i < a.size() ? std::string(a[i].asText()) : std::string(); };
        slots.push_back({!a.empty() && a[0].asLogical(), text(1), text(2), text(3)});
    }
    return slots;
}

Value fnOsszeallit(Args& a) {
    SZERVIZLAPOSSZEALLIT(std::string(a[0].asText()), slotsOf(a[1]));
    return {};
}

Value fnKulsoell(Args& a) {
    const KulsoEll k = KULSOELL();
    const int values[] = {k.hibak, k.figyelmeztetesek, k.szamolt, k.futtatott};
    for (size_t i = 0; i < a.size() && i < 4; ++i) a.ref(i) = Value(values[i]);
    return {};
}

}  // namespace

std::vector<SzlapSor> szlapSorai() {
    std::vector<SzlapSor> out;
    const Value* sheet = memvars().find("SZLAP");
    if (!sheet || !sheet->isArray()) return out;
    for (const Value& v : sheet->arr()) {
        if (!v.isArray()) continue;
        const Array& a = v.arr();
        const auto text = [&](size_t i) { return i < a.size() ? std::string(a[i].asText()) : std::string(); };
        const auto flag = [&](size_t i) { return i < a.size() && a[i].asLogical(); };
        out.push_back({text(0), text(1), text(2), text(3), flag(4), flag(5), text(6), flag(7)});
    }
    return out;
}

void szlapBeallit(const std::vector<SzlapSor>& lines) {
    Array sheet;
    for (const SzlapSor& l : lines) sheet.push_back(lineValue(l));
    memvars().declarePublic("SZLAP") = Value::array(std::move(sheet));
}

void SZERVIZLAPOSSZEALLIT(const std::string& sheetIn, const std::vector<CsatolmanyHely>& slots) {
    const std::string sheet = cp::upper(trimmed(sheetIn));
    szlapBeallit({});
    Composer composer(slots);
    model::OpenTables open("SZERVIZLAP");
    WorkArea* s = open.open("szlap", standardFolder(), "SZLAPDEF");
    if (!s) return;
    table::AreaSelection selected(s->number());
    const std::vector<std::string> passes = isTaxXmlSheet(sheet) ? std::vector<std::string>{"ANYK*", sheet} : std::vector<std::string>{sheet};
    for (std::string id : passes) {
        id.resize(10, ' ');
        if (!model::seekIn(*s, "szlap", id)) continue;
        for (; !s->eof() && cp::upper(std::string(s->fieldText(s->fieldPos("AZONOSITO")))) == id; s->skip(1)) composer.row(definitionOf(*s));
    }
    std::vector<SzlapSor>& lines = composer.lines;
    if (sheet.find("ELL_LAP") == std::string::npos && std::all_of(lines.begin(), lines.end(), [](const SzlapSor& l) { return l.fix; }))
        lines.clear();
    for (SzlapSor& l : lines)
        if (!trimmed(l.jel).empty()) l.jel = "(" + trimmed(l.jel) + ")";
    szlapBeallit(lines);
}

KulsoEll KULSOELL() {
    KulsoEll k;
    model::OpenTables open("KULSOELL");
    WorkArea* b = open.open("bevallas", periodFolder(), "KULSOELLBEV");
    if (!b) return k;
    table::AreaSelection selected(b->number());
    const bool hufInOnes = cp::upper(BESZDN()) == "HUF" && BESZME() == 1;
    const bool calculation = caMember("taokalk").asLogical();
    for (b->goTop(); !b->eof(); b->skip(1)) {
        // The forms the form list shows (its filter).
        if (!b->getField(b->fieldPos("FILTER")).asLogical()) continue;
        const std::string code = cp::upper(trimmed(fieldText(*b, "TABLA")));
        if (code.empty() || code[0] == 'X' || code.ends_with("SEG") || isRoundingAid(code)) continue;
        const char kind = code[0] == 'Y' && code.size() > 1 ? code[1] : code[0];
        if (kind == 'T' && !isCurrencyTaxTable(code) && !hufInOnes) continue;
        if (kind == 'K' && !calculation) continue;
        k.hibak += number(*b, "KHIBA");
        k.figyelmeztetesek += number(*b, "KFIGY");
        ++k.szamolt;
        if (!MODKEZEL(code, "kul").empty()) ++k.futtatott;
    }
    return k;
}

VEMO_FUNCTIONS({
    {"SZERVIZLAPOSSZEALLIT", fnOsszeallit, 1, 2, "sheet, attachment slots"},
    {"KULSOELL", fnKulsoell, 0, 4, "@errors, @warnings, @counted, @run"},
});

}  // namespace vemo
