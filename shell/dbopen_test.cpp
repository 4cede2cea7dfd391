#include "shell/dbopen.h"

#include <filesystem>

#include "platform/term/keys.h"
#include "shell/program_folder_fixture.h"
#include "shell/worktables.h"

namespace vemo {
namespace {

using table::areas;
using table::WorkArea;

class Dbopen : public ProgramFolderTest {
protected:
    static WorkArea& area(const char* alias) { return *areas().area(areas().aliasArea(alias)); }
    static table::AreaExpr expr(const char* text) { return {text, {}, {}}; }
};

TEST_F(Dbopen, SecondOpenInTheSameFolderSelectsAndOneCloseOfTheOwnerUndoesBoth) {
    EXPECT_FALSE(DBOPEN("main", "partner", path0));
    EXPECT_FALSE(DBOPEN("main", "partner", path0));
    ASSERT_EQ(DBFEK().size(), 2u);
    EXPECT_EQ(DBFEK()[0].action, "nyitas");
    EXPECT_EQ(DBFEK()[1].action, "select");
    EXPECT_EQ(DBFEK()[1].owner, "MAIN");
    DBCLOSE("main");
    EXPECT_TRUE(DBFEK().empty());
    EXPECT_EQ(areas().aliasArea("PARTNER"), 0);
}

// A routine that only reads opens read-only (a table the user may not write still opens);
// one that writes inside it gets the table reopened for writing, and read-only back after.
TEST_F(Dbopen, ReadersOpenReadOnlyAndAWriterInsideReopensForWriting) {
    EXPECT_FALSE(DBOPEN("olvas", "partner", path0, {}, false, true, true));
    EXPECT_TRUE(area("PARTNER").readOnly());
    EXPECT_TRUE(DBOPEN("ir", "partner", path0));
    EXPECT_EQ(DBFEK().back().action, "ujranyit");
    EXPECT_FALSE(area("PARTNER").readOnly());
    EXPECT_FALSE(DBOPEN("olvas2", "partner", path0, {}, false, true, true));  // served as it is
    EXPECT_EQ(DBFEK().back().action, "select");
    EXPECT_FALSE(area("PARTNER").readOnly());
    DBCLOSE("olvas2");
    DBCLOSE("ir");
    EXPECT_TRUE(area("PARTNER").readOnly());
    DBCLOSE("olvas");
    EXPECT_EQ(areas().aliasArea("PARTNER"), 0);
}

TEST_F(Dbopen, OpenFromAnotherFolderReopensAndItsCloseGivesTheOuterStateBack) {
    const std::string company = addCompany("0001", "Teszt Kft.");
    DBOPEN("kulso", "cellak", company);
    DBOPEN("kulso", "tabla", company);
    for (int i = 1; i <= 3; ++i)
        addRow("TABLA", {{"TABLA", Value("M1")}, {"SORAZ", Value(std::to_string(i))}, {"SORREND", Value(10 - i)}});
    WorkArea& outer = area("TABLA");
    outer.setOrder(outer.findOrder("sorrend"));
    outer.setFilter(expr("sorrend <> 8"));
    outer.addRelation(areas().aliasArea("CELLAK"), expr("tabla+soraz"));
    outer.goTo(3);
    const std::string outerPath = outer.path();

    EXPECT_TRUE(DBOPEN("belso", "tabla", etalon));
    EXPECT_EQ(DBFEK().back().action, "ujranyit");
    EXPECT_EQ(DBFEK().back().previousFolder, company);
    EXPECT_NE(area("TABLA").path(), outerPath);
    EXPECT_TRUE(area("TABLA").filter().empty());

    DBCLOSE("belso");
    WorkArea& back = area("TABLA");
    EXPECT_EQ(back.path(), outerPath);
    EXPECT_EQ(back.order(), back.findOrder("sorrend"));
    EXPECT_EQ(back.filter().text, "sorrend <> 8");
    ASSERT_EQ(back.relations().size(), 1u);
    EXPECT_EQ(back.relations()[0].childArea, areas().aliasArea("CELLAK"));
    EXPECT_EQ(back.relations()[0].key.text, "tabla+soraz");
    EXPECT_EQ(back.recno(), 3u);
    EXPECT_EQ(DBFEK().size(), 2u);
}

TEST_F(Dbopen, NestedSelectAndSavedStatesRestoreOrderFilterAndRecord) {
    DBOPEN("kulso", "partner", path0);
    for (const char* code : {"0003", "0001", "0002"}) addRow("PARTNER", {{"KOD", Value(code)}, {"NEV", Value(code)}});
    WorkArea& p = area("PARTNER");
    p.setOrder(p.findOrder("pkod"));
    p.goTo(2);

    const auto disturb = [&] {
        p.setOrder(1);
        p.setFilter(expr("kod = '0003'"));
        p.goTop();
    };
    const auto expectOuterState = [&] {
        EXPECT_EQ(p.order(), p.findOrder("pkod"));
        EXPECT_TRUE(p.filter().empty());
        EXPECT_EQ(p.recno(), 2u);
    };
    DBOPEN("belso", "partner", path0);
    DBTAROL("belso", "partner");
    disturb();
    DBVISSZA("belso", "partner");
    expectOuterState();
    EXPECT_TRUE(DBFPARAM().empty());

    disturb();
    DBCLOSE("belso", "partner");
    expectOuterState();
    ASSERT_EQ(DBFEK().size(), 1u);
    EXPECT_EQ(DBFEK()[0].action, "nyitas");
}

TEST_F(Dbopen, SavedStatesOfAnOwnerComeBackOldestFirst) {
    DBOPEN("t", "partner", path0);
    DBOPEN("t", "info", path0);
    addRow("PARTNER", {{"KOD", Value("0001")}});
    addRow("PARTNER", {{"KOD", Value("0002")}});
    area("PARTNER").goTo(2);
    DBTAROL("t", "partner");
    DBTAROL("t", "info");
    DBTAROL("masik", "partner");
    area("PARTNER").goTo(1);
    DBVISSZA("t");
    EXPECT_EQ(area("PARTNER").recno(), 2u);
    EXPECT_EQ(areas().current(), &area("INFO"));  // the last one restored stays selected
    ASSERT_EQ(DBFPARAM().size(), 1u);
    EXPECT_EQ(DBFPARAM()[0].owner, "MASIK");
}

TEST_F(Dbopen, ClosingEverythingDeletesTheWorkTablesFiles) {
    const std::string company = addCompany("0001", "Teszt Kft.");
    setPublic("PATH1", Value(company));
    const std::string name = UNIQUE();
    FILE_LETRE({"soraz1", "elt", "szoveg"}, name);
    DBOPEN("t", name, company);
    areas().current()->createOrder("elteres", expr("elt"), {}, true);
    for (const char* ext : {".dbf", ".fpt", ".cdx"})
        EXPECT_TRUE(std::filesystem::exists(company + "/mn000001" + ext)) << ext;
    DBCLOSE();
    for (const char* ext : {".dbf", ".fpt", ".cdx"})
        EXPECT_FALSE(std::filesystem::exists(company + "/mn000001" + ext)) << ext;
    EXPECT_TRUE(areas().openAreas().empty());
}

TEST_F(Dbopen, ATableOpenedWithoutItsIndexGetsItsTagsAndTheFirstIsActive) {
    const std::string company = addCompany("0001", "Teszt Kft.");
    ASSERT_FALSE(std::filesystem::exists(company + "/dokmod.cdx"));
    DBOPEN("t", "dokmod", company);
    WorkArea& d = area("DOKMOD");
    ASSERT_EQ(d.order(), 1);
    EXPECT_EQ(d.orderInfo(1)->keyExpr, "kod + tipus");
    EXPECT_TRUE(std::filesystem::exists(company + "/dokmod.cdx"));
}

// Opened in natural order (no SET AUTORDER), a table whose index file is there keeps it as it
// is: the shared index is not made again at every open.
TEST_F(Dbopen, ATableWithItsIndexOpenedInNaturalOrderKeepsTheIndexFile) {
    const std::string company = addCompany("0001", "Teszt Kft.");
    DBOPEN("t", "dokmod", company);
    DBCLOSE("t");
    const auto made = std::filesystem::last_write_time(company + "/dokmod.cdx");
    settings().autopen = true;
    settings().autorder = 0;
    DBOPEN("t", "dokmod", company);
    WorkArea& d = area("DOKMOD");
    EXPECT_EQ(d.order(), 0);
    EXPECT_GT(d.orderCount(), 0);
    EXPECT_EQ(std::filesystem::last_write_time(company + "/dokmod.cdx"), made);
}

TEST_F(Dbopen, ClosingWhatWasNeverOpenedChangesNothingAndTellsTheDeveloper) {
    DBOPEN("t", "partner", path0);
    DBCLOSE("masik", "partner");
    EXPECT_EQ(DBFEK().size(), 1u);

    setPublic("TESZTELES", Value(true));
    term->snapshotOnWait = true;
    term->key(term::K_ENTER);
    DBCLOSE("masik", "nincs");
    ASSERT_EQ(term->snapshots.size(), 1u);
    EXPECT_NE(term->snapshots[0].find("Jó az alias név?   NINCS"), std::string::npos);
    EXPECT_NE(areas().aliasArea("PARTNER"), 0);
}

}  // namespace
}  // namespace vemo
