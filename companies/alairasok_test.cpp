// The signatories' window of the company data.
#include <algorithm>
#include <memory>

#include "companies/nevek_cimek_rows.h"
#include "platform/runtime/stand_in.h"
#include "platform/term/keys.h"
#include "platform/term/utf8.h"
#include "platform/values/object.h"
#include "shell/module_calls.h"
#include "shell/program_folder_fixture.h"
#include "shell/publikus.h"

namespace vemo {
namespace {

using term::cp852;
using term::K_ENTER;
using term::K_ESC;
using term::K_INS;

class Signatories : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        setPublic("PATH1", Value(addCompany("0001", "Minta Kft.")));
        auto ca = std::make_shared<DynamicObject>("PARTNER_ADATOK");
        ca->addMember("GF", Value("113"));
        setPublic("CA", Value(std::static_pointer_cast<Object>(ca)));
    }
    // A domestic signatory typed into the form: title, names, country, postcode (the city
    // follows it), street, street type, house number and the rest, tax identifier.
    void typeSignatory(const char* family, const char* given, const char* taxId = "8412345673") {
        term->key(K_ENTER).type(cp852(family)).key(K_ENTER).type(cp852(given)).keys({K_ENTER, K_ENTER, K_ENTER});
        term->type("1052").keys({K_ENTER, K_ENTER}).type("Minta").keys({K_ENTER, K_ENTER}).type("3.");
        term->keys({K_ENTER, K_ENTER, K_ENTER, K_ENTER, K_ENTER}).type(taxId);  // full: the form ends
    }
    StandIn mao_{"MAO", [](Args&) { return Value(true); }};
};

TEST_F(Signatories, ASignatoryGivenUpLeavesRoomForTheNextOneWhoseNamesShow) {
    term->key(K_INS).key(K_ESC);  // given up: its record goes
    term->key(K_INS);
    term->snapshotOnWait = true;
    typeSignatory("Próba", "Éva");
    term->key(K_ESC);
    EXPECT_TRUE(callRegistered("ALAIRASOK", {Value(10), Value(10), Value(true), Value("C")}).asLogical());
    const std::vector<CimekRow> rows = readAll("ALAIRO");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].text("NEV1"), cp852("Próba"));
    EXPECT_EQ(rows[0].text("VAROS"), "Budapest");
    // The names stay on the form while the fields below them are typed.
    bool namesShown = false;
    for (const std::string& shot : term->snapshots)
        namesShown = namesShown || (shot.find("Próba") != std::string::npos && shot.find("8412") != std::string::npos);
    EXPECT_TRUE(namesShown);
    EXPECT_EQ(term->pending(), 0u);
}

TEST_F(Signatories, EscClosingAMessageOfTheFormKeepsWhatWasTyped) {
    term->key(K_INS);
    term->snapshotOnWait = true;
    typeSignatory("Hibás", "Adó", "8412345670");  // a wrong check digit: the form says so
    term->key(K_ESC);                             // the message closed with Esc, not the form
    term->key(K_ESC);
    EXPECT_TRUE(callRegistered("ALAIRASOK", {Value(10), Value(10), Value(true), Value("C")}).asLogical());
    const std::vector<CimekRow> rows = readAll("ALAIRO");
    ASSERT_EQ(rows.size(), 1u) << "the new signatory was thrown away";
    EXPECT_EQ(rows[0].text("NEV1"), cp852("Hibás"));
    EXPECT_EQ(rows[0].text("AZON1"), "8412345670");
    EXPECT_TRUE(std::any_of(term->snapshots.begin(), term->snapshots.end(),
                            [](const std::string& shot) { return shot.find("CDV hiba") != std::string::npos; }));
    EXPECT_EQ(term->pending(), 0u);
}

}  // namespace
}  // namespace vemo
