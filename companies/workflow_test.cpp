// The workflow checklist: the rows generated for the company's forms, the states of the
// steps from the company data and the status stamps, and the screen's choices.
#include "companies/workflow.h"

#include "companies/company_fixture.h"
#include "companies/workflow_fill.h"
#include "domain/dokmod.h"
#include "domain/other_workstation.h"
#include "platform/term/keys.h"
#include "platform/term/utf8.h"
#include "tables/model_io.h"

namespace vemo {
namespace {

using namespace term;

class Workflow : public CompanyFolderTest {
protected:
    // A double-entry company with an "A" balance sheet and a total-cost P&L account.
    void company(const Fields& extra = {}, const std::string& cegAdat = "OB") {
        Fields f{{"KONYV", Value("2")},        {"BEVFORM", Value("1")},       {"BEVTIP", Value("A")},
                 {"EREDFORM", Value("1")},     {"BEVIDO1", Value("20250101")}, {"BEVIDO2", Value("20251231")},
                 {"GF", Value("113")},          {"KVIZSG", Value("1")},        {"TAMODUL", Value("N")}};
        for (const auto& e : extra) {
            std::erase_if(f, [&](const auto& g) { return g.first == e.first; });
            f.push_back(e);
        }
        folder_ = addPeriod("0001", "0001", "Alfa Kft.", f, cegAdat);
        setPublic("PATH1", Value(folder_));
        PARTNER_FELTOLT("0001");
    }
    const WorkflowRow* find(const std::vector<WorkflowRow>& rows, const std::string& id) {
        for (const WorkflowRow& r : rows)
            if (r.id == id) return &r;
        return nullptr;
    }
    std::vector<WorkflowRow> filled() {
        WFTABLAFELTOLT();
        return workflowRows();
    }
    std::string folder_;
};

TEST_F(Workflow, FormRowsAndStatesFollowTheCompanyAndItsStamps) {
    company();
    std::vector<WorkflowRow> rows = filled();
    const WorkflowRow* ma = find(rows, "BEV-MA");
    ASSERT_NE(ma, nullptr);
    EXPECT_NE(find(rows, "BEV-E1"), nullptr);
    for (const WorkflowRow& r : rows) EXPECT_FALSE(r.id.starts_with("BEV-T") || r.id.starts_with("BEV-K")) << r.id;
    EXPECT_EQ(ma->state, "");
    EXPECT_NE(ma->text, "MA");  // the form's name
    EXPECT_EQ(find(rows, "ALAP1")->state, cp852("kitöltve"));
    EXPECT_EQ(find(rows, "BEVADAT")->state, cp852("Kitöltve"));
    EXPECT_EQ(find(rows, "TAOMOD")->state, "Nem");
    EXPECT_EQ(find(rows, "TAO")->state, cp852("Kikapcsolt állapot"));
    EXPECT_EQ(find(rows, "KULSOBEV"), nullptr);
    EXPECT_EQ(find(rows, "TAKELT"), nullptr);
    EXPECT_EQ(find(rows, "BELEP3"), nullptr);
    EXPECT_EQ(find(rows, "KULSOBESZ")->state, "Nincs futtatva");
    EXPECT_EQ(find(rows, "TAOXML")->state, cp852("Exportálható / Importálható"));
    EXPECT_EQ(find(rows, "EBESZURLAP"), nullptr);
    ASSERT_NE(find(rows, "OBRURLAP"), nullptr);  // a Kft. files its report to the OBR
    EXPECT_EQ(find(rows, "OBRURLAP")->state, cp852("Hiányos kitöltés"));
    EXPECT_EQ(find(rows, "VIZSGALLAP")->state, "Kikapcsolt");
    EXPECT_EQ(find(rows, "VIZSGALLAP")->details, cp852("A cégadatok alapján könyvvizsgáló nem ellenőrzi a beszámolót."));

    // Filled, checked with a warning, cross-checked with an error; the notes edited and finalised.
    MODKEZEL("MA", "mod", "2026.02.01 10:00");
    MODKEZEL("MA", "ell", "2");
    MODKEZEL("MA", "kul", "3");
    MODKEZEL("K", "mod", "2026.02.02 11:00");
    MODKEZEL("K", "ell", "1");
    MODKEZEL("K", "lez", "2026.02.03 12:00");
    rows = filled();
    ma = find(rows, "BEV-MA");
    EXPECT_EQ(ma->state, cp852("Kitöltve, figyelmeztetéssel"));
    EXPECT_NE(ma->details.find(cp852("Utolsó módosítás : 2026.02.01 10:00")), std::string::npos);
    EXPECT_EQ(find(rows, "KULSOBESZ")->state, cp852("Futtatva, hibaüzenettel"));
    EXPECT_EQ(find(rows, "KIEGALLAP")->state, cp852("Véglegesítve, ellenőrzött"));
    // A second fill makes the form rows anew, not twice.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const WorkflowRow& r) { return r.id == "BEV-MA"; }), 1);
}

TEST_F(Workflow, ASingleEntryCompanyNeedsNoNotesAndNoBusinessReport) {
    company({{"KONYV", Value("1")}});
    const std::vector<WorkflowRow> rows = filled();
    for (const char* id : {"KIEGADAT", "KIEGRESZL", "KIEGALLAP", "KIEGKELT"}) {
        ASSERT_NE(find(rows, id), nullptr) << id;
        EXPECT_EQ(find(rows, id)->state, "Kikapcsolt") << id;
        EXPECT_EQ(find(rows, id)->details, cp852("Egyszeres könyvvitelt vezet, nem kell kiegészítő mellékletet készíteni.")) << id;
    }
    EXPECT_EQ(find(rows, "UZLJALLAP")->details, cp852("Egyszeres könyvvitelt vezet, nem kell üzleti jelentést készíteni."));
}

TEST_F(Workflow, TheShortSigningText) {
    EXPECT_EQ(ROVIDKELT("", ""), "");
    EXPECT_EQ(ROVIDKELT("  Budapest ", "20260131"), "Budapest, 2026.01.31");
    struct Case {
        const char* id;
        const char* command;
    } cases[] = {{"BELEP1", "alapad"}, {"BELEP3", "bev"}, {"BELEP100", "eurlap"}, {"BELEP110", "export"},
                 {"BELEP12", ""},      {"ALAP1", ""}};
    for (const Case& c : cases) EXPECT_EQ(workflowCommand(c.id), c.command) << c.id;
}

TEST_F(Workflow, TheScreenGivesTheChosenStepsCommandAndRemembersItsRow) {
    company();
    term->snapshotOnWait = true;
    std::string row = "BELEP2";
    term->key(K_ENTER);
    EXPECT_EQ(WF(row), "bev");
    EXPECT_EQ(row, "BELEP2");
    EXPECT_TRUE(shown("[Ugrás a menüponthoz(Enter)]"));
    EXPECT_TRUE(shown("Folyamat követés"));

    // A step that leads nowhere has only its help; Enter there does nothing, Esc forgets the row.
    term->snapshots.clear();
    row = "ALAP1";
    term->keys({K_ENTER, K_ESC});
    EXPECT_EQ(WF(row), "");
    EXPECT_EQ(row, "");
    ASSERT_FALSE(term->snapshots.empty());
    EXPECT_NE(term->snapshots[0].find("[Help(F2)]"), std::string::npos);
    EXPECT_EQ(term->snapshots[0].find("Ugrás a menüponthoz"), std::string::npos);
}

TEST_F(Workflow, AnotherWorkstationOnTheChecklistSeesTheStoredStates) {
    company();
    WFTABLAFELTOLT();
    MODKEZEL("MA", "mod", "2026.02.01 10:00");
    DBCLOSE();
    const std::string code = workflowTable();
    const pid_t other = testing::otherWorkstation([&] {
        table::WorkArea& h = use(folder_ + "/tablafej", "MASIKFEJ");
        return model::seekIn(h, "tablafej", code) && h.lockRecord(0, false);
    });
    std::string row;
    term->key(K_ESC);
    WF(row);
    EXPECT_EQ(find(workflowRows(), "BEV-MA")->state, "");  // not recomputed
    testing::killWorkstation(other);
    term->key(K_ESC);
    WF(row);
    EXPECT_EQ(find(workflowRows(), "BEV-MA")->state, cp852("Kitöltve, nem ellenőrzött"));
}

// A form's name longer than the list's usual column is shown whole: the text column takes the
// room the states leave.
TEST_F(Workflow, ALongFormNameIsNotCut) {
    company({{"GF", Value("561")}, {"BEVFORM", Value("2")}, {"KOZH", Value("I")}, {"BESZALAP", Value("2")}});
    WFTABLAFELTOLT();
    const std::vector<WorkflowRow> rows = workflowRows();
    const WorkflowRow* pl = find(rows, "BEV-EF");
    ASSERT_NE(pl, nullptr);
    ASSERT_GT(pl->text.size() + static_cast<size_t>(pl->indent), 50u);  // wider than the usual column
    term->snapshotOnWait = true;
    term->key(K_ESC);
    std::string row = "BEV-EF";
    WF(row);
    ASSERT_FALSE(term->snapshots.empty());
    EXPECT_NE(term->snapshots[0].find(term::toUtf8(pl->text) + "│"), std::string::npos) << term->snapshots[0];
}

}  // namespace
}  // namespace vemo
