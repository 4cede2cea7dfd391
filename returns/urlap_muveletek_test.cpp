#include "returns/urlap_muveletek.h"

#include <tuple>

#include "domain/infokezel.h"
#include "platform/runtime/stand_in.h"
#include "platform/term/keys.h"
#include "platform/term/utf8.h"
#include "returns/bev.h"
#include "returns/billent.h"
#include "returns/return_fixture.h"
#include "returns/taoosszeallitas.h"
#include "tables/tablarogz.h"

namespace vemo {
namespace {

using namespace term;

Value noHelp(Args&) { return {}; }

// A two-column company with its statements, a tax sheet TZ and the form list of a period,
// the form list's own help switched off and the stored help texts answered silently.
class FormListOperations : public ReturnTest {
protected:
    void SetUp() override {
        ReturnTest::SetUp();
        INFOKEZEL("bevlista", "n");
        for (const auto& [name, value] : std::vector<std::pair<const char*, Value>>{
                 {"CEG_ADAT", Value("OB")}, {"KONYV", Value("2")}, {"BESZALAP", Value("1")}, {"BEVFORM", Value("1")},
                 {"BEVTIP", Value("A")}, {"EREDFORM", Value("1")}, {"MIKRO", Value("N")}, {"GF", Value("113")},
                 {"BESZOK", Value("N")}, {"BEVIDO1", Value("20250101")}, {"BEVIDO2", Value("20251231")}})
            company->addMember(name, value);
        member("TAMODUL", Value("N"));
        member("OSZLOPSZAM", Value(2));
        member("MEGYSEG", Value(1));  // HUF thousands: the tax sheet needs no currency version
        prepares("TA_BEV");
        kind("E", "E1");
        kind("T", "TZ");
        int order = 0;
        for (const char* code : {"XBESZ", "MA", "E1", "XTAO", "TZ", "XURES", "XCEG", "XPARAM"}) listed(code, ++order);
        head("MA", "CCNN");
        row("MA", "K1", 1, "CD");
        head("E1", "CCNN");
        row("E1", "K5045", 1, "CD");
        cell("E1", "K5045", "D", Value(80));
        stamp("E1");
        clean("E1");
        stamp("MA", false);
        head("TZ", "CCNNN");
        row("TZ", "0101", 1, "E");
        row("TZ", "0102", 2, "E");
        transfer("1", "0101", "E", "TS('','K5045','TO')");
    }
    // Every form's header allows entry.
    void editable() {
        table::WorkArea& h = use(folder + "/tablafej", "ROGZITHEAD");
        for (h.goTop(); !h.eof(); h.skip(1)) {
            h.lockRecord(h.recno(), true);
            h.putField(h.fieldPos("ROGZIT"), Value(true));
        }
        h.unlockRecord(0);
        table::areas().close(h.number());
    }
    bool shown(const char* utf8) const {
        for (const std::string& s : term->snapshots)
            if (s.find(utf8) != std::string::npos) return true;
        return false;
    }
    StandIn help_{"DSZOV", noHelp};
};

TEST_F(FormListOperations, TheModeDialogMarksTheCurrentModeShowsEveryOptionWholeAndEscKeepsIt) {
    term->snapshotOnWait = true;
    term->keys({K_F8, K_ESC, K_F8, '2', K_F8, K_ESC, K_ESC});
    BEV();
    std::vector<std::string> dialogs;
    for (const std::string& s : term->snapshots)
        if (s.find("funkció nélkül(3)]") != std::string::npos) dialogs.push_back(s);
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_NE(dialogs[0].find("[» Számolás - számolt sor átugorva(1)]"), std::string::npos) << dialogs[0];
    EXPECT_NE(dialogs[0].find("[  Kitöltést segítő funkció nélkül(3)]"), std::string::npos) << "not cut";
    EXPECT_NE(dialogs[1].find("[» Számolás - számolt sor átugorva(1)]"), std::string::npos) << "Esc kept mode 1";
    EXPECT_NE(dialogs[2].find("[» Számolás - számolt sorra lépve(2)]"), std::string::npos) << dialogs[2];
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(FormListOperations, AnEmptyStatementOfALinkedCompanyOffersTheTakeOverBeforeEntry) {
    member("ELOZOKOD", Value("0002"));
    term->snapshotOnWait = true;
    term->keys({K_ENTER, 'N', K_ESC, K_ESC});  // the balance sheet: no take-over, the editor, the list
    BEV();
    EXPECT_TRUE(shown("A nyitó adatok átvétele F3-mal kérhető."));
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(FormListOperations, AnEmptyTaxSheetIsOfferedItsCompilationAndLeavingTheListTakesTheMarksAway) {
    term->keys({K_ENTER, 'I', 'I', K_ENTER});  // told, "Indítja az összeállítást?", the pre-check, the count
    offerBeforeEntry("TZ");
    EXPECT_EQ(markedForm(), "TZ");
    EXPECT_EQ(marks("TZ", "0101"), "    A");
    EXPECT_EQ(marks("TZ", "0102"), "    R");
    term->keys({K_ESC});
    BEV();
    EXPECT_EQ(marks("TZ", "0102"), "") << "the marks live until the list closes";
    EXPECT_EQ(markedForm(), "");
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(FormListOperations, FormulasBackOnRecalculateEveryFormOfTheFamily) {
    empty(folder, "tabla");
    head("KJ", "CCNNN");
    for (const char* form : {"TZ", "KJ"}) {
        row(form, "0101", 1, "E");
        row(form, "0102", 2, "E", "E");
        formula(form, "0102", "E", "S('','0101','E')*2", 1);
        cell(form, "0101", "E", Value(21));
        stamp(form);
    }
    MODKEZEL("KJ", "lez", "2025.06.01 09:00");
    recalculateChangedForms({"MA", "TZ", "KJ"});
    HASHTABLATOROL("osszes");
    FELTOLT("TZ");
    FELTOLT("KJ");
    EXPECT_EQ(num(cellValue("TZ", "0102", 'E')), 42) << "a tax sheet is of the family";
    EXPECT_NE(MODKEZEL("TZ", "mod"), "2025.05.31 10:00");
    EXPECT_EQ(num(cellValue("KJ", "0102", 'E')), 0) << "a finalised form is left alone";
}

TEST_F(FormListOperations, ARestartedEntryAppliesTheFormsEntryRowSwitches) {
    stamp("TZ");
    for (const char* id : {"0101", "0102"}) templateRow("TZ", id, 1, "E");
    switchRule("TZ", "0102", "E", "RK", "S('TZ','0101','E')>100", true);
    // Leaving 0101 jumps to 0101 again: the editor asks its caller to start anew.
    formula("TZ", "0101", "E", "'0101'", 0, "P");
    editable();
    DBOPEN("TESZT", "bevallas", folder);
    table::WorkArea& list = *table::areas().area(table::areas().aliasArea("bevallas"));
    list.setOrder(list.findOrder("tabla"));
    list.seek(Value("TZ"), false, false);
    term->keys({K_RIGHT, K_RIGHT, K_RIGHT, K_RIGHT}).type("500").keys({K_ENTER, K_ESC, 'I', K_ESC});
    ROGZIT(1);
    DBCLOSE("TESZT");
    EXPECT_EQ(stored("TZ", "0102").data, "") << "switched off by the entry rule";
}

TEST_F(FormListOperations, ACorrectionThatRestartsACheckAppliesTheEntryRowSwitchesFirst) {
    editable();
    for (const char* id : {"K1", "K2"}) templateRow("MA", id, 1, "D");
    switchRule("MA", "K2", "D", "RK", "S('M','K1','D')==50", true);
    for (const auto& [kind, key, clean] : {std::tuple{"B", K_F2, "A belső ellenőrzés hibajelzés nélkül lefutott."},
                                           std::tuple{"K", K_F4, "A külső összefüggések ellenőrzése hibajelzés nélkül lefutott."}}) {
        SCOPED_TRACE(kind);
        empty(folder, "tabla");
        empty(folder, "cellak");
        empty(path2, "ellenorz");
        formula("MA", "K1", "D", "'K1'", 0, "P");  // leaving the corrected cell starts the editor anew
        row("MA", "K1", 1, "D");
        row("MA", "K2", 2, "D");
        stamp("MA");
        cell("MA", "K1", "D", Value(500));
        record(path2, "ellenorz", {{"TABLA", Value("MA")}, {"SORAZ", Value("K1")}, {"ELL", Value(kind)},
                                   {"KIF", Value("S('','K1','D')<100")}, {"SZOVEG", Value("Too much")}, {"SORAZ1", Value("K1")}});
        HASHTABLATOROL("osszes");
        term->snapshots.clear();
        term->snapshotOnWait = true;
        term->key(key);
        if (key == K_F4) term->key('I');    // all forms at once
        term->keys({K_ENTER, K_ENTER});     // the counts, the finding corrected
        term->type("50").keys({K_ENTER});   // the amount: the editor asks for a restart
        term->keys({K_ENTER, K_ESC});       // the check again: clean; the list left
        BEV();
        EXPECT_TRUE(shown(clean)) << term->snapshots.back();
        EXPECT_EQ(stored("MA", "K2").data, "") << "the entry's row switch applied before the check ran again";
        EXPECT_EQ(term->pending(), 0u);
    }
}

}  // namespace
}  // namespace vemo
