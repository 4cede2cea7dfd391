// PK_XCZ: the export of a PK form for the form-filling program with its screens: the form id
// checked, the pre-checks (refused: the service sheet "PKXML-NEM"), the attachment dialog, the
// file or package written, its service sheet "PKXML" and the offer to open the form-filling
// program on it. A package that could not be made is reported and offered to nobody.
#include <algorithm>

#include "domain/classification.h"
#include "domain/company_values.h"
#include "filing/anyk_inditas.h"
#include "filing/egyszerusitett_export.h"
#include "filing/obr_export.h"
#include "filing/pk_xml.h"
#include "filing/urlap_xml.h"
#include "foundation/ticonv.h"
#include "platform/sys/folders.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "shell/module_calls.h"
#include "ui/ablak.h"
#include "ui/menugomb.h"
#include "ui/tbrtomb.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

using term::cp852;

Value pkSlotsValue(const std::vector<CsatolmanyHely>& slots) {
    Array out;
    for (const CsatolmanyHely& s : slots)
        out.push_back(Value::array({Value(s.kotelezo), Value(s.tarolt), Value(s.forras), Value(s.cimke)}));
    return Value::array(std::move(out));
}

void pkServiceSheet(const char* sheet, const std::vector<CsatolmanyHely>& slots, const std::string& fileName) {
    if (!registered("SZERVIZLAPOSSZEALLIT")) return;
    callRegistered("SZERVIZLAPOSSZEALLIT", {Value(sheet), pkSlotsValue(slots)});
    callRegistered("SZERVIZLAPNYOMTAT", {Value(cp852("Szervizlap")), Value("SZ"), Value(fileName)});
}

struct PkOffer {
    int slot;  // 1-based
    const char* text;
    const char* chooserTitle;
};

}  // namespace

// The attachment dialog: true when the file is to be made.
bool PK_CSATOLMANYOK(const std::string& formId, std::vector<CsatolmanyHely>& slots) {
    std::vector<PkOffer> items;
    std::vector<std::pair<int, const char*>> dashes;
    const std::string audit = caCode("KVIZSG");
    if (audit != "1" && audit != "5") {
        items.push_back({1, "Könyvvizsgálói jelentés", "KÖNYVVIZSGÁLÓI JELENTÉS!"});
        slots[0].kotelezo = true;
    } else {
        dashes.push_back({3, "---"});
    }
    items.push_back({2, "Szöveges beszámoló", "SZÖVEGES BESZÁMOLÓ!"});
    if (caCode("KONYV") != "1") {
        items.push_back({3, "Kiegészítő melléklet", "KIEGÉSZÍTŐ MELLÉKLET!"});
        slots[2].kotelezo = CIVIL();
    } else {
        dashes.push_back({9, "---"});
    }
    items.push_back({4, "Meghatalmazás", "MEGHATALMAZÁS!"});

    AblakParam p;
    p.top = 2;
    p.left = 5;
    p.height = 24;
    p.width = 85;
    p.title = cp852("Csatolmányok hozzárendelése az ANYK ") + trimmed(formId) + cp852(" nyomtatványhoz");
    const WINDOWSTATE w = WINDOWOPEN(p);
    Array list;
    for (const PkOffer& o : items) list.push_back(Value::array({Value(cp852(o.text))}));
    TbrTombParam chooser;
    chooser.place = "lent";
    chooser.title = cp852("Kérem válasszon!");
    chooser.always = true;
    chooser.buttons = {MenuGomb(cp852("[Kiválaszt(Enter)]"), Value(term::K_ENTER)),
                       MenuGomb(cp852("[Csatolást befejez, tovább(Esc)]"), Value(term::K_ESC))};
    bool result = false;
    for (;;) {
        term::Screen& s = term::screen();
        for (const auto& [row, text] : std::initializer_list<std::pair<int, const char*>>{
                 {2, "Könyvvizsgálói jelentés (pdf):"}, {5, "Szöveges beszámoló (pdf):"},
                 {8, "Kiegészítő melléklet (pdf):"}, {11, "Meghatalmazás (pdf):"}})
            s.dispOutAt(row, 1, cp852(text));
        for (int row : {4, 7, 10}) s.dispOutAt(row, 1, std::string(83, '\xC4'));
        for (const auto& [row, text] : dashes) s.dispOutAt(row, 3, text);
        for (size_t i = 0; i < slots.size(); ++i) {
            std::string name = UTF8TOOEM(slots[i].tarolt);
            name.resize(85 - 8, ' ');
            s.dispOutAt(3 + 3 * static_cast<int>(i), 3, name);
        }
        const int chosen = TBRTOMB(list, chooser);
        if (chosen > 0) {
            chooser.start = chosen;
            const PkOffer& o = items[static_cast<size_t>(chosen - 1)];
            attachmentChosen(slots[static_cast<size_t>(o.slot - 1)], o.chooserTitle, false);
            continue;
        }
        const std::optional<bool> finished = attachmentsFinished(
            slots, {"Hiányzó csatolmány.;Csatolhatja a beolvasás után is!", "[Létrehozza a file-t az ANYK részére(I)]",
                    "Létrehozza az import csomagot az ANYK részére?"});
        if (!finished) continue;
        result = *finished;
        break;
    }
    WINDOWCLOSE(w);
    return result;
}

void PK_XCZ(const std::string& formIdIn) {
    const std::string formId = cp::upper(trimmed(formIdIn));
    setXmlMemvar("XMLAZ", "");
    setXmlMemvar("XMLFILENEV", "");
    // The id is handed over by name: only the forms the map and the versions know are made.
    if (!pkFormVersion(formId)) {
        W_UZENET(cp852("Ismeretlen PK nyomtatvány: ") + formId);
        return;
    }
    std::vector<CsatolmanyHely> slots = pkEmptySlots();
    AblakParam p;
    p.title = cp852("ANYK export állomány összeállítása");
    const WINDOWSTATE w = WINDOWOPEN(p);
    {
        SimplifiedForExport simplified;
        if (!pkPrecheck().allowed) {
            W_UZENET(pkRefusalText(formId));
            pkServiceSheet("PKXML-NEM", slots, {});
        } else if (const std::string folder = anykFolder(); folder.empty()) {
            W_UZENET(cp852("Az .xml állományok tárolási helye nincs beállítva."));
        } else if (!sys::folderExists(folder) && !sys::makeFolder(folder)) {
            W_UZENET(cp852("Az .xml állományok tárolási helye nem hozható létre:;") + UTF8TOOEM(folder));
        } else if (PK_CSATOLMANYOK(formId, slots)) {
            std::string why;
            const std::string path = pkWrite(folder, formId, slots, &why);
            const bool package = std::any_of(slots.begin(), slots.end(), [](const CsatolmanyHely& s) { return !s.tarolt.empty(); });
            if (path.empty()) {
                W_UZENET((package ? cp852("Az ANYK felé az xcz kiterjesztésű fájl összeállítása sikertelen volt - ismételni kell !;")
                                  : std::string()) + why);
            } else {
                pkServiceSheet("PKXML", slots, xmlMemvar("XMLFILENEV") + "_szervizlap");
                ANYK_NYITAS_IMPORT(path);
            }
        }
    }
    WINDOWCLOSE(w);
}

}  // namespace vemo
