// The analysis items in the list image: ELEMZNYA (the included items of a question, or of the
// whole analysis with its group headings), ELEMZES_NEV (an item's name), SZAMITMOD_SZOVEG (the
// calculation-method text printed under an item) and ELEMZNY (the preview of the items alone).
// Reads `elemzes` (alias "elemzes", order `elemz`), the help texts and the print parameters.
#include "documents/elemzes_lista.h"

#include <cstdio>

#include "documents/dokumentum.h"
#include "documents/elemzes_szamit.h"
#include "documents/elokep.h"
#include "documents/fejezetszamozas.h"
#include "documents/lista_kep.h"
#include "documents/tablak_nyomtatasa.h"
#include "domain/cegpar.h"
#include "domain/company_values.h"
#include "domain/help_texts.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "platform/values/trim.h"
#include "returns/egyszerusiti.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

constexpr const char* kElemznyaOwner = "ELEMZNYA";

std::string elemzesSzamjegyek(int n, int width) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%0*d", width, n);
    return buf;
}

table::WorkArea* elemzesTetelek() {
    const int n = table::areas().aliasArea("elemzes");
    return n ? table::areas().area(n) : nullptr;
}

int elemzesListaSzam(table::WorkArea& a, const char* field) { return a.getField(a.fieldPos(field)).asInt(); }
std::string elemzesListaSzoveg(table::WorkArea& a, const char* field) {
    const Value v = a.getField(a.fieldPos(field));
    return v.isText() ? std::string(v.text()) : std::string();
}


void elemzesNevSor(table::WorkArea& a, const std::string& flag, int questionId) {
    if (flag != "I" || elemzesListaSzam(a, "KOD") == elemzes_kod::kNevNelkul) return;
    listaUres();
    listaSzoveg(trimmed(elemzesListaSzoveg(a, "NEV")), questionId);
}

// The calculation-method text of the current item, or an empty line.
void elemzesModSorok(int questionId) {
    const std::string text = SZAMITMOD_SZOVEG();
    if (trimmed(text).empty()) listaUres();
    else SZOV1(questionId, text);
}

Value fnElemznya(Args& a) {
    ELEMZNYA(a[0].asInt(1), a[1].asLogical(), a.has(2) ? a[2].asInt() : currentQuestion().kazon);
    return Value();
}
Value fnElemzesNev(Args& a) {
    if (table::WorkArea* items = elemzesTetelek()) elemzesNevSor(*items, a.text(0), currentQuestion().kazon);
    return Value();
}
Value fnSzamitmodSzoveg(Args&) { return Value(SZAMITMOD_SZOVEG()); }
Value fnElemzny(Args&) {
    ELEMZNY();
    return Value();
}

}  // namespace

std::string SZAMITMOD_SZOVEG() {
    if (dokumentumFajta() == "R") {
        if (caCode("RSZAMMOD") != "I") return {};
        return DOKSIHELP(elemzesSzamjegyek(currentQuestion().helpId(), 6) + "D00000");
    }
    table::WorkArea* items = elemzesTetelek();
    if (!items || items->eof() || NYPKIVESZ("elemz_szam", "kieg") != "I") return {};
    return DOKSIHELP(elemzesSzamjegyek(elemzesListaSzam(*items, "KAZON"), 6) + "E" + elemzesSzamjegyek(elemzesListaSzam(*items, "KOD"), 5));
}

void elemzesTetelBejaras(int questionId, bool all, const ElemzesTetelLepes& step) {
    model::OpenTables open(kElemznyaOwner);
    table::WorkArea* items = open.open("elemzes", periodFolder(), "elemzes");
    if (!items) return;
    table::AreaSelection selected(items->number());
    // One shared lock of the index for the seek and the steps (none when a compilation
    // that holds its own read run of the items is the caller).
    const table::ReadRun run(items->number());
    const int tag = items->findOrder("elemz");
    items->setOrder(tag);
    // The tag's key begins with the question's number: one question's items stand together
    // and are sought, not looked for among every question's (the notes ask for each question).
    const bool sought = !all && tag != 0;
    if (sought) items->seek(Value(idKey(questionId)), true, false);
    else items->goTop();
    for (; !items->eof(); items->skip(1)) {
        if (!all && elemzesListaSzam(*items, "KAZON") != questionId) {
            if (sought) break;
            continue;
        }
        const int kod = elemzesListaSzam(*items, "KOD");
        if (all && kod == elemzes_kod::kCsoportfej) step.csoport(*items);
        if (elemzesListaSzam(*items, "KIHAGY") != elemzes_allapot::kBenne) continue;
        if (kod >= 1 && kod <= 4) step.tabla(*items, elemzesTabla(kod));
        else if (const std::string text = elemzesListaSzoveg(*items, "TARTALOM"); !trimmed(text).empty()) step.szoveg(*items, text);
    }
}

std::string elemzesTabla(int kod) {
    if (kod == 3) return "D1";
    if (kod == 4) return "D2";
    // A company printing the simplified form from the full one has its extracts made of the
    // simplified form: the form is looked up as for report form 2.
    struct AsReportForm2 {
        const bool simplified = caCode("BEVFORM") == "3";
        AsReportForm2() {
            if (simplified) beszFormBeallit("2");
        }
        ~AsReportForm2() {
            if (simplified) beszFormBeallit("3");  // however the lookup ends
        }
    } lookup;
    return "DK" + trimmed(callText("TIPUSKERES", {Value(kod == 1 ? "M" : "E")}));
}

std::string elemzesTetelNeve(table::WorkArea& item) {
    if (elemzesListaSzam(item, "KOD") == elemzes_kod::kNevNelkul) return {};
    return trimmed(elemzesListaSzoveg(item, "NEV"));
}

void ELEMZNYA(int mode, bool all, int questionId) {
    const std::string nameFlag = NYPKIVESZ("elemz_nev", "kieg");
    const int tag = all ? question_id::kAnalysis : questionId;
    ElemzesTetelLepes step;
    step.csoport = [&](table::WorkArea& item) { elemzesNevSor(item, "I", tag); };
    step.tabla = [&](table::WorkArea& item, const std::string& table) {
        elemzesNevSor(item, nameFlag, tag);
        tablakNyomtatasa({table}, "elokep", mode, question_id::kAnalysis);
        elemzesModSorok(question_id::kAnalysis);
    };
    step.szoveg = [&](table::WorkArea& item, const std::string& text) {
        elemzesNevSor(item, nameFlag, tag);
        SZOV1(question_id::kAnalysis, text);
        listaUres();
        elemzesModSorok(question_id::kAnalysis);
    };
    elemzesTetelBejaras(questionId, all, step);
}

void ELEMZNY() {
    PrivateFrame frame;
    listaUrit();
    ELEMZNYA(1, true, question_id::kAnalysis);
    if (listaKep().empty()) {
        W_UZENET(term::cp852("Üres lista."));
        return;
    }
    KINYOMTAT("K", 0);
}

VEMO_FUNCTIONS({
    {"ELEMZNYA", fnElemznya, 0, 3, "mode, all, question id"},
    {"ELEMZES_NEV", fnElemzesNev, 0, 1, "flag"},
    {"SZAMITMOD_SZOVEG", fnSzamitmodSzoveg, 0, 0},
    {"ELEMZNY", fnElemzny, 0, 0},
});

}  // namespace vemo
