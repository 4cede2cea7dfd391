#include "companies/nyomt_parameterek.h"

#include <memory>

#include "domain/cegpar.h"
#include "domain/dokmod.h"
#include "platform/runtime/stand_in.h"
#include "platform/term/keys.h"
#include "platform/term/utf8.h"
#include "platform/values/object.h"
#include "shell/dbopen.h"
#include "shell/module_calls.h"
#include "shell/program_folder_fixture.h"
#include "shell/publikus.h"

namespace vemo {
namespace {

using term::cp852;
using term::K_DOWN;
using term::K_ENTER;
using term::K_ESC;
using term::K_F10;

// The dialog over the shipped print-parameter items of a company's period, the statement
// being printed standing as the current form.
class PrintParameters : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        setPublic("PATH1", Value(addCompany("0001", "Minta Kft.")));
        auto ca = std::make_shared<DynamicObject>("PARTNER_ADATOK");
        for (const auto& [name, value] : {std::pair{"GF", "113"}, {"KONYV", "2"}, {"BESZOK", "N"}, {"CEG_ADAT", "OB"}})
            ca->addMember(name, Value(value));
        setPublic("CA", Value(std::static_pointer_cast<Object>(ca)));
        DBOPEN("test", "bevallas", periodFolder());
        addRow("BEVALLAS", {{"TABLA", Value("MA")}});
    }
    void TearDown() override {
        DBCLOSE("test");
        ProgramFolderTest::TearDown();
    }
    StandIn tipus_{"TIPUSKERES", [](Args&) { return Value(""); }};
};

TEST_F(PrintParameters, StatementsStartSimplifiedInHungarianAndStoreWhatWasChosen) {
    NYPMOD("nyelv", "A", "besz");
    NYPMOD("masdev", "I", "besz");
    NYPMOD("elhagy", "I", "besz");
    // Empty rows kept (the fifth item, 805), the separators as they are; F10 prints.
    term->keys({K_DOWN, K_DOWN, K_DOWN, K_DOWN, K_ENTER}).type("N").keys({K_ENTER, K_F10});
    EXPECT_TRUE(NYOMT_PARAMETEREK("1"));
    EXPECT_EQ(NYPKIVESZ("nyp1", "besz"), "E");
    EXPECT_EQ(NYPKIVESZ("nyelv", "besz"), "M") << "whatever was stored before";
    EXPECT_EQ(NYPKIVESZ("masdev", "besz"), "N");
    EXPECT_EQ(NYPKIVESZ("elhagy", "besz"), "N");
    EXPECT_EQ(NYPKIVESZ("ejel", "sep"), cp852("szóköz")) << "a new period's Hungarian separators";
    EXPECT_EQ(NYPKIVESZ("tjel", "sep"), cp852("vessző"));
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(PrintParameters, EqualSeparatorsKeepTheDialogOpen) {
    // Kind 9 has the separators alone: both made "pont", refused, then the mark made a comma.
    term->key(K_ENTER).type("p").key(K_ENTER).type("p").keys({K_ENTER, K_F10});
    term->key(K_ESC);  // the finding read
    term->keys({K_ENTER, K_ENTER}).type("v").keys({K_ENTER, K_F10});
    term->snapshotOnWait = true;
    EXPECT_TRUE(NYOMT_PARAMETEREK("9"));
    EXPECT_EQ(NYPKIVESZ("ejel", "sep"), "pont");
    EXPECT_EQ(NYPKIVESZ("tjel", "sep"), cp852("vessző"));
    bool refused = false;
    for (const std::string& shot : term->snapshots)
        refused = refused || shot.find("Ezres separátor és tizedes jelölő nem egyezhet meg!") != std::string::npos;
    EXPECT_TRUE(refused);
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(PrintParameters, AnotherCurrencyOnlyForACheckedStatement) {
    const auto printInEuro = [this] {
        term->keys({K_DOWN, K_DOWN, K_ENTER}).type("I").keys({K_ENTER, K_F10});
    };
    printInEuro();
    term->key(K_ESC);  // the notice read: printing goes on in the own currency
    EXPECT_TRUE(NYOMT_PARAMETEREK("1"));
    EXPECT_EQ(NYPKIVESZ("masdev", "besz"), "N");

    MODKEZEL("MA", "ELL", "1");
    printInEuro();
    EXPECT_TRUE(NYOMT_PARAMETEREK("1"));
    EXPECT_EQ(NYPKIVESZ("masdev", "besz"), "I");
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(PrintParameters, EscCancelsThePrintAndStoresNothing) {
    term->key(K_ENTER).type("I").keys({K_ENTER, K_ESC});
    EXPECT_FALSE(NYOMT_PARAMETEREK("4"));
    EXPECT_EQ(NYPKIVESZ("ejel", "sep"), cp852("szóköz"));
    EXPECT_TRUE(NYPKIVESZ("tartjegyzek", "KIEG").empty());
    EXPECT_FALSE(NYOMT_PARAMETEREK("0")) << "no such kind";
    EXPECT_EQ(term->pending(), 0u);
}

}  // namespace
}  // namespace vemo
