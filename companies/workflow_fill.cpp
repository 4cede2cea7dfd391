// The workflow checklist over the period's `tabla`, `cellak` and `tablafej` (the checklist's
// own rows and the forms' names), the company object CA, the status stamps (`dokmod`) and
// the signing places and dates (`cimek`).
#include "companies/workflow_fill.h"

#include <algorithm>

#include "companies/company_object.h"
#include "domain/cimek.h"
#include "domain/classification.h"
#include "domain/dokmod.h"
#include "domain/report_kinds.h"
#include "platform/runtime/functions.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/transform.h"
#include "platform/values/trim.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "shell/records.h"
#include "tables/kodtabla.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "ui/dobozok.h"

namespace vemo {
namespace {

// Owner name under which WFTABLAFELTOLT and workflowRows open their tables, and which each closes
// before returning.
constexpr const char* kWorkflowOwner = "WFTABLAFELTOLT";
// Separates the lines of a state's details; the screen drops the CR when it splits them on LF.
const std::string kLineBreak = "\r\n";

// Converts the UTF-8 literals to cp852, the encoding the tables and the screen use.
std::string u(const char* utf8) { return term::cp852(utf8); }

// Pads with blanks or cuts to width; table keys use fixed widths (8 for the table code, 10 for a
// row id).
std::string padded(std::string s, size_t width) {
    s.resize(width, ' ');
    return s;
}

// True when the letter occurs in the company's "ceg_adat" text.
bool cegAdat(char letter) { return caText("ceg_adat").find(letter) != std::string::npos; }
bool taxModule() { return caText("tamodul") == "I"; }

// Puts dots into a yyyymmdd date.
std::string datePicture(const std::string& ymd) { return transform(Value(ymd), "@R 9999.99.99"); }

// The place and date of a signing kind ("kelt_tao" ...).
struct Signing {
    std::string place, date;
};
Signing signing(const std::string& kind) { return {std::string(trimBlanks(CIMEK_CIM(kind))), CIMADAT(kind, "datum")}; }

std::string signingDetails(const Signing& s) {
    return u("Helye: ") + s.place + kLineBreak + u("Kelte: ") + datePicture(s.date);
}

// The state is empty when no place and no date are set; the details are always filled.
StepState signedState(const char* kind) {
    const Signing s = signing(kind);
    return {ROVIDKELT(s.place, s.date), signingDetails(s)};
}

// An empty code means not yet checked; codes other than 1 to 3 add nothing.
std::string checkSuffix(const std::string& ell) {
    if (ell.empty()) return u(", nem ellenőrzött");
    if (ell == "1") return u(", ellenőrzött");
    if (ell == "2") return u(", figyelmeztetéssel");
    if (ell == "3") return u(", hibaüzenettel");
    return {};
}

// A generated form row ("BEV-" + form code).
StepState formState(const std::string& code) {
    const std::string c = padded(code, 8);
    const std::string mod = MODKEZEL(c, "mod"), ell = MODKEZEL(c, "ell"), kul = MODKEZEL(c, "kul"),
                      lez = MODKEZEL(c, "lez"), nyomt = MODKEZEL(c, "nyomt");
    StepState s;
    s.details = u("Utolsó módosítás : ") + mod + kLineBreak + u("Belső ellenőrzés : ") + ELLSZOVEG(ell) + kLineBreak +
                u("Külső összefüggés: ") + ELLSZOVEG(kul) + kLineBreak + u("Utolsó nyomtatás : ") + nyomt + kLineBreak +
                u("Véglegesítve     : ") + lez;
    if (!mod.empty()) s.state = (lez.empty() ? u("Kitöltve") : u("Véglegesítve")) + checkSuffix(ell);
    return s;
}

// collected is every form's "kul" code joined together; any '3' wins over any '2'. "1213" gives
// the error state, "11" gives checked.
std::string crossCheckState(const std::string& collected) {
    if (collected.empty()) return u("Nincs futtatva");
    if (collected.find('3') != std::string::npos) return u("Futtatva, hibaüzenettel");
    if (collected.find('2') != std::string::npos) return u("Futtatva, figyelmeztetéssel");
    return u("Futtatva, ellenőrzött");
}

// Why the notes (K) or the business report (U) are not needed; "" when they are.
std::string notNeeded(char document) {
    const bool notes = document == 'K';
    if (caText("konyv") == "1")
        return notes ? u("Egyszeres könyvvitelt vezet, nem kell kiegészítő mellékletet készíteni.")
                     : u("Egyszeres könyvvitelt vezet, nem kell üzleti jelentést készíteni.");
    if (hasCharacteristic("4") && caText("beszalap") == "2")
        return notes ? u("A cégadatok alapján nem kell kiegészítő mellékletet készíteni.")
                     : u("A cégadatok alapján nem kell üzleti jelentést készíteni.");
    if (notes && caText("bevform") != "1" && caText("mikro") == "I")
        return u("Mikrogazdálkodói egyszerűsített beszámoló, nem kell kieg. mellékletet készíteni.");
    return {};
}

StepState switchedOff(const std::string& why) { return {u("Kikapcsolt"), why}; }
StepState filledWhen(bool filled) { return {filled ? u("Kitöltve") : std::string(), {}}; }
StepState hiddenRow() { return {{}, {}, true}; }
// Looks up the company's value of member in the code table and returns its trimmed name.
std::string codeName(const char* table, const char* member) { return std::string(trimRight(KODNEV(table, Value(caText(member))).asText())); }

bool oneOf(const std::string& id, std::initializer_list<const char*> ids) {
    return std::any_of(ids.begin(), ids.end(), [&](const char* x) { return id == x; });
}

// The rows of the notes and the business report: switched off with the reason, or their states.
StepState documentRow(const std::string& id, char document) {
    if (const std::string why = notNeeded(document); !why.empty()) return switchedOff(why);
    const bool notes = document == 'K';
    if (id.ends_with("ADAT")) return filledWhen(cegAdat(notes ? 'K' : 'U'));
    if (id.ends_with("ALLAP")) return SZOV_ALL(notes ? "K" : "U");
    if (id.ends_with("KELT")) return signedState(notes ? "kelt_k" : "kelt_u");
    const std::string detail = caText("kiegreszl");  // KIEGRESZL
    return {detail == "T" ? u("'Teljes'") : detail == "K" ? u("'Kötelező'") : u("'Egyszerű'"), {}};
}

Value fnWftablafeltolt(Args&) {
    WFTABLAFELTOLT();
    return {};
}
Value fnSzovAll(Args& a) { return Value(SZOV_ALL(std::string(a[0].asText())).state); }
Value fnRovidkelt(Args& a) { return Value(ROVIDKELT(std::string(a[0].asText()), std::string(a[1].asText()))); }

VEMO_FUNCTIONS({
    {"WFTABLAFELTOLT", fnWftablafeltolt, 0, 0},
    {"SZOV_ALL", fnSzovAll, 1, 1, "kind"},
    {"ROVIDKELT", fnRovidkelt, 2, 2, "place, date"},
});

// The form codes of a kind: the company's code of the kind, two letters each.
std::vector<std::string> formCodes(const char* kind) {
    std::vector<std::string> codes;
    const std::string all(trimBlanks(TIPUSKERES(kind)));
    for (size_t at = 0; at + 2 <= all.size(); at += 2) codes.push_back(all.substr(at, 2));
    return codes;
}

// With no header for the form, its code stands as the name.
std::string formName(table::WorkArea& headers, const std::string& code) {
    return model::seekIn(headers, "tablafej", padded(code, 8)) ? fieldText(headers, "TABLANEV") : code;
}

}  // namespace

std::string workflowTable() {
    std::string variant = caText("wf");
    if (variant.empty()) variant = "1";
    return padded("DWF" + variant, 8);
}

// Without a place or date the text reduces, spaces removed, to ",..", which gives "".
std::string ROVIDKELT(const std::string& place, const std::string& date) {
    const std::string text = std::string(trimBlanks(place)) + ", " + datePicture(date);
    std::string bare = text;
    std::erase(bare, ' ');
    return bare == ",.." ? std::string() : text;
}

// A document never modified gets an empty state and empty details, unlike a form, whose details
// are always built.
StepState SZOV_ALL(const std::string& kind) {
    const std::string mod = MODKEZEL(kind, "mod"), ell = MODKEZEL(kind, "ell"), lez = MODKEZEL(kind, "lez"),
                      nyomt = MODKEZEL(kind, "nyomt");
    StepState s;
    if (mod.empty()) return s;
    s.state = (lez.empty() ? u("Szerkesztve") : u("Véglegesítve")) + checkSuffix(ell);
    s.details = u("Utolsó módosítás : ") + mod + kLineBreak + u("Teljes ellenőrzés: ") + ELLSZOVEG(ell) + kLineBreak +
                u("Utolsó nyomtatás : ") + nyomt + kLineBreak + u("Véglegesítve     : ") + lez;
    return s;
}

// The number is whatever follows "BELEP", trimmed: "BELEP2" gives "2" and so "bev". 100 and 110
// lead to the same commands as 10 and 11; unlisted numbers give "".
std::string workflowCommand(const std::string& rowId) {
    if (!rowId.starts_with("BELEP")) return {};
    static const struct {
        const char* number;
        const char* command;
    } kCommands[] = {{"1", "alapad"},    {"2", "bev"},     {"3", "bev"},     {"4", "kieg"},    {"5", "elfhat"},
                     {"6", "uzljel"},    {"7", "kozhasz"}, {"8", "kvizsgjel"}, {"9", "elemzes"}, {"10", "eurlap"},
                     {"100", "eurlap"},  {"11", "export"}, {"110", "export"}};
    const std::string number(trimBlanks(rowId.substr(5)));
    for (const auto& c : kCommands)
        if (number == c.number) return c.command;
    return {};
}

// The first matching id decides; ids not handled here get an empty, visible state. In the OBR
// group, ids other than OBRURLAP and OBRXML also end with that empty state once the form kind is
// OBR.
StepState ALLAPOT(const std::string& id, const std::string& crossChecks) {
    const bool taBev = TA_BEV() == "I", taKalk = TA_KALK() == "I";
    if (id.starts_with("BEV-")) return formState(id.substr(4));
    if (id == "ALAP1") return {cegAdat('O') ? u("kitöltve") : u("MÉG NINCS KITÖLTVE"), {}};
    if (id == "ELIDOSZ") return {caText("elozokod").empty() ? u("Nem") : u("Igen"), {}};
    if (id == "TAOMOD") return {taxModule() ? u("Igen") : u("Nem"), {}};
    if (id == "TAKALK") return {taKalk ? u("Bekapcsolt") : u("Kikapcsolt"), {}};
    if (id == "TAKELT") {
        // TAKELT builds its text directly rather than through ROVIDKELT, so it shows ", " plus the
        // date picture even when nothing is set.
        if (!taBev || isSmallBusinessTaxReturn(TIPUSKERES("T"))) return {u("Kikapcsolt állapot"), {}, true};
        const Signing s = signing("kelt_tao");
        return {s.place + ", " + datePicture(s.date), signingDetails(s)};
    }
    if (id == "TAO") return {taxModule() ? std::string() : u("Kikapcsolt állapot"), {}};
    if (id == "BESZKELT") return signedState("kelt_besz");
    if (id == "BEVADAT") return filledWhen(cegAdat('B'));
    if (id == "BESZIMP") return {u("Importálható"), {}};
    if (id == "TAOXML") return taBev ? hiddenRow() : StepState{u("Exportálható / Importálható"), {}};
    // KULSOBESZ and KULSOBEV are exclusive: the first is kept when neither tax setting is on, the
    // second when either is.
    if (id == "KULSOBESZ") return taBev || taKalk ? hiddenRow() : StepState{crossCheckState(crossChecks), {}};
    if (id == "KULSOBEV") return !taBev && !taKalk ? hiddenRow() : StepState{crossCheckState(crossChecks), {}};
    if (id == "BELEP3") return taxModule() ? StepState{} : hiddenRow();
    if (oneOf(id, {"KIEGADAT", "KIEGRESZL", "KIEGALLAP", "KIEGKELT"})) return documentRow(id, 'K');
    if (oneOf(id, {"UZLJADAT", "UZLJALLAP", "UZLJKELT"})) return documentRow(id, 'U');
    if (id == "FELHADAT") return filledWhen(cegAdat('F') || cegAdat('B'));
    if (id == "FELHALLAP") return SZOV_ALL("F");
    if (id == "HASZNALLAP")
        return KOZHMODUL() ? SZOV_ALL("H") : switchedOff(u("A cégadatok alapján nem kell közhasznúsági mellékletet készíteni."));
    if (id == "ELEMADAT") return filledWhen(cegAdat('R'));
    if (id == "ELEMALLAP") return SZOV_ALL("R");
    if (id == "ELEMKELT") return signedState("kelt_r");
    if (id == "ELEMPAR1") return {codeName("inin", "rnemok"), {}};
    if (id == "ELEMPAR2") return {codeName("inin", "rszammod"), {}};
    if (id == "ELEMPAR3") return {codeName("inin", "rmegitel"), {}};
    if (oneOf(id, {"VIZSGADAT", "VIZSGALLAP", "VIZSGKELT", "VIZSGZARAD"})) {
        if (caText("kvizsg") == "1" || caText("kvizsg") == "5")
            return switchedOff(u("A cégadatok alapján könyvvizsgáló nem ellenőrzi a beszámolót."));
        if (id == "VIZSGADAT") return filledWhen(cegAdat('V'));
        if (id == "VIZSGALLAP") return SZOV_ALL("V");
        if (id == "VIZSGKELT") return signedState("kelt_v");
        return {codeName("zar_ert", "zaradek"), {}};
    }
    if (oneOf(id, {"EBESZ", "EBESZURLAP", "EBESZHELP1", "EBESZHELP2", "EBESZHELP3", "EBESZXML", "BELEP10", "BELEP11"}))
        return hiddenRow();
    if (oneOf(id, {"OBR", "OBRURLAP", "OBRHELP1", "OBRHELP2", "OBRHELP3", "OBRXML", "BELEP100", "BELEP110"})) {
        if (MILYENURLAP() != "OBR") return hiddenRow();
        if (id == "OBRURLAP")
            return {registered("EBESZELLE") && callRegistered("EBESZELLE").asLogical() ? u("Kitöltve") : u("Hiányos kitöltés"), {}};
        if (id == "OBRXML") return {u("Exportálható / Importálható"), {}};
    }
    return {};
}

// The whole screen is saved and restored around the work. Steps run in a set order: the old
// generated rows go, new ones are copied, and only then are the states computed, so the new rows
// get states and crossChecks is complete before ALLAPOT uses it.
void WFTABLAFELTOLT() {
    const std::string code = workflowTable();
    const std::string folder = periodFolder();
    table::AreaSelection keep(table::areas().selected());
    term::Screen& screen = term::screen();
    const std::string under = screen.save(0, 0, screen.maxRow(), screen.maxCol());
    DBOPEN(kWorkflowOwner, "tabla", folder, "TABLA");
    table::WorkArea& rows = *table::areas().current();
    DBOPEN(kWorkflowOwner, "tablafej", folder, "WFFORMFEJ");
    table::WorkArea& headers = *table::areas().current();
    // The opens changed the current area, and the row helpers below take no area, so the row table
    // is made current again.
    table::areas().select(rows.number());
    rows.setFilter({});
    // With no filter and the "sorrend" order, a seek on the code walks this table's rows in
    // display order.
    rows.setOrder(rows.findOrder("sorrend"));

    // The form rows of the last fill go; TABLASORTORLES takes each row's cells with it.
    std::vector<uint32_t> generated;
    // Record numbers are gathered first and deleted afterwards, so the deletions do not disturb
    // the scan.
    for (rows.seek(Value(code), false, false); !rows.eof() && fieldText(rows, "TABLA") == trimRight(code); rows.skip(1))
        if (fieldText(rows, "SORAZ").starts_with("BEV-")) generated.push_back(rows.recno());
    for (uint32_t r : generated) {
        TURELMET();
        rows.goTo(r);
        TABLASORTORLES(false);
    }

    // Rows for the company's forms, copied from TAOMOD: the statements from order 105, the
    // tax return from 405.
    std::string crossChecks;
    const bool model = model::seekIn(rows, "egyediaz", code + padded("TAOMOD", 10));
    // The record number is taken even when the model is missing; it is used only when the model
    // was found.
    const uint32_t modelRecord = rows.recno();
    struct Kind {
        const char* letter;
        bool wanted;
        int start;  // 0: after the kind before
    };
    // Order numbers step by 5. M restarts at 100 and E continues from it; T restarts at 400 and K
    // continues. Codes "AB","CD" for M and "EF" for E give 105, 110 and 115; T's first form gets
    // 405. A restart happens even when its kind is not wanted.
    const Kind kinds[] = {{"M", true, 105}, {"E", true, 0}, {"T", TA_BEV() == "I", 405}, {"K", TA_KALK() == "I", 0}};
    int order = 0;
    for (const Kind& k : kinds) {
        if (k.start) order = k.start - 5;
        if (!k.wanted || !model) continue;
        for (const std::string& form : formCodes(k.letter)) {
            order += 5;
            // Each copy starts from the model row again.
            rows.goTo(modelRecord);
            REK_DUPLIKAL();
            REC_LOCK();
            rows.putField(rows.fieldPos("SORAZ"), Value("BEV-" + form));
            rows.putField(rows.fieldPos("SORREND"), Value(order));
            rows.unlockRecord(rows.recno());
            // Cell A of the new row gets the form's name from the headers.
            ADATBEIR(code, "BEV-" + form, 'A', Value(formName(headers, form)), 'C', "M", false);
            crossChecks += MODKEZEL(padded(form, 8), "kul", "lek");
        }
    }

    // Every row's state.
    std::vector<std::pair<uint32_t, std::string>> all;
    for (rows.seek(Value(code), false, false); !rows.eof() && fieldText(rows, "TABLA") == trimRight(code); rows.skip(1))
        all.emplace_back(rows.recno(), fieldText(rows, "SORAZ"));
    for (const auto& [record, id] : all) {
        const StepState s = ALLAPOT(id, crossChecks);
        ADATBEIR(code, id, 'B', Value(s.state), 'C', "M", false);
        ADATBEIR(code, id, 'D', Value(s.details), 'C', "M", false);
        rows.goTo(record);
        // The flag is written only when it changed, so unchanged rows need no record lock.
        if (rows.getField(rows.fieldPos("SAJAT")).asLogical() != s.hidden) {
            REC_LOCK();
            rows.putField(rows.fieldPos("SAJAT"), Value(s.hidden));
            rows.unlockRecord(rows.recno());
        }
    }
    DBCLOSE(kWorkflowOwner);
    screen.restore(0, 0, screen.maxRow(), screen.maxCol(), under);
}

std::vector<WorkflowRow> workflowRows() {
    const std::string code = workflowTable();
    const std::string folder = periodFolder();
    table::AreaSelection keep(table::areas().selected());
    // Rows are read first and their cells looked up afterwards, each by table code + row id padded
    // to 10 + column; a missing cell gives "". Rows with SAJAT set are left out.
    DBOPEN(kWorkflowOwner, "tabla", folder, "WFSOROK");
    table::WorkArea& rows = *table::areas().current();
    DBOPEN(kWorkflowOwner, "cellak", folder, "WFCELLAK");
    table::WorkArea& cells = *table::areas().current();
    rows.setOrder(rows.findOrder("sorrend"));
    const auto cell = [&](const std::string& id, char column) {
        if (!model::seekIn(cells, "cella", code + padded(id, 10) + column)) return std::string();
        return std::string(trimRight(cells.getField(cells.fieldPos("SZM")).asText()));
    };
    std::vector<WorkflowRow> out;
    for (rows.seek(Value(code), false, false); !rows.eof() && fieldText(rows, "TABLA") == trimRight(code); rows.skip(1)) {
        if (rows.getField(rows.fieldPos("SAJAT")).asLogical()) continue;
        WorkflowRow r;
        r.id = fieldText(rows, "SORAZ");
        r.kind = fieldText(rows, "JELZO");
        r.indent = rows.getField(rows.fieldPos("KEZDOPOZ")).asInt();
        out.push_back(std::move(r));
    }
    for (WorkflowRow& r : out) {
        r.text = cell(r.id, 'A');
        r.state = cell(r.id, 'B');
        r.details = cell(r.id, 'D');
    }
    DBCLOSE(kWorkflowOwner);
    return out;
}

}  // namespace vemo
