// The previous-period link chosen after data item 23: another period of the company chosen in
// its viewer, the flag "N" removing both link fields from the register row, and a company
// without any previous period left unlinked.
#include "companies/elozo_link.h"

#include <gtest/gtest.h>

#include "companies/company_fixture.h"
#include "companies/kezdoertekek.h"
#include "platform/term/keys.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"

namespace vemo {
namespace {

class PreviousPeriodLink : public CompanyFolderTest {
protected:
    void SetUp() override {
        CompanyFolderTest::SetUp();
        term->snapshotOnWait = true;
        memvars().declarePublic("_RVDELOZO") = Value("RVD24");  // no such installation
    }
    // The register under the alias the data screens use, standing on the period; CA loaded.
    CompanyObject openPeriod(const std::string& code) {
        setPublic("PATH1", Value(path0 + "/P" + code));
        DBOPEN("TEST", "partner", path0, "PARTNER");
        table::WorkArea& p = *table::areas().current();
        p.setOrder(p.findOrder("pkod"));
        EXPECT_TRUE(p.seek(Value(code), false, false));
        PARTNER_FELTOLT(code);
        return *CompanyObject::of();
    }
    std::string registerLink(const std::string& code) {
        table::WorkArea& p = use(path0 + "/partner", "CHECK");
        std::string link;
        for (p.goTop(); !p.eof(); p.skip(1))
            if (fieldText(p, "KOD") == code)
                link = fieldText(p, "ELOZOKOD") + (p.getField(p.fieldPos("ELOZOEV")).asLogical(false) ? "/T" : "/F");
        table::areas().close(p.number());
        return link;
    }
};

TEST_F(PreviousPeriodLink, AnotherPeriodIsChosenAndTheFlagNRemovesTheLink) {
    addPeriod("0001", "0001", "Minta Kft.", {{"BEVIDO1", Value("20240101")}, {"BEVIDO2", Value("20241231")}});
    addPeriod("0002", "0001", "Minta Kft.", {{"BEVIDO1", Value("20250101")}, {"BEVIDO2", Value("20251231")}});
    CompanyObject ca = openPeriod("0002");
    itemFormValues().fields["_ELOZO"] = Value("I");
    term->keys({term::K_ESC, 'E', term::K_ENTER});  // help on last year, another period, the only one
    EXPECT_TRUE(ELOZOKIVALASZT(ca, 5, 5));
    EXPECT_TRUE(shown("Kérem válasszon:"));
    EXPECT_TRUE(shown("2024.01.01 - 2024.12.31"));
    EXPECT_FALSE(shown("[Megtartja a beállítást(M)]")) << "no link yet: Esc leaves";
    EXPECT_EQ(registerLink("0002"), "0001/F");
    EXPECT_EQ(itemFormValues().linkFlag, "I");

    term->snapshots.clear();
    term->keys({term::K_ESC, 'M'});
    EXPECT_FALSE(ELOZOKIVALASZT(ca, 5, 5)) << "kept";
    EXPECT_TRUE(shown("Másik időszakhoz kapcsolva"));

    itemFormValues().fields["_ELOZO"] = Value("N");
    EXPECT_TRUE(ELOZOKIVALASZT(ca, 5, 5));
    EXPECT_EQ(registerLink("0002"), "/F");
    EXPECT_EQ(term->pending(), 0u);
    DBCLOSE("TEST");
}

TEST_F(PreviousPeriodLink, TheViewerListsTheOtherPeriodsInOrderAndGivesTheRegisterBack) {
    addPeriod("0003", "0001", "Minta Kft.", {{"BEVIDO1", Value("20250101")}, {"BEVIDO2", Value("20251231")}});
    addPeriod("0001", "0001", "Minta Kft.", {{"BEVIDO1", Value("20230101")}, {"BEVIDO2", Value("20231231")}});
    addPeriod("0002", "0001", "Minta Kft.", {{"BEVIDO1", Value("20240101")}, {"BEVIDO2", Value("20241231")}, {"MEGJ", Value("rovid ev")}});
    addPeriod("0004", "0004", "Masik Kft.", {{"BEVIDO1", Value("20240101")}, {"BEVIDO2", Value("20241231")}});
    CompanyObject ca = openPeriod("0003");
    table::WorkArea& partner = *table::areas().area(table::areas().aliasArea("PARTNER"));
    const uint32_t record = partner.recno();
    const int order = partner.order();
    itemFormValues().fields["_ELOZO"] = Value("I");
    term->keys({term::K_ESC, 'E', term::K_DOWN, term::K_ENTER});  // the second of the two: 2024
    EXPECT_TRUE(ELOZOKIVALASZT(ca, 5, 5));
    EXPECT_TRUE(shown("Beszámolási időszak"));
    EXPECT_TRUE(shown("rovid ev"));
    EXPECT_FALSE(shown("2025.01.01 - 2025.12.31")) << "not the period itself";
    EXPECT_EQ(registerLink("0003"), "0002/F");
    EXPECT_EQ(partner.recno(), record);
    EXPECT_EQ(partner.order(), order);
    EXPECT_TRUE(partner.filter().empty());

    term->keys({term::K_ESC, 'E', term::K_ESC});  // the viewer left without a choice drops the link
    EXPECT_TRUE(ELOZOKIVALASZT(ca, 5, 5));
    EXPECT_EQ(registerLink("0003"), "/F");
    EXPECT_EQ(term->pending(), 0u);
    DBCLOSE("TEST");
}

TEST_F(PreviousPeriodLink, WithNothingToLinkToTheFlagFallsBack) {
    addPeriod("0001", "0001", "Minta Kft.");
    CompanyObject ca = openPeriod("0001");
    itemFormValues().fields["_ELOZO"] = Value("I");
    term->key(term::K_ESC);  // the help text on last year's installation missing
    ELOZOKIVALASZT(ca, 5, 5);
    EXPECT_EQ(itemFormValues().linkFlag, "N");
    EXPECT_TRUE(ca.empty("ELOZOKOD"));
    EXPECT_EQ(registerLink("0001"), "/F");
    DBCLOSE("TEST");
}

}  // namespace
}  // namespace vemo
